#include "engine/ui/Install.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QtQml>

#include "engine/core/Log.h"
#include "engine/ui/ImageItem.h"
#include "engine/ui/RecyclingModel.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/ScrollCellBase.h"
#include "engine/ui/Theme.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIScreenManager.h"

// The resource file's initialiser lives in this static library; nothing would pull it into the
// program without a reference.
static void InitUiResources() {
  Q_INIT_RESOURCE(plumvale_ui);
}

namespace engine::ui {
namespace {

constexpr const char* Uri = "Plumvale.Ui";

const char* const WidgetFiles[] = {
    "PvText", "PvTitle", "PvIcon", "PvButton", "PvIconButton", "PvToggle", "PvChip", "PvInputField", "PvSlider",
    "PvCard", "PvToast", "PvPopup", "PvBusyIndicator", "ScrollCell", "PagedView", "PageDots", "UiGallery",
};

void LoadFontsIfMissing() {
  static const char* const files[] = {
      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
  };
  const QStringList installed = QFontDatabase::families();
  for (const char* file : files) {
    const QString family = QString::fromLatin1(file).section('/', -1).section('-', 0, 0);
    const QString wanted = family == QLatin1String("MaterialIcons") ? QStringLiteral("Material Icons") : family;
    if (installed.contains(wanted)) continue;
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
      Log::Warning(QStringLiteral("font %1 is missing; screens fall back to DejaVu Sans").arg(QString::fromLatin1(file)));
  }
}

}  // namespace

void RegisterQmlTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  InitUiResources();
  qmlRegisterType<ScreenElement>(Uri, 1, 0, "ScreenElement");
  qmlRegisterType<ImageItem>(Uri, 1, 0, "SpriteImage");
  qmlRegisterType<ToggleGroup>(Uri, 1, 0, "ToggleGroup");
  qmlRegisterType<RecyclingModel>(Uri, 1, 0, "RecyclingModel");
  qmlRegisterType<ScrollCellBase>(Uri, 1, 0, "ScrollCellBase");
  qmlRegisterSingletonType<Theme>(Uri, 1, 0, "Theme", [](QQmlEngine*, QJSEngine*) -> QObject* { return new Theme; });
  qmlRegisterSingletonType<UIScreenManager>(Uri, 1, 0, "UIScreenManager", &UIScreenManager::QmlInstance);
  for (const char* name : WidgetFiles)
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Plumvale/Ui/%1.qml").arg(QLatin1String(name))), Uri, 1, 0, name);
}

void Install(QQmlEngine& engine) {
  RegisterQmlTypes();
  LoadFontsIfMissing();
  Q_UNUSED(engine);
}

QUrl GalleryUrl() {
  return QUrl(QStringLiteral("qrc:/Plumvale/Ui/UiGallery.qml"));
}

}  // namespace engine::ui
