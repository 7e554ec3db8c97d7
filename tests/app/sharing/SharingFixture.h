#pragma once

#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <memory>

#include "engine/platform/DesktopPhotoGallery.h"
#include "engine/platform/DesktopShareSheet.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace app {
class DrawingCanvas;
class EffectLayer;
class ScreenToTexSharing;
class VornGameEndPopUI;
}  // namespace app

namespace app::testing {

// The whole road of a finished artwork through the real scenes against the in-process backend:
// a catalogue picture opened from the menu, one area coloured on the canvas, Done, and the
// "Sharing" scene with its finish popup. The share sheet and photo gallery are the desktop
// stand-ins writing real PNG files into a folder of the test's own.
class SharingTest : public AccountsTest {
 protected:
  static void SetUpTestSuite();

  SharingTest();
  ~SharingTest() override;

  // Opens the first free picture and colours its largest area; `pictureId` and `painted` tell
  // which picture and colour.
  void OpenAndColour();
  // Done, then waits until the finish popup is up with its capture, and closes the interstitial
  // advert when one came up (`advertShown`).
  void Finish();
  // "Finish" after editing: a new capture and the popup again.
  void FinishEditing();
  // Until the busy indicator (which takes every tap) has gone.
  bool Settled();
  // Answers the popup as its OK or Cancel button would and lets it fade.
  void Answer(bool ok);

  QQuickItem* SceneItem(const QString& name) const;
  DrawingCanvas* Canvas() const;
  EffectLayer* Colours() const;
  VornGameEndPopUI* EndPopup() const;
  ScreenToTexSharing* Capture() const;
  QImage Captured() const;
  bool EndPanelUp() const { return Shown(QStringLiteral("EndPanel"), QStringLiteral("Sharing")); }

  // The colour of `picture` at the coloured area (`picture` shows the whole page).
  QColor AtColouredArea(const QImage& picture) const;
  // Pixels of `picture` darker than a line's grey.
  static int DarkPixels(const QImage& picture);

  QTemporaryDir pictures;
  std::unique_ptr<engine::platform::DesktopShareSheet> sheet;
  std::unique_ptr<engine::platform::DesktopPhotoGallery> gallery;
  int pictureId = 0;
  bool advertShown = false;
  QColor painted;
  // The coloured point as a part of the page's width and height.
  QPointF colouredAt;
};

}  // namespace app::testing
