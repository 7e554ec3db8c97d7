/*
 * Finds the folder of palette pictures and reads them from it. PathOf() joins a relative name to
 * Root(), and LoadAll() and Load() pass the files they find there to Decode(). Failures come back
 * as an empty list or no texture. The root is process-wide state: a folder given to SetRoot() wins
 * over the search, whose first result is kept.
 */
#include "app/coloring/PaletteResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/core/Log.h"

namespace app {

namespace {

QString& ExplicitRoot() {
  static QString root;
  return root;
}

bool HoldsPalettes(const QString& folder) { return QFileInfo(folder + QStringLiteral("/Inkmoor")).isDir(); }

QString FindRoot() {
  // Taken as it stands, without the HoldsPalettes() test that the searched folders must pass.
  const QString fromEnvironment = qEnvironmentVariable("PLUMVALE_ASSETS_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  if (!QCoreApplication::instance()) return {};
  // The build tree puts programs in bin/ (tests in bin/tests/) and the generated tree in assets/; an
  // installed tree puts them in bin/ and share/plumvale/assets/.
  QDir dir(QCoreApplication::applicationDirPath());
  // Looks in the program's folder and up to two above it: for bin/tests that is bin/tests, bin and
  // the folder that holds bin.
  for (int up = 0; up < 3; ++up) {
    for (const QString& place : {QStringLiteral("assets"), QStringLiteral("share/plumvale/assets")}) {
      const QString candidate = dir.filePath(place);
      if (HoldsPalettes(candidate)) return QDir::cleanPath(candidate);
    }
    if (!dir.cdUp()) break;
  }
  return {};
}

std::optional<engine::Texture> Decode(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    engine::Log::Warning(QStringLiteral("palette resource %1 could not be opened: %2").arg(file, in.errorString()));
    return std::nullopt;
  }
  QString error;
  auto texture = engine::Texture::Decode(in.readAll(), &error);
  if (!texture) engine::Log::Warning(QStringLiteral("palette resource %1 is not a picture: %2").arg(file, error));
  return texture;
}

}  // namespace

QString PaletteResources::Root() {
  if (!ExplicitRoot().isEmpty()) return ExplicitRoot();
  // Searched once, even when nothing is found, so the application object and the environment
  // variable must be there before the first call that gets here.
  static const QString found = FindRoot();
  return found;
}

void PaletteResources::SetRoot(const QString& folder) { ExplicitRoot() = folder; }

QString PaletteResources::PathOf(const QString& relative) {
  const QString root = Root();
  if (root.isEmpty()) return {};
  return QDir(root).filePath(relative);
}

std::vector<PaletteResources::Loaded> PaletteResources::LoadAll(const QString& folder) {
  std::vector<Loaded> loaded;
  const QString path = PathOf(folder);
  if (path.isEmpty() || !QFileInfo(path).isDir()) {
    engine::Log::Warning(QStringLiteral("palette resource folder %1 not found").arg(folder));
    return loaded;
  }
  const QFileInfoList files =
      QDir(path).entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                               QDir::Files, QDir::Name);
  for (const QFileInfo& file : files) {
    // Only the last extension is cut from the name: Sea.1.png is listed as Sea.1.
    if (auto texture = Decode(file.absoluteFilePath())) loaded.push_back({file.completeBaseName(), *texture});
  }
  return loaded;
}

std::optional<engine::Texture> PaletteResources::Load(const QString& relative) {
  const QString path = PathOf(relative);
  if (path.isEmpty()) return std::nullopt;
  // The first file that exists decides: if a .png does not decode, a .jpg beside it is not tried.
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    const QString file = path + QLatin1String(extension);
    if (QFileInfo::exists(file)) return Decode(file);
  }
  engine::Log::Warning(QStringLiteral("palette resource %1 not found").arg(relative));
  return std::nullopt;
}

}  // namespace app
