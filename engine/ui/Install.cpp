/*
 * Prepares a QML engine by adding the resource root to its import path and registering those theme
 * fonts that the system does not already list.
 */
#include "engine/ui/Install.h"

#include <QFontDatabase>
#include <QQmlEngine>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

void LoadFontsIfMissing() {
  static const char* const files[] = {
      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
  };
  // Read once before the loop, so loading Quicksand-Bold does not make the loop skip
  // Quicksand-Medium, which has the same family name.
  const QStringList installed = QFontDatabase::families();
  for (const char* file : files) {
    // Takes the file name up to its first hyphen: "Quicksand-Bold.ttf" gives "Quicksand".
    const QString family = QString::fromLatin1(file).section('/', -1).section('-', 0, 0);
    // This family's name has a space that its file name lacks; without the mapping it would not
    // match the installed list.
    const QString wanted = family == QLatin1String("MaterialIcons") ? QStringLiteral("Material Icons") : family;
    if (installed.contains(wanted)) continue;
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
      Log::Warning(QStringLiteral("font %1 is missing; screens fall back to DejaVu Sans").arg(QString::fromLatin1(file)));
  }
}

}  // namespace

void Install(QQmlEngine& engine) {
  // Our QML modules keep their qmldir files at qrc:/Plumvale/<Folder>/ (the layout of Qt 6.4).
  engine.addImportPath(QStringLiteral("qrc:/"));
  LoadFontsIfMissing();
}

QUrl GalleryUrl() {
  return QUrl(QStringLiteral("qrc:/Plumvale/Engine/Ui/UiGallery.qml"));
}

}  // namespace engine::ui
