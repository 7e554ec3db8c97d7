// Plumvale: start-up of the app — options, window, frame loop, scenes.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

#include "app/core/CoreQmlTypes.h"
#include "app/scenes/SceneList.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;
// A screenshot waits for the first scene after the intro, then this long for it to settle.
constexpr double ScreenshotSettleSeconds = 1.5;
constexpr double ScreenshotGiveUpSeconds = 60.0;

void DescribeOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral("Plumvale, a colouring app."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("screenshot"),
                    QStringLiteral("Capture the window as PNG once start-up has settled, then quit."),
                    QStringLiteral("file")});
  parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder for the app's persistent data."),
                    QStringLiteral("dir")});
  parser.addOption({QStringLiteral("server"), QStringLiteral("Base address of the backend to use."),
                    QStringLiteral("url")});
  parser.addOption(
      {QStringLiteral("screen-height"),
       QStringLiteral("Window height in physical pixels (the screen height sizes are chosen by)."),
       QStringLiteral("pixels")});
}

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("Plumvale"));
  QCoreApplication::setOrganizationName(QStringLiteral("Plumvale"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PLUMVALE_VERSION));

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  DescribeOptions(parser);
  if (!parser.parse(arguments)) {
    std::fprintf(stderr, "plumvale: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    std::printf("%s", qPrintable(parser.helpText()));
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("Plumvale %s\n", PLUMVALE_VERSION);
    return 0;
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "plumvale: no display found. Run it under a virtual display, for example\n"
                 "  xvfb-run -a plumvale\n"
                 "or without any window: QT_QPA_PLATFORM=offscreen plumvale --screenshot shot.png\n");
    return 2;
  }
  if (parser.isSet(QStringLiteral("data-dir"))) {
    // The data folder's own lookup reads this first, so one setting reaches every part of the app.
    qputenv("PLUMVALE_DATA_DIR", QDir(parser.value(QStringLiteral("data-dir"))).absolutePath().toLocal8Bit());
  }
  int screenHeight = DefaultHeight;
  if (parser.isSet(QStringLiteral("screen-height"))) {
    bool ok = false;
    screenHeight = parser.value(QStringLiteral("screen-height")).toInt(&ok);
    if (!ok || screenHeight < 200 || screenHeight > 8192) {
      std::fprintf(stderr, "plumvale: --screen-height wants a number of pixels between 200 and 8192\n");
      return 2;
    }
  }

  QGuiApplication application(argc, argv);
  engine::Log::InstallQtHandler();

  engine::FrameLoop loop(engine::Clock::Mode::Real);
  QQmlEngine qml;
  app::RegisterCoreQmlTypes();

  QQuickWindow window;
  window.setTitle(QStringLiteral("Plumvale"));
  window.setColor(QColor(0xfb, 0xf5, 0xef));
  const double ratio = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
  const int logicalHeight = int(screenHeight / ratio);
  window.resize(logicalHeight * DefaultWidth / DefaultHeight, logicalHeight);

  engine::SceneManager scenes(&qml, window.contentItem());
  scenes.SetBuildList(app::SceneList());
  scenes.LoadScene(0);

  // Qt Quick only renders when something changes; ask for a frame every frame so the loop keeps
  // stepping, and keep a timer for when the window produces no frames (hidden, minimised).
  QElapsedTimer sinceTick;
  sinceTick.start();
  auto tick = [&] {
    sinceTick.restart();
    loop.Tick();
    window.update();
  };
  QObject::connect(&window, &QQuickWindow::afterAnimating, &loop, tick);
  QTimer idle;
  idle.setTimerType(Qt::PreciseTimer);
  QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
    if (sinceTick.elapsed() > 50) tick();
  });
  idle.start(16);

  const QString screenshot = parser.value(QStringLiteral("screenshot"));
  int exitCode = 0;
  if (!screenshot.isEmpty()) {
    QObject::connect(&loop, &engine::FrameLoop::frameFinished, &loop, [&] {
      static double settledAt = -1;
      const double now = loop.GetClock().UnscaledTime();
      if (settledAt < 0 && scenes.ActiveSceneIndex() >= 1) settledAt = now + ScreenshotSettleSeconds;
      const bool settled = settledAt >= 0 && now >= settledAt;
      if (!settled && now < ScreenshotGiveUpSeconds) return;
      if (!settled) {
        engine::Log::Error(QStringLiteral("start-up did not settle; capturing the window as it is"));
        exitCode = 1;
      }
      // Grabbing renders a frame, which would step the loop again: capture outside this frame.
      QObject::disconnect(&loop, &engine::FrameLoop::frameFinished, nullptr, nullptr);
      QTimer::singleShot(0, &application, [&] {
        const QImage image = window.grabWindow();
        if (image.isNull() || !image.save(screenshot, "PNG")) {
          engine::Log::Error(QStringLiteral("could not write the screenshot to %1").arg(screenshot));
          exitCode = 1;
        } else {
          engine::Log::Info(
              QStringLiteral("screenshot written to %1").arg(QFileInfo(screenshot).absoluteFilePath()));
        }
        application.exit(exitCode);
      });
    });
  }

  window.show();
  const int result = application.exec();
  return result != 0 ? result : exitCode;
}
