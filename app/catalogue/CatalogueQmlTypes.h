#pragma once

namespace app {

// Makes the catalogue's components and its row, tab and picture-button templates available to
// scene QML under `import Plumvale.App` (PictureButton, CategoryRow, CategoryTab, ...).
void RegisterCatalogueQmlTypes();

}  // namespace app
