// The app on a desktop: every control a screen reader meets has a name, and a person with a
// keyboard only gets from the menu to a page, colours, undoes and redoes, saves and goes back.
// Screenshots of the keyboard's focus ring are left in $PLUMVALE_SCREENSHOT_DIR (else the
// temporary folder).
#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <set>

#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/coloring/ColorController.h"
#include "app/coloring/ColorToggle.h"
#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorTypeItem.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/LineConfig.h"
#include "app/core/GameManager.h"
#include "engine/ui/UIScreenManager.h"
#include "tests/app/catalogue/MenuFixture.h"

namespace app::testing {
namespace {

// Roles of the things a person presses, switches, types into or drags.
bool Interactive(QAccessible::Role role) {
  static const std::set<QAccessible::Role> roles{
      QAccessible::Button,      QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::PageTab,
      QAccessible::EditableText, QAccessible::Slider,  QAccessible::Dial,        QAccessible::ComboBox,
      QAccessible::SpinBox,     QAccessible::Link,     QAccessible::MenuItem};
  return roles.count(role) > 0;
}

// The item behind an accessible node, for a failure message: its type and the names around it.
QString Describe(QAccessibleInterface* node) {
  QObject* object = node->object();
  if (!object) return QStringLiteral("(no object)");
  QString text = QString::fromLatin1(object->metaObject()->className());
  for (QObject* up = object; up; up = up->parent())
    if (!up->objectName().isEmpty()) {
      text += QStringLiteral(" in ") + up->objectName();
      break;
    }
  return text;
}

struct TreeWalk {
  QStringList unnamed;
  // Names of the interactive nodes, by role.
  std::multimap<QAccessible::Role, QString> named;
  // The items behind the interactive nodes.
  std::set<const QObject*> controls;

  void Visit(QAccessibleInterface* node, int depth = 0) {
    if (!node || depth > 200) return;
    // Qt 6.4 clears the name of a password field of Qt Quick Controls whatever it is given (a
    // screen reader says "password" by its state); every other control must have one.
    if (Interactive(node->role())) controls.insert(node->object());
    if (Interactive(node->role()) && !node->state().passwordEdit) {
      const QString name = node->text(QAccessible::Name).trimmed();
      if (name.isEmpty())
        unnamed << Describe(node);
      else
        named.emplace(node->role(), name);
    }
    for (int i = 0; i < node->childCount(); ++i) Visit(node->child(i), depth + 1);
  }
  bool Has(QAccessible::Role role, const QString& name) const {
    for (auto [it, end] = named.equal_range(role); it != end; ++it)
      if (it->second == name) return true;
    return false;
  }
  bool Has(const QString& name) const {
    for (const auto& [role, text] : named)
      if (text == name) return true;
    return false;
  }
  // Shown items that Tab stops at but that the tree has no control for, under `item`.
  void TabStopsOutside(const QQuickItem* item, QStringList& missing) const {
    if (!item->isVisible()) return;
    if (item->activeFocusOnTab() && item->isEnabled() && !controls.count(item))
      missing << QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName();
    for (const QQuickItem* child : item->childItems()) TabStopsOutside(child, missing);
  }
};

class DesktopUseTest : public MenuTest {
 protected:
  static void SetUpTestSuite() {
    server::ServerConfig config;
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 6;
    config.seedImageSize = 256;
    StartServer(config);
  }

  void SetUp() override {
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    OpenMenu();
    free = Row(QStringLiteral("FREE"));
    ASSERT_TRUE(free);
    ASSERT_TRUE(FramesUntil([&] { return free->ButtonCount() == 6 && free->ImageIndex() == 6; }));
  }

  void TearDown() override { QAccessible::setActive(false); }

  // The tree as an assistive tool reads it now. Controls made while no tool listened take part
  // once one does, as on a desktop where the reader starts after the app.
  TreeWalk Tree() {
    QAccessible::setActive(true);
    Frames(2);
    TreeWalk walk;
    walk.Visit(QAccessible::queryAccessibleInterface(&window));
    QStringList missing;
    walk.TabStopsOutside(window.contentItem(), missing);
    EXPECT_TRUE(missing.isEmpty()) << "reached by Tab but not a control of the tree:\n" << missing.join('\n').toStdString();
    return walk;
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window, key, modifiers);
    Frames(2);
  }
  QQuickItem* Focused() const { return window.activeFocusItem(); }
  // Tab until `wanted` holds for the focused item; false when the whole chain went by.
  bool TabUntil(const std::function<bool(QQuickItem*)>& wanted) {
    for (int i = 0; i < 400; ++i) {
      Key(Qt::Key_Tab);
      if (Focused() && wanted(Focused())) return true;
    }
    return false;
  }
  bool OnColouringScreen() {
    return FramesUntil([&] {
      auto* busy = qobject_cast<QQuickItem*>(Find(QStringLiteral("preloader")));
      return scenes->ActiveSceneName() == QLatin1String("Drawing") && Find<DrawingCanvas>() &&
             !Find<DrawingCanvas>()->ColorLayer().isNull() && (!busy || !busy->isVisible());
    });
  }

