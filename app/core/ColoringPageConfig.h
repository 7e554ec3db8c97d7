#pragma once

#include <QString>

#include "engine/gfx/Texture.h"

namespace app {

// The page handed to the colouring screen: which picture it is, the identity its colouring is
// saved under, and the textures it is drawn from. Made for each opened picture by the picture
// button, the finish popup's reset and the design and preview cells; kept in GameManager.
struct ColoringPageConfig {
  // The picture id as text.
  QString name;
  // The product name, "_" and the picture id for a fresh page; the saved artwork's internal id
  // when one is continued.
  QString UniqueId;
  // The picture id as text.
  QString scratchID;
  engine::Texture OutlineTexture;
  // Every closed area of the line art in one flat colour of its own.
  engine::Texture RegionTexture;
  // The colouring to start from; null for a fresh page until the page is opened.
  engine::Texture StartImageTexture;

  bool HasStartImage() const { return !StartImageTexture.IsNull(); }
};

}  // namespace app
