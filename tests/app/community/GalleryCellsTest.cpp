#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CommunityFixture.h"
#include "app/community/PlayerUniversalImageSubmittedCellUI.h"
#include "app/core/AppSettings.h"
#include "app/core/VornUtils.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/TextRef.h"
#include "tests/engine/net/ScriptedHttpServer.h"

using namespace app;
using app::testing::CommunityTest;
using engine::nettest::ScriptedHttpServer;
using Cell = PlayerUniversalImageSubmittedCellUI;

namespace {

constexpr int Artworks = 200;
const QString LongName = QStringLiteral("a_very_long_user_name_that_never_fits_in_one_cell_of_the_gallery");

// Artwork `id`'s picture is one flat colour of its own.
QColor ColourOf(int id) { return QColor::fromHsv((id * 37) % 360, 200, 120 + (id * 13) % 120); }

QByteArray Png(const QColor& colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A gallery of 200 artworks on a scripted backend whose previews answer slowly, with the
// answers a real backend may give for damaged data: a user without a photo, a photo that is
// gone, an empty user name, a name far too long, an artwork deleted since it was listed.
class GalleryCellsTest : public CommunityTest {
 protected:
  void SetUp() override {
    CommunityTest::SetUp();
    AppSettings settings = AppSettings::Current();
    settings.baseUrl = http.Url(QStringLiteral("/")).toString();
    AppSettings::Set(settings);
    QJsonArray results;
    for (int id = 1; id <= Artworks; ++id) {
      const QString preview = http.Url(QStringLiteral("/p/%1.png").arg(id)).toString();
      QString name = QStringLiteral("artist_%1").arg(id % 7);
      if (id == 1) name = LongName;
      if (id == 2) name.clear();
      QString photo = http.Url(QStringLiteral("/u/%1.png").arg(id % 7)).toString();
      if (id == 1) photo.clear();
      if (id == 2) photo = http.Url(QStringLiteral("/gone.png")).toString();
      results.append(QJsonObject{
          {QStringLiteral("id"), id},
          {QStringLiteral("like"), id == 3 ? 5 : 0},
          {QStringLiteral("created_at"), QStringLiteral("2026-12-24T10:00:00Z")},
          {QStringLiteral("preview"), preview},
          {QStringLiteral("preview_sd"), preview},
          {QStringLiteral("preview_hd"), preview},
          {QStringLiteral("scratch"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("Fox")}}},
          {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 100 + id % 7},
                                               {QStringLiteral("username"), name},
                                               {QStringLiteral("photo"), photo}}},
      });
      ScriptedHttpServer::Reply picture;
      picture.headers = {{"Content-Type", "image/png"}};
      picture.body = Png(ColourOf(id));
      picture.delayMs = 40 + (id * 17) % 160;
      http.Script(QStringLiteral("/p/%1.png").arg(id).toUtf8(), picture);
    }
    for (int n = 0; n < 7; ++n) {
      ScriptedHttpServer::Reply avatar;
      avatar.body = Png(Qt::darkCyan);
      http.Script(QStringLiteral("/u/%1.png").arg(n).toUtf8(), avatar);
    }
    ScriptedHttpServer::Reply list;
    list.headers = {{"Content-Type", "application/json"}};
    list.body = QJsonDocument(QJsonObject{{QStringLiteral("count"), Artworks}, {QStringLiteral("next"), QJsonValue::Null},
                                          {QStringLiteral("results"), results}})
                    .toJson(QJsonDocument::Compact);
    http.Script("/api/galleries/images/" + VornUtils::GetImageStringAccordingToScreenSize().toUtf8() + "/", list);
    ScriptedHttpServer::Reply noChallenges;
    noChallenges.headers = {{"Content-Type", "application/json"}};
    noChallenges.body = R"({"count":0,"next":null,"previous":null,"results":[]})";
    http.Script("/api/challenges/competitions/" + VornUtils::GetImageStringAccordingToScreenSize().toUtf8() + "/",
                noChallenges);
    ScriptedHttpServer::Reply deleted;
    deleted.status = 404;
    deleted.reason = "Not Found";
    deleted.body = R"({"detail":"Image not found."})";
    // Slow enough for the count shown before the answer to be seen.
    deleted.delayMs = 1500;
    http.Script("/api/galleries/image/like/3/", deleted);
    http.Script("/api/galleries/image/unlike/3/", deleted);

