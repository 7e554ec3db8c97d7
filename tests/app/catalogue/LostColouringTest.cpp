// Continuing an artwork whose colour layer file is gone. Before, the page opened blank and
// nothing was said; now the colours come back from the preview where it is there, and the person
// is told what happened either way.
#include "app/artworks/ColourLayerRestorer.h"
#include "app/artworks/ScreenToTex.h"
#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/TextRef.h"
#include "tests/app/catalogue/MenuFixture.h"

#include <QFile>
#include <QSignalSpy>

using namespace app;
using namespace app::testing;

// Each case saves an artwork, deletes its files, reloads the menu and answers "Continue". The
// message must appear first, and the page opens only once that message is dismissed.
TEST_F(MenuTest, AContinuedArtworkWhoseColoursAreLostSaysSoAndComesBackFromItsPreview) {
  // Two areas, the left one painted red, parted by a black line.
  QImage regions(64, 64, QImage::Format_RGB32), lines(64, 64, QImage::Format_ARGB32), layer(64, 64, QImage::Format_ARGB32);
  lines.fill(Qt::transparent);
  // White with zero alpha stands for unpainted. Only the left half is painted below, so the right
  // half stays clear.
  layer.fill(qRgba(255, 255, 255, 0));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      regions.setPixel(x, y, x < 32 ? qRgb(10, 20, 30) : qRgb(40, 50, 60));
      if (x < 32) layer.setPixel(x, y, qRgb(230, 20, 20));
      // The line is two pixels wide, one on each side of the border at 32.
      if (x == 31 || x == 32) lines.setPixel(x, y, qRgb(0, 0, 0));
    }
  // The icon is half the artwork's size, so the restored layer has to be scaled back up: its pixel
  // (5, 5) lies over icon pixel (2, 2), in the red area, and (50, 5) over (25, 2), in the
  // unpainted one.
  const QImage icon = ScreenToTex::Compose({layer, lines}, 32);

  struct Case {
    const char* lost;
    bool iconLost;
    QString text;
    engine::Color32 left;
  };
  const Case cases[] = {
      {"the colour layer", false, ColourLayerRestorer::RestoredText, {230, 20, 20, 255}},
      {"the colour layer and the preview", true, ColourLayerRestorer::LostText, {255, 255, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lost);
    OpenMenu();
    ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
    // A picture of its own for each case.
    const int n = int(&c - cases);
    ASSERT_TRUE(StepUntil([&] { return free->ButtonCount() > n; }));
    const int pictureId = free->ShowingButtons()[n]->PictureId();
    VornGameManager::Instance()->currentlySelectedNormalPicture.id = pictureId;
    VornImagesManager* store = VornImagesManager::Instance();
    store->SaveThisImageAndReturnName(engine::Texture(layer), engine::Texture(regions), engine::Texture(lines),
                                      engine::Texture(icon), QString::number(pictureId),
                                      VornImagesManager::ProductName() + QStringLiteral("_%1").arg(pictureId));
    // Without this wait the removal could find no file yet, or a late write could put the file
    // back.
    store->WaitForWrites();
    // Kept as a copy, so its id is still at hand after the scene has been loaded anew.
    const SavedImage artwork = *store->GetExistingMainImageForLibrary(QString::number(pictureId));
    ASSERT_TRUE(QFile::remove(artwork.GetMainImagePath()));
    if (c.iconLost) {
      ASSERT_TRUE(QFile::remove(artwork.GetIconImagePath()));
    }

    ASSERT_TRUE(scenes->LoadScene(QStringLiteral("Main Menu")));
    Step(2);
    // The row is looked up afresh on each step, since the earlier pointer belongs to the scene
    // just replaced. An index above `n` means the loader has passed this button.
    ASSERT_TRUE(StepUntil([&] { return Row(QStringLiteral("FREE")) && Row(QStringLiteral("FREE"))->ImageIndex() > n; }));
    ImageChooseButton* button = Row(QStringLiteral("FREE"))->ShowingButtons()[n];
    // Listens from before the click, so that no opening is missed.
    QSignalSpy opened(GameManager::Instance(), &GameManager::pageOpened);
    ASSERT_TRUE(button->previousImage);
    ASSERT_TRUE(engine::ui::ButtonRef(button->parent()).Click());
    VornUIUtilites* ui = VornUIUtilites::Instance();
    ASSERT_TRUE(StepUntil([&] { return ui->HasPendingCallback(); }, 5));
    ui->OkButtonPressed();  // "Continue"
    EXPECT_TRUE(ui->GetPopup()->IsShown());
    EXPECT_EQ(engine::ui::TextRef(ui->GetContent()).Text(), c.text);
    ASSERT_TRUE(StepUntil([&] { return button->ImgLoaded() && !button->IsOpening(); }));
    const ColoringPageConfig& page = GameManager::Instance()->choosenPage;
    EXPECT_EQ(page.UniqueId, artwork.imageInternalId);
    if (!c.iconLost) {
      ASSERT_TRUE(page.HasStartImage());
      EXPECT_EQ(page.StartImageTexture.GetPixel32(5, 5), c.left);
      // The unpainted half must come back clear, not as the preview's background.
      EXPECT_EQ(page.StartImageTexture.GetPixel32(50, 5).a, 0);
    }
    // Dismisses the message.
    ui->OkButtonPressed();
    ASSERT_TRUE(StepUntil([&] { return opened.count() == 1; }));
    Step(2);
  }
}
