/*
 * Starts the embedded server with generated pictures, loads the menu scene and finds its rows by
 * category name.
 */
#include "tests/app/catalogue/MenuFixture.h"

#include "engine/ui/ScrollRef.h"

namespace app::testing {

void MenuTest::SetUpTestSuite() {
  server::ServerConfig config;
  config.seedSource = server::SeedSource::Generated;
  // The app's pages are 72 pictures.
  config.seedPicturesPerCategory = 150;
  config.seedImageSize = 64;
  StartServer(config);
}

void MenuTest::OpenMenu() {
  ASSERT_TRUE(scenes->LoadScene(QStringLiteral("Main Menu")));
  ASSERT_TRUE(StepUntil([this] { return Menu() && Menu()->RowCount() > 0; }));
}

ImageCategoryContainer* MenuTest::Row(const QString& name) const {
  if (!Menu()) return nullptr;
  for (const auto& row : Menu()->Rows())
    if (row && row->catName == name) return row;
  return nullptr;
}

// Position 0 is the bottom, so 0.1 is near the end. The flag is read before the move; a request
// already in progress therefore gives false.
bool MenuTest::ScrollNearEnd(ImageCategoryContainer* row) {
  const bool before = row->PreviousRequestSent();
  engine::ui::ScrollRef(row->LoopRect()).SetVerticalPosition(0.1);
  row->ScrollViewEndReached();
  return !before && row->PreviousRequestSent();
}

}  // namespace app::testing
