// Plumvale: start-up of the app — options, settings, backend, window, frame loop, scenes.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/core/AppSettings.h"
#include "app/core/EmbeddedBackend.h"
#include "app/imports/PictureImport.h"
#include "app/scenes/SceneList.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/net/NetworkAccess.h"
#include "engine/ui/AppWindow.h"
#include "engine/ui/GallerySample.h"
#include "engine/ui/Install.h"
#include "engine/ui/SceneGraphBackend.h"
#include "engine/ui/UIScreenManager.h"

namespace {

// A screenshot waits for the first scene after the intro, then this long for it to settle.
constexpr double ScreenshotSettleSeconds = 1.5;
// One limit for the whole run, read from the frame loop's unscaled clock; it does not start again
// with each step.
constexpr double ScreenshotGiveUpSeconds = 60.0;

void DescribeOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral("Plumvale, a colouring app."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("screenshot"),
                    QStringLiteral("Capture the window as PNG once start-up has settled, then quit."),
                    QStringLiteral("file")});
  parser.addOption(
      {QStringLiteral("show"),
       QStringLiteral("Once start-up has settled, show the screen element called name (\"Name\", or "
                      "\"Category/Name\" where names repeat); an unknown name lists the known ones."),
       QStringLiteral("name")});
  parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder for the app's persistent data."),
                    QStringLiteral("dir")});
  parser.addOption({QStringLiteral("server"),
                    QStringLiteral("Base address of the backend (default: the settings file's, else the "
                                   "embedded server)."),
                    QStringLiteral("url")});
  parser.addOption(
      {QStringLiteral("settings"),
       QStringLiteral("Settings file to read (default: %1).").arg(app::AppSettings::DefaultFilePath()),
       QStringLiteral("file")});
  // main never asks for this value, nor for window-size or full-screen: AppWindow::ParseArguments
  // gets the raw list instead. They are still declared here because the parser refuses options it
  // does not know, and so that the help lists them.
  parser.addOption(
      {QStringLiteral("screen-height"),
       QStringLiteral("Window height in physical pixels (the screen height sizes are chosen by)."),
       QStringLiteral("pixels")});
  parser.addOption({QStringLiteral("window-size"),
                    QStringLiteral("Window size in device-independent pixels, for example 1280x800 (a landscape "
                                   "tablet); QT_SCALE_FACTOR sets how many physical pixels each one takes."),
                    QStringLiteral("WxH")});
  parser.addOption({QStringLiteral("full-screen"), QStringLiteral("Start full screen.")});
  parser.addOption({QStringLiteral("import"),
                    QStringLiteral("Once start-up has settled, import the picture file (PNG, JPEG, WebP) and open "
                                   "it on the colouring screen; a file named without the option does the same."),
                    QStringLiteral("file")});
  // Serves the help text only: the parser does not hold the user to one file, so main counts the
  // positional arguments itself.
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A picture to import and colour."),
                               QStringLiteral("[file]"));
  parser.addOption(
      {QStringLiteral("ui-gallery"), QStringLiteral("Show the widget gallery instead of the app.")});
}

// Shows the element `path` names as the app shows a screen (the others of its category hide), at
// once; false, with the names there are on stderr, when nothing answers to it.
bool ShowScreen(const QString& path) {
  engine::ui::UIScreenManager* screens = engine::ui::UIScreenManager::Instance();
  engine::ui::ScreenElement* element = screens ? screens->FindByPath(path) : nullptr;
  if (!element) {
    std::fprintf(stderr, "plumvale: no screen element \"%s\"; known ones:\n", qPrintable(path));
    for (const QString& known : screens ? screens->Paths() : QStringList())
      std::fprintf(stderr, "  %s\n", qPrintable(known));
    return false;
  }
  // Hiding comes first: the element belongs to this category too, so the other order would hide
  // what was just shown.
  screens->HideCategory(element->Category(), engine::ui::Animation::Instant);
  element->Show(engine::ui::Animation::Instant);
  return true;
}