  // A point on the screen well inside a large area of the page, and the layer pixel under it.
  std::pair<QPoint, QPoint> InsideAnArea() const {
    const QImage map = GameManager::Instance()->choosenPage.RegionTexture.Image();
    auto* page = Find<QQuickItem>(QStringLiteral("canvasItem"));
    const QSize layer = Find<DrawingCanvas>()->ColorLayer().size();
    const int step = std::max(1, map.width() / 64);
    const QRgb outside = map.pixel(0, 0);
    for (int y = map.height() / 2; y < map.height() - 3 * step; y += step)
      for (int x = map.width() / 2; x < map.width() - 3 * step; x += step) {
        const QRgb colour = map.pixel(x, y);
        bool inside = colour != outside && qGray(colour) > 16;
        for (int d = -3; inside && d <= 3; ++d)
          inside = map.pixel(x + d * step, y) == colour && map.pixel(x, y + d * step) == colour;
        if (!inside) continue;
        const QPointF at = page->mapToScene(QPointF((x + 0.5) * page->width() / map.width(), (y + 0.5) * page->height() / map.height()));
        return {at.toPoint(), QPoint(x * layer.width() / map.width(), y * layer.height() / map.height())};
      }
    return {};
  }

  ImageCategoryContainer* free = nullptr;
};

TEST_F(DesktopUseTest, EveryControlOfTheMenuAndTheColouringScreenHasAName) {
  const TreeWalk menu = Tree();
  EXPECT_TRUE(menu.unnamed.isEmpty()) << "unnamed on the menu:\n" << menu.unnamed.join('\n').toStdString();
  for (const char* tab : {"Library", "Gallery", "My Work", "Challenges", "FREE"})
    EXPECT_TRUE(menu.Has(QAccessible::PageTab, QLatin1String(tab))) << tab;
  ImageChooseButton* first = free->ShowingButtons()[0];
  EXPECT_TRUE(menu.Has(QAccessible::Button, QStringLiteral("Picture %1").arg(first->PictureId())));
  // The other tabs of the menu, with what their lists have brought.
  // The cells of list views are items of the view, not its QObject children: the item tree is searched.
  const std::function<bool(QQuickItem*, const QString&)> visibleIn = [&](QQuickItem* item, const QString& prefix) {
    if (!item->isVisible()) return false;
    if (item->objectName().startsWith(prefix)) return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return visibleIn(child, prefix); });
  };
  const auto shows = [&](const QStringList& prefixes) {
    return FramesUntil([&] {
      return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return visibleIn(window.contentItem(), p); });
    });
  };
  // My Work asks a signed-out user to sign in first.
  const std::pair<const char*, QStringList> tabs[] = {{"mainTab_1", {"galleryCellHeart"}},
                                                      {"mainTab_2", {"profileAllArtworks", "signInButton"}},
                                                      {"mainTab_3", {"enterChallenge_"}},
                                                      {"mainTab_0", {"picture_"}}};
  for (const auto& [tab, content] : tabs) {
    // Past the tabs' guard against double presses.
    Advance(0.5);
    Tap(QLatin1String(tab));
    ASSERT_TRUE(shows(content)) << tab;
    const TreeWalk page = Tree();
    EXPECT_TRUE(page.unnamed.isEmpty()) << "unnamed behind " << tab << ":\n" << page.unnamed.join('\n').toStdString();
  }

  Tap(qobject_cast<QQuickItem*>(first->parent()));
  ASSERT_TRUE(OnColouringScreen());
  const TreeWalk drawing = Tree();
  EXPECT_TRUE(drawing.unnamed.isEmpty()) << "unnamed on the colouring screen:\n" << drawing.unnamed.join('\n').toStdString();
  for (const char* control : {"Home", "Undo", "Redo", "Done", "Fill", "Eraser", "Palettes", "Music", "Help"})
    EXPECT_TRUE(drawing.Has(QLatin1String(control))) << control;
  // Swatches say their colour in words and by value.
  const QList<ColorToggle*> swatches = FindAll<ColorToggle>();
  ASSERT_FALSE(swatches.isEmpty());
  int shownSwatches = 0;
  for (ColorToggle* swatch : swatches) {
    if (!swatch->isVisible()) continue;
    ++shownSwatches;
    EXPECT_TRUE(drawing.Has(QAccessible::RadioButton, swatch->SwatchNameText())) << swatch->SwatchNameText().toStdString();
  }
  EXPECT_GT(shownSwatches, 0);
}

