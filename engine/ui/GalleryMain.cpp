// The widget gallery as a program of its own: shows every widget of the UI layer in the theme.
// plumvale-ui-gallery [--screenshot FILE] [--screen-height N] [--full-screen]
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <cstdio>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/AppWindow.h"
#include "engine/ui/GallerySample.h"
#include "engine/ui/Install.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/UIScreenManager.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  engine::Log::InstallQtHandler();
  const QStringList arguments = app.arguments();
  const auto options = engine::ui::AppWindow::ParseArguments(arguments);
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(options.error));
    // Exit codes: 2 for bad arguments, 1 for a gallery that fails to load or a screenshot that
    // cannot be written.
    return 2;
  }
  const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
  // With `--screenshot` as the last argument, value() is out of range and gives an empty string,
  // so no picture is taken.
  const QString screenshot = shot >= 0 ? arguments.value(shot + 1) : QString();

  // Locals are destroyed in reverse order: the component and the window go before the QML engine,
  // and the loop outlives the window it drives.
  engine::FrameLoop loop(engine::Clock::Mode::Real);
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  engine::ui::Install(qml);
  engine::ui::AppWindow window(options);
  QQmlComponent component(&qml, engine::ui::GalleryUrl());
  const auto made = engine::ui::Instantiate<QQuickItem>(component, *window.Root());
  if (!made) {
    std::fprintf(stderr, "the gallery failed to load: %s\n", qPrintable(made.error));
    return 1;
  }
  QQuickItem* root = made.object;
  auto fit = [&] { root->setSize(window.Root()->size()); };
  QObject::connect(window.Root(), &QQuickItem::widthChanged, root, fit);
  QObject::connect(window.Root(), &QQuickItem::heightChanged, root, fit);
  // The two connections report only later changes of size, so the first fit is made by hand.
  fit();
  engine::ui::GallerySample::Fill(root);
  window.Drive(&loop);
  window.show();

  if (!screenshot.isEmpty()) {
    // The timer can fire only once app.exec() runs, which leaves the window 800 ms to load and
    // paint before it is grabbed.
    QTimer::singleShot(800, &app, [&] {
      const bool saved = window.grabWindow().save(screenshot);
      std::fprintf(stderr, saved ? "saved %s\n" : "could not write %s\n", qPrintable(screenshot));
      app.exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