// One non-empty variable of the three is enough, so QT_QPA_PLATFORM=offscreen passes with neither
// display set. main asks before it makes the QGuiApplication, which aborts the process when no
// platform plugin can start.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("Plumvale"));
  QCoreApplication::setOrganizationName(QStringLiteral("Plumvale"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PLUMVALE_VERSION));

  // QCoreApplication::arguments() needs an application object and none exists yet, so the list is
  // built by hand. The program name stays in front, as the parser skips the first entry.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  DescribeOptions(parser);
  // parse() only reports, where process() would need the application and end the program itself.
  // Help, version and bad options are therefore handled here, and work on a machine without a
  // display.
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
  const engine::ui::AppWindow::Options windowOptions = engine::ui::AppWindow::ParseArguments(arguments);
  if (!windowOptions.error.isEmpty()) {
    std::fprintf(stderr, "plumvale: %s\n", qPrintable(windowOptions.error));
    return 2;
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "plumvale: no display found. Run it under a virtual display, for example\n"
                 "  xvfb-run -a plumvale\n"
                 "or without any window: QT_QPA_PLATFORM=offscreen plumvale --screenshot shot.png\n");
    return 2;
  }
  QString importPath = parser.value(QStringLiteral("import"));
  const QStringList positional = parser.positionalArguments();
  // Two bare files, or a bare file next to --import, are refused: `--import a.png b.png` leaves
  // one positional argument beside a non-empty path.
  if (positional.size() > 1 || (!positional.isEmpty() && !importPath.isEmpty())) {
    std::fprintf(stderr, "plumvale: one picture at a time, please\n%s", qPrintable(parser.helpText()));
    return 2;
  }
  if (!positional.isEmpty()) importPath = positional.first();
  // Made absolute now, because the import runs only after start-up has settled and a relative path
  // would depend on the working directory at that moment.
  if (!importPath.isEmpty()) importPath = QFileInfo(importPath).absoluteFilePath();
  if (parser.isSet(QStringLiteral("data-dir")))
    engine::DataFolder::SetOverride(QDir(parser.value(QStringLiteral("data-dir"))).absolutePath());

  // Before the application and any window: the renderer is fixed when the first window is made.
  const std::optional<QString> renderer = engine::ui::SceneGraphBackend::Choose(argc, argv);
  QGuiApplication application(argc, argv);
  // Ties the window to the launcher entry (its name and icon on the desktop's task bar).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.plumvale.Plumvale"));
  engine::Log::InstallQtHandler();
  // Choose ran before the Qt log handler was in place, so its finding is logged only here. An
  // empty name is printed as "none"; no value at all logs nothing.
  if (renderer)
    engine::Log::Info(QStringLiteral("OpenGL: %1; drawing with %2")
                          .arg(renderer->isEmpty() ? QStringLiteral("none") : *renderer,
                               engine::ui::SceneGraphBackend::WantsSoftware(*renderer, false)
                                   ? QStringLiteral("the software renderer")
                                   : QStringLiteral("the GPU")));

  // Settings, then the backend: the one named on the command line or in the settings, else ours.
  QString settingsError;
  app::AppSettings settings = app::AppSettings::Load(parser.isSet(QStringLiteral("settings"))
                                                         ? parser.value(QStringLiteral("settings"))
                                                         : app::AppSettings::DefaultFilePath(),
                                                     &settingsError);
  if (!settingsError.isEmpty()) engine::Log::Warning(settingsError + QStringLiteral("; using the defaults"));
  if (parser.isSet(QStringLiteral("server"))) settings.baseUrl = parser.value(QStringLiteral("server"));
  QString backendError;
  if (!app::EmbeddedBackend::EnsureBaseUrl(settings.baseUrl, &backendError))
    engine::Log::Error(backendError + QStringLiteral("; the catalogue will stay empty"));
  // Comes after the command line's override and before any scene loads, because requests such as
  // the music list resolve their address against AppSettings::Current().
  app::AppSettings::Set(settings);

  // The order of these locals matters on the way out, as they die in reverse: the scene manager
  // goes before the window and the QML engine it was given, and the frame loop outlasts them all.
  engine::FrameLoop loop(engine::Clock::Mode::Real);
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  engine::ui::Install(qml);

  engine::ui::AppWindow window(windowOptions);
  engine::SceneManager scenes(&qml, window.Root());
  if (parser.isSet(QStringLiteral("ui-gallery"))) {
    scenes.SetBuildList({{QStringLiteral("UI Gallery"), engine::ui::GalleryUrl()}});
    QObject::connect(&scenes, &engine::SceneManager::activeSceneChanged, &scenes,
                     [&] { engine::ui::GallerySample::Fill(scenes.ActiveSceneRoot()); });
  } else {
    app::InstallScenes(scenes);
  }
  scenes.LoadScene(0);
  window.Drive(&loop);

  const QString screenshot = parser.value(QStringLiteral("screenshot"));
  const QString showPath = parser.value(QStringLiteral("show"));
  // Steps still to do; each flag is cleared when its step runs. With both set and a screenshot
  // asked for, the order is import, show, capture, each waiting for the one before to settle.
  bool showPending = !showPath.isEmpty();
  bool importPending = !importPath.isEmpty();
  // The scene the capture waits for: the first after the intro, or the colouring screen once a picture is imported.
  int settledScene = scenes.BuildList().size() > 1 ? 1 : 0;
  app::PictureImport* importer = app::PictureImport::Shared();
  // Moves the goal once a picture is in, so that the scene active before the import no longer
  // counts. Without a scene called Drawing the goal stays as it was.
  QObject::connect(importer, &app::PictureImport::imported, &scenes, [&] {
    for (int i = 0; i < scenes.BuildList().size(); ++i)
      if (scenes.BuildList()[i].name == QLatin1String("Drawing")) settledScene = i;
  });
  int exitCode = 0;
  engine::FrameLoop::KeepAwake settling;  // settling is judged frame by frame
  if (!screenshot.isEmpty() || showPending || importPending) {
    settling.Hold(&loop);
    // Runs after each frame and takes at most one step per call. `settledAt` lives in the lambda
    // between frames: -1 means not quiet, otherwise it is the time at which the quiet has lasted
    // long enough. Quiet from 4.0 gives 5.5; a request in flight at 5.0 puts it back to -1, and
    // quiet again from 6.0 gives 7.5. The rest is captured by reference, which holds because main
    // stays in exec() meanwhile.
    QObject::connect(&loop, &engine::FrameLoop::frameFinished, &loop, [&, settledAt = -1.0]() mutable {
      const double now = loop.GetClock().UnscaledTime();
      // Settled: that scene has been up for a moment and nothing is on its way from the network or the import.
      if (scenes.ActiveSceneIndex() < settledScene || engine::NetworkAccess::InFlight() > 0 || importer->Busy())
        settledAt = -1;
      else if (settledAt < 0)
        settledAt = now + ScreenshotSettleSeconds;
      const bool settled = settledAt >= 0 && now >= settledAt;
      // Past the time limit the steps run unsettled: with a request that hangs, import, show and
      // capture go through on three successive frames, and the capture then sets exit code 1.
      if (!settled && now < ScreenshotGiveUpSeconds) return;
      if (importPending) {
        // Cleared before the call, and the settle time reset, so the following frames wait for the
        // import's own work instead of starting it again.
        importPending = false;
        settledAt = -1;
        importer->ImportFile(importPath);
        // No step is left, so the callback is taken off and the loop let go; otherwise a later
        // frame would fall through to the capture with an empty file name.
        if (screenshot.isEmpty() && !showPending) {
          QObject::disconnect(&loop, &engine::FrameLoop::frameFinished, nullptr, nullptr);
          settling.Release();
        }
        return;
      }
      // The screen asked for comes up once start-up has settled, and settles in turn.
      if (showPending) {
        showPending = false;
        settledAt = -1;
        const bool shown = ShowScreen(showPath);
        // An unknown name ends the wait as well, so no picture of the wrong screen is written; the
        // exit code is then 2.
        if (!shown || screenshot.isEmpty()) {
          QObject::disconnect(&loop, &engine::FrameLoop::frameFinished, nullptr, nullptr);
          settling.Release();
        }
        if (!shown) application.exit(2);
        return;
      }
      if (!settled) {
        engine::Log::Error(QStringLiteral("start-up did not settle; capturing the window as it is"));
        exitCode = 1;
      }
      // Grabbing renders a frame, which would step the loop again: capture outside this frame.
      QObject::disconnect(&loop, &engine::FrameLoop::frameFinished, nullptr, nullptr);
      settling.Release();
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
  app::EmbeddedBackend::Stop();
  // exec() returns what exit() was given; `exitCode` still counts when the window is closed after
  // it was set but before the timer's exit.
  return result != 0 ? result : exitCode;
}
