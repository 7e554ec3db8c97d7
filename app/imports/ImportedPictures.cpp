#include "app/imports/ImportedPictures.h"

#include <QDir>
#include <algorithm>

#include "app/artworks/ScreenToTex.h"
#include "app/artworks/VornImagesManager.h"
#include "app/imports/PictureImporter.h"
#include "engine/core/Log.h"

namespace app {

std::optional<int> ImportedPictures::PictureOf(const SavedImage& artwork) {
  if (artwork.isChallengeImage) return std::nullopt;
  // An artwork listed again from its files alone has no server id, only the picture's name its id began with.
  const QString picture = artwork.imageServerId.isEmpty() ? artwork.imageName : artwork.imageServerId;
  bool ok = false;
  const int id = picture.toInt(&ok);
  if (!ok || id >= 0) return std::nullopt;
  return id;
}

QString ImportedPictures::StartArtwork(const ColoringPageConfig& page) {
  VornImagesManager* store = VornImagesManager::Instance();
  if (!store) {
    engine::Log::Warning(QStringLiteral("import: no artwork store keeps picture %1 for My Work").arg(page.name));
    return page.UniqueId;
  }
  // Both pictures are made on the store's writer thread: the GUI thread only hands over shared images.
  const QImage lines = page.OutlineTexture.Image();
  const QSize size = page.RegionTexture.Image().size();
  const int iconEdge = ScreenToTex::IconSize(ScreenToTex::ScreenHeight());
  auto blank = [size] { return engine::Texture::NewWhiteTransparent(size.width(), size.height()).Image(); };
  auto icon = [lines, iconEdge] { return ScreenToTex::Compose({QImage(), lines}, iconEdge); };
  return store->SaveThisImageAndReturnName(std::move(blank), page.RegionTexture, page.OutlineTexture, std::move(icon),
                                           page.name, page.UniqueId);
}

bool ImportedPictures::ArtworkDeleted(const SavedImage& deleted, const QString& importsFolder) {
  const std::optional<int> picture = PictureOf(deleted);
  if (!picture) return false;
  // Without the store no one can tell which artworks still need the picture: it stays.
  const VornImagesManager* store = VornImagesManager::Instance();
  if (!store) return false;
  const auto& list = store->Images().savedImagesList;
  if (std::any_of(list.begin(), list.end(), [&](const SavedImage& artwork) {
        return artwork.imageInternalId != deleted.imageInternalId && PictureOf(artwork) == picture;
      }))
    return false;
  QDir folder(PictureImporter::FolderOf(importsFolder, *picture));
  if (!folder.exists()) return false;
  if (!folder.removeRecursively()) {
    engine::Log::Warning(QStringLiteral("import: the files of picture %1 could not all be removed").arg(*picture));
    return false;
  }
  engine::Log::Info(QStringLiteral("import: picture %1 removed with its last artwork").arg(*picture));
  return true;
}

}  // namespace app
