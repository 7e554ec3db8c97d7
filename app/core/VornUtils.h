#pragma once

#include <QDateTime>
#include <QString>

namespace app {

// Sizes and labels chosen by the screen's height, and the "how long ago" label of dates the
// backend sends.
class VornUtils {
 public:
  // The height in physical pixels sizes are chosen by: the screen's (on the desktop, the app window's),
  // unless set here.
  static int ScreenHeight();
  static void SetScreenHeight(int pixels);

  // Edge length of thumbnails and cached images: 1024 above 2048 pixels of screen height, 256 up
  // to 1024, 512 between.
  static int GetImageSizeAccordingToScreenSize();
  static int GetImageSizeAccordingToScreenSize(int screenHeight);
  // The size word of gallery addresses: "big", "medium" or "small", on the same steps.
  static QString GetImageStringAccordingToScreenSize();
  static QString GetImageStringAccordingToScreenSize(int screenHeight);

  // How long ago `createdTime` was: "3d", "4h", "5m", "6s" (the largest non-zero part), or
  // "Just Now" for the present moment and the future.
  static QString GetRemainingTimeString(const QDateTime& createdTime);
  static QString GetRemainingTimeString(const QDateTime& createdTime, const QDateTime& now);

 private:
  static inline int screenHeight = 0;
};

}  // namespace app
