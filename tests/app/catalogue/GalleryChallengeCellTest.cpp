// The gallery's challenge heading cell, made from its own QML template and pressed as a tap would.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "app/catalogue/CatalogueUi.h"
#include "app/catalogue/VornGalleryTopCategoryCell.h"
#include "app/core/VornGameManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/Install.h"
#include "engine/ui/TextRef.h"

namespace app {
namespace {

// Sets only what the heading tests compare; the other fields keep their defaults.
Challenge Named(int id, const QString& name) {
  Challenge challenge;
  challenge.id = id;
  challenge.name = name;
  return challenge;
}

// Builds a fresh cell for each test and records the ids it hands over. Members are destroyed in
// reverse order, so root has to stay declared after qml and selection: the item then goes before
// the engine and the manager it works with.
class GalleryChallengeCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ui::Install(qml);
    // The challenge choice is static and outlives a test, so it is cleared here and again in
    // TearDown.
    CatalogueUi::ClearChallengeChoice();
    selection = std::make_unique<VornGameManager>();
    selection->Wake();
    QQmlComponent component(&qml);
    component.setData("import Plumvale.Catalogue\nGalleryChallengeCell {}\n",
                      QUrl(QStringLiteral("qrc:/test/Cell.qml")));
    // If the template fails to build, the cast gives null and the component's error text explains
    // why.
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    loop.Step();
    cell = root->findChild<VornGalleryTopCategoryCell*>();
    ASSERT_TRUE(cell);
    // Each call adds an entry, so clicked shows both which challenge was handed over and how
    // often.
    cell->buttonClick = [this](const VornGalleryTopCategoryCell::Challenge& challenge) { clicked.push_back(challenge.id); };
  }
  void TearDown() override {
    // The item is deleted and the loop stepped once while the engine and the manager still exist.
    root.reset();
    loop.Step();
    CatalogueUi::ClearChallengeChoice();
  }
  QObject* Find(const char* name) const { return root->findChild<QObject*>(QString::fromLatin1(name)); }

  engine::FrameLoop loop;
  QQmlEngine qml;
  std::unique_ptr<VornGameManager> selection;
  std::unique_ptr<QQuickItem> root;
  VornGalleryTopCategoryCell* cell = nullptr;
  std::vector<int> clicked;
};

TEST_F(GalleryChallengeCellTest, ShowsTheChallengeNameAsPlainText) {
  // Read from a challenge as the service sends it, fields the heading does not use included.
  const auto challenge = engine::JsonReader::Read<VornGalleryTopCategoryCell::Challenge>(
      QByteArray(R"({"id":12,"name":"<b>Autumn</b> leaves","level":"easy","published_to":"2030-01-01T00:00:00"})"));
  ASSERT_TRUE(challenge);
  cell->InitCell(*challenge);
  EXPECT_EQ(engine::ui::TextRef(Find("challengeName")).Text(), QStringLiteral("<b>Autumn</b> leaves"));
  // The name holds markup on purpose. If it were drawn as rich text, the displayed text would lose
  // its tags and differ from the stored one.
  EXPECT_EQ(engine::ui::TextRef(Find("challengeName")).DisplayedText(), QStringLiteral("<b>Autumn</b> leaves"));
}

TEST_F(GalleryChallengeCellTest, TurningTheToggleOnSelectsAndHandsOverTheChallengeOnce) {
  cell->InitCell(Named(12, QStringLiteral("Autumn")));
  const engine::ui::ButtonRef toggle(Find("challengeToggle"));
  ASSERT_TRUE(toggle.Click());
  EXPECT_EQ(clicked, std::vector<int>{12});
  // The test never passes the manager to the cell; the press alone has to bring the challenge
  // there.
  EXPECT_EQ(selection->currentlySelectedChallenge.id, 12);
  EXPECT_EQ(selection->currentlySelectedChallenge.name, QStringLiteral("Autumn"));
  EXPECT_EQ(CatalogueUi::ChallengeScreensOpenedFrom(), CatalogueUi::ChallengeScreensOrigin::gallery);

  // Turning it off again does nothing.
  CatalogueUi::ClearChallengeChoice();
  // Wiped so that a second selection would show: the id would return to 12 and clicked would hold
  // 12 twice.
  selection->currentlySelectedChallenge = {};
  ASSERT_TRUE(toggle.Click());
  EXPECT_EQ(clicked, std::vector<int>{12});
  EXPECT_EQ(selection->currentlySelectedChallenge.id, 0);
}

TEST_F(GalleryChallengeCellTest, EnterSelectsWithoutHandingOver) {
  cell->InitCell(Named(7, QStringLiteral("Sea life")));
  ASSERT_TRUE(engine::ui::ButtonRef(Find("enterChallenge")).Click());
  EXPECT_EQ(selection->currentlySelectedChallenge.id, 7);
  EXPECT_TRUE(clicked.empty());
  // Entering stores the challenge but leaves the origin as SetUp cleared it, whereas the toggle
  // sets it to gallery.
  EXPECT_EQ(CatalogueUi::ChallengeScreensOpenedFrom(), CatalogueUi::ChallengeScreensOrigin::none);
}

}  // namespace
}  // namespace app
