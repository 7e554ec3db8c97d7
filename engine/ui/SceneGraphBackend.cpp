#include "engine/ui/SceneGraphBackend.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace engine::ui {

namespace {

// Longer than a cold start of the platform and the driver on a loaded machine.
constexpr int ProbeTimeoutMs = 5000;

// The GL renderer string of a throw-away context, or empty when none can be made.
QString ProbeGlRenderer() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) return {};
  const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  QString renderer = text ? QString::fromLatin1(text) : QString();
  context.doneCurrent();
  return renderer;
}

// Runs ProbeGlRenderer in a forked child, so that the driver it loads goes with the child.
std::optional<QString> ProbeInChild(int argc, char** argv) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(fds[0]);
    int childArgc = argc;
    QGuiApplication application(childArgc, argv);
    const QByteArray renderer = "renderer:" + ProbeGlRenderer().toUtf8();
    const ssize_t written = write(fds[1], renderer.constData(), size_t(renderer.size()));
    _exit(written == renderer.size() ? 0 : 1);
  }
  close(fds[1]);
  std::string answer;
  bool finished = false;
  for (;;) {
    pollfd ready{fds[0], POLLIN, 0};
    if (poll(&ready, 1, ProbeTimeoutMs) <= 0) break;
    char buffer[256];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) {
      finished = got == 0;
      break;
    }
    answer.append(buffer, size_t(got));
  }
  close(fds[0]);
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string tag = "renderer:";
  if (!finished || answer.compare(0, tag.size(), tag) != 0) return std::nullopt;
  return QString::fromUtf8(answer.substr(tag.size()));
}

}  // namespace

bool SceneGraphBackend::WantsSoftware(const QString& glRenderer, bool overridden) {
  if (overridden) return false;
  const QString renderer = glRenderer.trimmed();
  if (renderer.isEmpty()) return true;
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (renderer.contains(QLatin1String(rasteriser), Qt::CaseInsensitive)) return true;
  return false;
}

std::optional<QString> SceneGraphBackend::Choose(int argc, char** argv) {
  // Either names the renderer the person wants.
  if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
    return std::nullopt;
  const std::optional<QString> renderer = ProbeInChild(argc, argv);
  if (renderer && WantsSoftware(*renderer, false)) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  return renderer;
}

}  // namespace engine::ui
