/*
 * Implements the steps the profile tests share: saving artworks with controlled times, opening the
 * tab, and reading or tapping grid cells. The grid's cells are reached through its `contentItem`,
 * and GridIds gives the order that TapSavedArtwork's index refers to. Saving waits for the store's
 * writes, so an artwork is on disk before the tab is opened.
 */
#include "ProfileFixture.h"

#include <QImage>
#include <algorithm>

#include "app/profile/VornProfileImagesCell.h"
#include "engine/ui/ScrollCellBase.h"

namespace app::testing {

namespace {

engine::Texture Filled(int size, QRgb colour) {
  QImage image(size, size, QImage::Format_RGBA8888);
  image.fill(QColor::fromRgba(colour));
  return engine::Texture(image, engine::FilterMode::Point);
}

}  // namespace

QString ProfileTest::SaveArtwork(int pictureId, QRgb colour) {
  // The store gets a clock that stands still at this save's time, copied into the lambda so that
  // it does not refer to the fixture. The first save is at 09:01, the second at 09:02, which makes
  // sorting by date predictable.
  clock = clock.addSecs(60);
  const QDateTime at = clock;
  Store()->SetClock([at] { return at; });
  const QString name = QString::number(pictureId);
  const QString id = Store()->SaveThisImageAndReturnName(Filled(64, colour), Filled(64, qRgb(10, 20, 30)),
                                                         Filled(64, qRgba(0, 0, 0, 0)), Filled(32, colour), name,
                                                         VornImagesManager::ProductName() + QLatin1Char('_') + name);
  Store()->WaitForWrites();
  return id;
}

void ProfileTest::OpenMyWork() {
  Tap(QStringLiteral("mainTab_2"));
  Advance(0.5);
  Frames(2);
  ASSERT_TRUE(Shown(QStringLiteral("MyWorkTab"), QStringLiteral("Main")));
}

QStringList ProfileTest::GridIds() {
  auto* grid = Find<QQuickItem>(QStringLiteral("savedArtworks"));
  const int expected = Profile() ? Profile()->SavedCount() : 0;
  std::vector<std::pair<int, QString>> cells;
  // Tried again frame by frame, starting from an empty list. Pooled, hidden or unassigned cells
  // are skipped, a cell still loading means not ready, and the number found must equal the
  // profile's saved count.
  const bool ready = FramesUntil([&] {
    cells.clear();
    // The cells are items of the view's content item, not its QObject children.
    auto* content = grid->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* child : content->childItems()) {
      auto* root = qobject_cast<engine::ui::ScrollCellBase*>(child);
      auto* cell = root ? root->findChild<VornProfileImagesCell*>() : nullptr;
      if (!cell || root->IsPooled() || !cell->Artwork() || !root->isVisible()) continue;
      if (!cell->IsLoaded()) return false;
      cells.emplace_back(root->CellIndex(), cell->Artwork()->imageInternalId);
    }
    return int(cells.size()) == expected;
  });
  EXPECT_TRUE(ready);
  // The order of child items need not be the order on screen, so the ids are sorted by cell index.
  std::sort(cells.begin(), cells.end());
  QStringList ids;
  for (const auto& [index, id] : cells) ids << id;
  return ids;
}

int ProfileTest::SomePictureId() const {
  for (auto* item : FindAll<QQuickItem>())
    if (item->objectName().startsWith(QStringLiteral("picture_")))
      if (const int id = item->objectName().mid(8).toInt(); id > 0) return id;
  return 0;
}

void ProfileTest::SignUpAndIn(const QString& name, const QString& password) {
  Register(name, password);
  SignInThroughPanel(name, password);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  // The popup has to be answered and the panel hidden, or they would stay over the page the test
  // wants to tap.
  AwaitPopup();
  Ui()->OkButtonPressed();
  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);
  Advance(0.5);
}

void ProfileTest::TapSavedArtwork(int index) {
  auto* grid = Find<QQuickItem>(QStringLiteral("savedArtworks"));
  auto* content = grid->property("contentItem").value<QQuickItem*>();
  const QString name = QStringLiteral("savedArtwork_%1").arg(index);
  // The button is looked for one level below each cell, and the cell must be visible, so a hidden
  // one with the same name is not tapped.
  for (QQuickItem* child : content->childItems())
    for (QQuickItem* button : child->childItems())
      if (button->objectName() == name && child->isVisible()) return Tap(button);
  ADD_FAILURE() << "no cell " << index;
}

void ProfileTest::TapWhenShown(const QString& objectName) {
  Advance(0.5);
  Frames(2);
  Tap(objectName);
}

}  // namespace app::testing