    Tap(QStringLiteral("mainTab_1"));
    grid = Find<QQuickItem>(QStringLiteral("galleryList"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return grid->property("count").toInt() == Artworks && !Bound().isEmpty(); }));
    AwaitIdle();
  }

  QList<Cell*> Bound() const {
    QList<Cell*> cells;
    for (Cell* cell : InItems<Cell>())
      if (cell->ImageId() != 0 && cell->HostItem() && cell->HostItem()->isVisible()) cells.append(cell);
    return cells;
  }
  static QQuickItem* Part(Cell* cell, const char* name) {
    return ItemIn(cell->HostItem(), QLatin1String(name));
  }
  Cell* CellOf(int id) const {
    for (Cell* cell : Bound())
      if (cell->ImageId() == id) return cell;
    return nullptr;
  }
  // The colour in the middle of the picture the cell shows; invalid when it shows none.
  static QColor ShownColour(Cell* cell) {
    const engine::Sprite sprite = engine::ui::ImageRef(Part(cell, "galleryCellImage")).Sprite();
    if (sprite.IsNull()) return {};
    return sprite.ToImage().pixelColor(8, 8);
  }
  // Every cell shows its own artwork or the placeholder, never another row's picture.
  ::testing::AssertionResult NoForeignPicture() const {
    for (Cell* cell : InItems<Cell>()) {
      const QColor shown = ShownColour(cell);
      if (cell->ShownImageId() == 0 && !shown.isValid()) continue;
      if (cell->ShownImageId() != cell->ImageId() || shown.rgb() != ColourOf(cell->ImageId()).rgb())
        return ::testing::AssertionFailure() << "a cell bound to artwork " << cell->ImageId() << " shows artwork "
                                             << cell->ShownImageId();
    }
    return ::testing::AssertionSuccess();
  }

  ScriptedHttpServer http;
  QQuickItem* grid = nullptr;
};

}  // namespace

TEST_F(GalleryCellsTest, ScrollingFastOverSlowPreviewsNeverShowsAnotherArtwork) {
  const double end = grid->property("contentHeight").toDouble() - grid->height();
  ASSERT_GT(end, 4000);
  // Down and back up faster than the previews arrive, checking every frame.
  for (double y = 0; y < end; y += 370) {
    grid->setProperty("contentY", y);
    Frames(1);
    ASSERT_TRUE(NoForeignPicture());
  }
  for (double y = end; y > end / 2; y -= 530) {
    grid->setProperty("contentY", y);
    Frames(1);
    ASSERT_TRUE(NoForeignPicture());
  }
  // Once it rests, every visible cell shows its own picture.
  ASSERT_TRUE(FramesUntil([&] {
    const QList<Cell*> cells = Bound();
    return !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](Cell* c) { return c->ShownImageId() != 0; });
  }));
  EXPECT_TRUE(NoForeignPicture());
  EXPECT_FALSE(PopupShown());
}

TEST_F(GalleryCellsTest, DamagedRecordsShowPlaceholdersAndTheBackendsCount) {
  ASSERT_TRUE(FramesUntil([&] { return CellOf(1) && CellOf(2) && CellOf(3) && CellOf(3)->ShownImageId() == 3; }));
  Cell* longName = CellOf(1);
  auto* name = qobject_cast<QQuickItem*>(Part(longName, "galleryCellUser"));
  EXPECT_EQ(engine::ui::TextRef(name).Text(), LongName);
  EXPECT_TRUE(name->property("truncated").toBool());
  EXPECT_LE(name->mapToItem(longName->HostItem(), {name->width(), 0}).x(), longName->HostItem()->width());
  EXPECT_TRUE(engine::ui::TextRef(Part(CellOf(2), "galleryCellUser")).Text().isEmpty());
  // No photo, or one that is gone: the round placeholder, never a blank.
  Frames(10);
  for (Cell* cell : {CellOf(1), CellOf(2)}) {
    QQuickItem* photo = Part(cell, "galleryCellPhoto");
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(engine::ui::ImageRef(photo).Sprite().IsNull());
  }

  // Liking an artwork deleted since it was listed: the count goes back to what it was.
  Cell* deleted = CellOf(3);
  EXPECT_EQ(engine::ui::TextRef(Part(deleted, "galleryCellLikes")).Text(), QStringLiteral("5"));
  // Its heart is on (it has likes): the tap unlikes.
  Tap(Part(deleted, "galleryCellHeart"));
  EXPECT_EQ(engine::ui::TextRef(Part(deleted, "galleryCellLikes")).Text(), QStringLiteral("4"));
  ASSERT_TRUE(StepUntil([&] { return http.Hits("/api/galleries/image/unlike/3/") == 1; }));
  ASSERT_TRUE(StepUntil([&] { return engine::ui::TextRef(Part(deleted, "galleryCellLikes")).Text() == QStringLiteral("5"); }));
  EXPECT_FALSE(PopupShown());
}
