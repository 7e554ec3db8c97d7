#include "server/Server.h"
#include "server/ServerCommandLine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>

#include <sys/resource.h>

int main(int argc, char** argv) {
  // The sample catalogue draws lettering with fonts, which Qt offers only to a GUI application;
  // the offscreen platform provides that without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("plumvale-server"));
  QTextStream out(stdout);
  QTextStream err(stderr);

  // Every connection takes a file descriptor, and a soft limit of 1,024 would refuse clients long
  // before memory or time runs short; the hard limit is what the system grants.
  if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  QString error;
  const auto command = server::ServerCommandLine::Parse(QCoreApplication::arguments(), &error);
  if (!command) {
    err << error << "\nTry --help.\n";
    return 2;
  }
  if (command->showHelp) {
    out << command->helpText;
    return 0;
  }

  server::Server service(command->config);
  if (!service.Start(&error)) {
    err << "plumvale-server: " << error << "\n";
    return 1;
  }
  if (!command->featureUser.isEmpty() || !command->unfeatureUser.isEmpty()) {
    const bool featured = !command->featureUser.isEmpty();
    if (!service.SetFeatured(featured ? command->featureUser : command->unfeatureUser, featured, &error)) {
      err << "plumvale-server: " << error << "\n";
      return 1;
    }
    return 0;
  }
  // Ctrl-C and service managers stop the server through the event loop, so the database is
  // closed cleanly.
  for (int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { QCoreApplication::quit(); });
  out << "plumvale-server listening on " << service.BaseUrl() << Qt::endl;
  return app.exec();
}
