/*
 * Sets up the app window from command-line options and paces the frame loop with it. RequestFrame
 * waits out the refresh interval, ShowFrame asks Qt Quick to draw, and Frame ticks the loop, which
 * may then request the next frame. framePending and paceTimer keep further requests from piling up
 * while one is under way. Nothing is ticked until Drive has supplied a loop.
 */
#include "engine/ui/AppWindow.h"

#include <QQuickItem>
#include <QScreen>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

// Unknown arguments are ignored. A bad value leaves its option unset and parsing goes on, so with
// several bad ones the error describes the last.
AppWindow::Options AppWindow::ParseArguments(const QStringList& arguments) {
  Options options;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--full-screen")) {
      options.fullScreen = true;
    } else if (a == QLatin1String("--screen-height") || a.startsWith(QLatin1String("--screen-height="))) {
      // The value follows '=' or is the next argument. If there is none, value() gives an empty
      // string, which fails the number check and sets the error.
      const QString value = a.contains('=') ? a.section('=', 1) : arguments.value(i + 1);
      if (!a.contains('=')) ++i;
      bool ok = false;
      const int height = value.toInt(&ok);
      if (!ok || height < 100 || height > 10000)
        options.error = QStringLiteral("--screen-height needs a number of pixels from 100 to 10000, not \"%1\"").arg(value);
      else
        options.screenHeight = height;
    } else if (a == QLatin1String("--window-size") || a.startsWith(QLatin1String("--window-size="))) {
      const QString value = a.contains('=') ? a.section('=', 1) : arguments.value(i + 1);
      if (!a.contains('=')) ++i;
      const QStringList parts = value.split(QLatin1Char('x'));
      bool okWidth = false, okHeight = false;
      const QSize size(parts.value(0).toInt(&okWidth), parts.value(1).toInt(&okHeight));
      const QSize least(240, 320);
      // Counting the parts rejects input such as "800x600x2", whose first two numbers alone would
      // pass.
      if (parts.size() != 2 || !okWidth || !okHeight || size.width() < least.width() || size.height() < least.height() ||
          size.width() > 10000 || size.height() > 10000)
        options.error = QStringLiteral("--window-size needs WIDTHxHEIGHT, at least 240x320 and at most 10000x10000, not \"%1\"").arg(value);
      else
        options.windowSize = size;
    }
  }
  return options;
}

AppWindow::AppWindow() : AppWindow(Options()) {}

AppWindow::AppWindow(const Options& options) : root(new QQuickItem(contentItem())) {
  setTitle(QStringLiteral("Plumvale"));
  setColor(Theme::Get().Background());
  // The screen height option is in physical pixels, but windows are sized in logical ones. At
  // ratio 2, a height of 1920 gives a window of 540x960.
  const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
  int height = Screen::DefaultHeight;
  int width = Screen::DefaultWidth;
  if (options.screenHeight) {
    height = int(std::lround(*options.screenHeight / ratio));
    width = int(std::lround(height * 9.0 / 16.0));
  }
  if (options.windowSize) {
    width = options.windowSize->width();
    height = options.windowSize->height();
  }
  resize(width, height);
  setMinimumSize(QSize(240, 320));
  root->setObjectName(QStringLiteral("appRoot"));
  // The window's own size, not the content item's: that one only follows once the window is shown.
  auto fit = [this] { root->setSize(QSizeF(this->width(), this->height())); };
  connect(this, &QWindow::widthChanged, root, fit);
  connect(this, &QWindow::heightChanged, root, fit);
  fit();
  Screen::SetWindow(this);
  if (options.fullScreen) setVisibility(QWindow::FullScreen);

  connect(this, &QQuickWindow::afterAnimating, this, &AppWindow::Frame);
  paceTimer.setSingleShot(true);
  paceTimer.setTimerType(Qt::PreciseTimer);
  connect(&paceTimer, &QTimer::timeout, this, &AppWindow::ShowFrame);
  stallTimer.setSingleShot(true);
  stallTimer.setInterval(StallMs);
  connect(&stallTimer, &QTimer::timeout, this, [this] {
    // The awaited draw did not come. Clearing the flag lets Frame's tick request another one.
    framePending = false;
    Frame();
  });
}

AppWindow::~AppWindow() {
  // Another window may have registered itself since; its entry must stay.
  if (Screen::Window() == this) Screen::SetWindow(nullptr);
}

void AppWindow::Drive(FrameLoop* frameLoop) {
  // Cuts off the previous loop, whose requests would otherwise go on driving this window.
  if (loop) disconnect(loop, nullptr, this, nullptr);
  loop = frameLoop;
  if (!frameLoop) return;
  if (!input) input = new Input(*frameLoop, this, this);
  connect(frameLoop, &FrameLoop::frameRequested, this, &AppWindow::RequestFrame);
  RequestFrame();
}

// Reached from Qt Quick's afterAnimating, from the stall timer, and directly from ShowFrame when
// the window is not exposed.
void AppWindow::Frame() {
  framePending = false;
  stallTimer.stop();
  // Qt Quick draws frames of its own as well (an item changed, the window was exposed); the loop
  // steps on those too, but never sooner than a refresh after its previous frame.
  if (sinceFrame.isValid() && double(sinceFrame.nsecsElapsed()) / 1e9 < RefreshSeconds() - PaceSlackSeconds) {
    // At 60 Hz a frame less than about 15.2 ms after the last one is too early. The pending flag
    // was cleared above, so a loop that still wants a frame must be given a new request here or it
    // would stop.
    if (loop && loop->NeedsFrame()) RequestFrame();
    return;
  }
  // Restarted before the tick, because the loop may request its next frame from inside Tick and
  // RequestFrame measures the wait from this moment.
  sinceFrame.start();
  ++framesDriven;
  // The loop asks for the next frame itself (frameRequested) if it wants one.
  if (loop) loop->Tick();
}

void AppWindow::RequestFrame() {
  if (framePending || paceTimer.isActive()) return;
  // At 60 Hz, a request 4 ms after the last frame has 12.67 ms left and is held for 13 ms, rounded
  // up so it does not come early. The first request does not wait.
  const double wait = sinceFrame.isValid() ? RefreshSeconds() - double(sinceFrame.nsecsElapsed()) / 1e9 : 0;
  if (wait <= 0)
    ShowFrame();
  else
    paceTimer.start(int(std::ceil(wait * 1000.0)));
}

void AppWindow::ShowFrame() {
  // Must come before the call to Frame below, which clears it again.
  framePending = true;
  if (isExposed()) {
    update();
    stallTimer.start();
  } else {
    Frame();  // nothing can be drawn; the app's logic goes on
  }
}

double AppWindow::RefreshSeconds() const {
  const QScreen* display = screen();
  // No screen, or a reported rate below 1, counts as 60 Hz, which also avoids dividing by zero.
  const double rate = display ? display->refreshRate() : 0;
  return 1.0 / (rate >= 1 ? rate : 60.0);
}

int AppWindow::ScreenWidth() const {
  return int(std::lround(width() * devicePixelRatio()));
}

int AppWindow::ScreenHeight() const {
  return int(std::lround(height() * devicePixelRatio()));
}

void AppWindow::SetFullScreen(bool fullScreen) {
  // Without this check, asking for windowed mode would shrink a maximised window or show a hidden
  // one.
  if (fullScreen == IsFullScreen()) return;
  if (fullScreen)
    showFullScreen();
  else
    showNormal();
}

}  // namespace engine::ui
