#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/gfx/Texture.h"

namespace app {

// The generated palette resources (the "Inkmoor/..." tree): where they are and how their pictures
// are read. The folder is found once: $PLUMVALE_ASSETS_DIR, else an "assets" folder next to or
// above the program's folder (the build tree's layout), else a folder set with SetRoot.
class PaletteResources {
 public:
  struct Loaded {
    QString name;  // file name without its extension
    engine::Texture texture;
  };

  static QString Root();
  static void SetRoot(const QString& folder);

  // Every picture of a resource folder such as "Inkmoor/Gradients/Sea", in file-name order.
  // Pictures that do not decode are skipped with a console line; a missing folder gives none.
  static std::vector<Loaded> LoadAll(const QString& folder);
  // One picture given without its extension, such as "Inkmoor/BasePatterns/DotsBase".
  static std::optional<engine::Texture> Load(const QString& path);
  // The absolute path of a resource file, empty when there is no resource root.
  static QString PathOf(const QString& relative);
};

}  // namespace app
