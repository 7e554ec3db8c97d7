#pragma once

#include <QObject>

#include "engine/platform/PictureWriter.h"
#include "engine/platform/ShareSheet.h"

namespace engine::platform {

// Sharing on the desktop: the image goes to the pictures folder under "Plumvale/Shared", the
// text and the link to the clipboard, ready to paste anywhere.
class DesktopShareSheet : public QObject, public ShareSheet {
  Q_OBJECT

 public:
  explicit DesktopShareSheet(PictureWriter writer = PictureWriter(), QObject* parent = nullptr);

  void Share(const ShareRequest& request, std::function<void(PlatformResult)> done) override;
  QString LastImagePath() const { return lastImagePath; }

 private:
  PictureWriter writer;
  QString lastImagePath;
};

}  // namespace engine::platform