// Keys only, but for the fill itself: a picture, a palette and a swatch, undo and redo of a fill
// made with the pointer, full screen, save and back to the menu.
TEST_F(DesktopUseTest, KeyboardOnlyFromTheMenuToAColouredAndSavedPage) {
  const auto isPicture = [](QQuickItem* item) { return item->objectName().startsWith(QLatin1String("picture_")); };
  ASSERT_TRUE(TabUntil(isPicture));
  const QString firstPicture = Focused()->objectName();
  Key(Qt::Key_Right);
  ASSERT_TRUE(isPicture(Focused()));
  EXPECT_NE(Focused()->objectName(), firstPicture) << "the arrow goes to the next picture";
  Key(Qt::Key_Left);
  EXPECT_EQ(Focused()->objectName(), firstPicture);
  Key(Qt::Key_Down);
  EXPECT_NE(Focused()->objectName(), firstPicture) << "down goes to the picture of the next row";
  Key(Qt::Key_Up);
  EXPECT_EQ(Focused()->objectName(), firstPicture);
  Screenshot(QStringLiteral("keyboard-focus-menu.png"));

  Key(Qt::Key_Return);
  ASSERT_TRUE(OnColouringScreen());
  DrawingCanvas* canvas = Find<DrawingCanvas>();
  ASSERT_TRUE(canvas);

  // Another palette by Tab and Enter, then one of its swatches by Tab and the arrows.
  ColorController* colours = ColorController::instance();
  ASSERT_TRUE(colours);
  const QString firstPalette = colours->CurrentPaletteName();
  ASSERT_TRUE(TabUntil([&](QQuickItem* item) {
    auto* palette = item->findChild<ColorTypeItem*>(QString(), Qt::FindDirectChildrenOnly);
    return palette && !palette->PaletteName().isEmpty() && palette->PaletteName() != firstPalette;
  }));
  const QString chosenPalette = Focused()->findChild<ColorTypeItem*>(QString(), Qt::FindDirectChildrenOnly)->PaletteName();
  Key(Qt::Key_Return);
  ASSERT_TRUE(FramesUntil([&] { return colours->CurrentPaletteName() == chosenPalette; }));
  ASSERT_TRUE(TabUntil([](QQuickItem* item) { return qobject_cast<ColorToggle*>(item) != nullptr; }));
  auto* swatch = qobject_cast<ColorToggle*>(Focused());
  Key(Qt::Key_Right);
  auto* next = qobject_cast<ColorToggle*>(Focused());
  ASSERT_TRUE(next);
  EXPECT_NE(next, swatch);
  Screenshot(QStringLiteral("keyboard-focus-colouring.png"));
  Key(Qt::Key_Space);
  EXPECT_TRUE(next->IsOn());
  EXPECT_EQ(canvas->GetLineConfig()->CurrentColor(), next->Combination().color);

  // A fill with the pointer, undone and redone with the keys.
  const auto [at, pixel] = InsideAnArea();
  ASSERT_FALSE(at.isNull());
  QTest::mouseClick(&window, Qt::LeftButton, {}, at);
  Frames(3);
  const QColor painted = canvas->ColorLayer().pixelColor(pixel);
  ASSERT_GT(painted.alpha(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(canvas->ColorLayer().pixelColor(pixel).alpha(), 0);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(canvas->ColorLayer().pixelColor(pixel), painted);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(canvas->ColorLayer().pixelColor(pixel), painted);

  Key(Qt::Key_F11);
  EXPECT_TRUE(window.windowStates().testFlag(Qt::WindowFullScreen));
  Key(Qt::Key_F11);
  EXPECT_FALSE(window.windowStates().testFlag(Qt::WindowFullScreen));

  // A question keeps the keyboard until the back key closes it.
  ASSERT_TRUE(TabUntil([](QQuickItem* item) { return item->objectName() == QLatin1String("resetButton"); }));
  Key(Qt::Key_Return);
  auto* screens = engine::ui::UIScreenManager::Instance();
  ASSERT_TRUE(FramesUntil([&] { return screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")); }));
  for (int i = 0; i < 3; ++i) {
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Focused());
    EXPECT_TRUE(Focused()->objectName().startsWith(QLatin1String("popup"))) << Focused()->objectName().toStdString();
  }
  Key(Qt::Key_Escape);
  EXPECT_TRUE(FramesUntil([&] { return !screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")); }));
  EXPECT_EQ(canvas->ColorLayer().pixelColor(pixel), painted) << "the page was not reset";

  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(FramesUntil([] { return VornImagesManager::Instance()->GetAllSavedImages().size() == 1; }));
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Drawing")) << "saving keeps the page open";

  Key(Qt::Key_Escape);
  EXPECT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu") && Menu(); }));
}

}  // namespace
}  // namespace app::testing
