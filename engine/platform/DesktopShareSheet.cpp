/*
 * Shares in two steps, first writing the image and then copying the text, with one result carried
 * through both and reported later. The first failure decides the answer.
 */
#include "engine/platform/DesktopShareSheet.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>

namespace engine::platform {

DesktopShareSheet::DesktopShareSheet(PictureWriter pictureWriter, QObject* parent)
    : QObject(parent), writer(std::move(pictureWriter)) {}

void DesktopShareSheet::Share(const ShareRequest& request, std::function<void(PlatformResult)> done) {
  PlatformResult result = PlatformResult::Success();
  if (!request.image.IsNull()) {
    // The milliseconds keep pictures shared within the same second under different names.
    const QString name = QStringLiteral("Plumvale-%1").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz"));
    result = writer.Write(request.image, QStringLiteral("Plumvale/Shared"), name, &lastImagePath);
  }
  // Parts without a visible character are dropped, so a text with an empty link gets no trailing
  // line break.
  const QString text = QStringList{request.text, request.link}.filter(QRegularExpression(QStringLiteral("\\S"))).join('\n');
  // If the image could not be written, the clipboard keeps its old contents.
  if (result.succeeded && !text.isEmpty()) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
      clipboard->setText(text);
    else
      result = PlatformResult::Failure(QStringLiteral("The clipboard is not available."));
  }
  if (result.succeeded && request.image.IsNull() && text.isEmpty())
    result = PlatformResult::Failure(QStringLiteral("There is nothing to share."));
  // Like a real share sheet, the answer comes later, on the GUI thread.
  QTimer::singleShot(0, this, [done, result] {
    if (done) done(result);
  });
}

}  // namespace engine::platform
