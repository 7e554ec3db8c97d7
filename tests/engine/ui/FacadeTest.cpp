/*
 * Exercises the Ref facades, handles placed over QML items that are looked up by object name.
 * Values go in through a facade and are read back from it, and often from the item's own property
 * too, which shows the conversion between them. The scene is loaded anew for each FacadeTest case,
 * so a case may change or even delete its items. The last test needs no scene and covers how long
 * a signal handler lives.
 */
#include <QSignalSpy>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/CanvasGroupRef.h"
#include "engine/ui/ImageItem.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/InputFieldRef.h"
#include "engine/ui/LayoutElementRef.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/ScrollRef.h"
#include "engine/ui/SignalRelay.h"
#include "engine/ui/SliderRef.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ToggleRef.h"

using namespace engine::ui;

namespace {

class FacadeTest : public UiFixture {
 protected:
  // The numbers keep raw and normalised values apart: the slider stands at 15 but reads 0.5, and
  // the scroll content leaves 200 of travel across and 400 down.
  void SetUp() override {
    Load(R"(Item {
      width: 540; height: 960
      PvText { objectName: "label" }
      PvInputField { objectName: "field" }
      PvSlider { objectName: "slider"; from: 10; to: 20; value: 15 }
      ToggleGroup { id: tabs }
      PvChip { objectName: "tab0"; group: tabs; checked: true }
      PvChip { objectName: "tab1"; group: tabs }
      PvToggle { objectName: "loose" }
      SpriteImage { objectName: "image"; width: 200; height: 100 }
      Flickable { objectName: "scroll"; width: 100; height: 100; contentWidth: 300; contentHeight: 500 }
      RowLayout { width: 400; Rectangle { objectName: "cell"; Layout.fillHeight: true } }
    })");
  }
};

}  // namespace

TEST_F(FacadeTest, TextTakesMarkupOrPlainTextAndReadsBackWhatWasSet) {
  TextRef label(Find("label"));
  label.SetText("Hi <b>Ann</b>\nbye");
  EXPECT_EQ(label.Text(), "Hi <b>Ann</b>\nbye");
  EXPECT_EQ(label.DisplayedText(), "Hi Ann\nbye");
  label.SetPlainText("<b>not bold</b>");
  EXPECT_EQ(label.Text(), "<b>not bold</b>");
  EXPECT_EQ(label.DisplayedText(), "<b>not bold</b>");
  // The item is changed behind the facade's back, so a facade that answered with the string it
  // last set would fail here.
  Find("label")->setProperty("text", "changed in QML");
  EXPECT_EQ(label.Text(), "changed in QML");
}

TEST_F(FacadeTest, FacadeOverTheWrongItemOrADeadOneIsEmpty) {
  // Capturing has to begin before the facade is built, because the mismatch is logged during
  // construction.
  engine::LogCapture log;
  ImageRef notAnImage(Find("label"));
  EXPECT_FALSE(notAnImage.IsValid());
  EXPECT_TRUE(log.Contains("ImageRef"));
  notAnImage.SetSprite(engine::Sprite());  // harmless

  TextRef label(Find("label"));
  // Nothing tells the facade about the deletion; it has to notice by itself, after which writes do
  // nothing and reads give an empty string.
  delete Find("label");
  EXPECT_FALSE(label.IsValid());
  label.SetText("into the void");
  EXPECT_EQ(label.Text(), "");
}

TEST_F(FacadeTest, InputFieldTextPlaceholderAndPassword) {
  InputFieldRef field(Find("field"));
  QString lastSeen;
  // The handler is connected before the text is set, so lastSeen shows that a change made from
  // code is reported too.
  field.OnValueChanged(root, [&](const QString& t) { lastSeen = t; });
  field.SetPlaceholder("User name");
  field.SetText("ann");
  field.SetContentType(ContentType::Password);
  EXPECT_EQ(field.Placeholder(), "User name");
  EXPECT_EQ(field.Text(), "ann");
  EXPECT_EQ(lastSeen, "ann");
  EXPECT_EQ(field.GetContentType(), ContentType::Password);
  // In Qt Quick's TextInput, echo mode 2 is Password.
  EXPECT_EQ(Find("field")->property("echoMode").toInt(), 2);
}

TEST_F(FacadeTest, SliderReadsFromZeroToOne) {
  SliderRef slider(Find("slider"));
  // (15 - 10) / (20 - 10) = 0.5.
  EXPECT_DOUBLE_EQ(slider.Value(), 0.5);
  // Out of range on purpose: 2 is clamped to 1, which is 20 on the slider's own scale.
  slider.SetValue(2);
  EXPECT_DOUBLE_EQ(slider.Value(), 1.0);
  EXPECT_DOUBLE_EQ(Find("slider")->property("value").toDouble(), 20);
}

TEST_F(FacadeTest, TogglesInAGroupKeepOneOnAndNotifyUnlessSilenced) {
  ToggleRef tab0(Find("tab0")), tab1(Find("tab1"));
  std::vector<bool> changes;
  tab0.OnValueChanged(root, [&](bool on) { changes.push_back(on); });
  // Only tab1 is set, yet tab0 hears one change to false because the group switches it off.
  tab1.SetOn(true);
  EXPECT_FALSE(tab0.IsOn());
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_EQ(tab0.GroupToggles().size(), 2);
  // Notify::No silences the callback but not the group rule: tab1 still goes off, while the number
  // of recorded changes stays at 1.
  tab0.SetOn(true, Notify::No);
  EXPECT_FALSE(tab1.IsOn());
  EXPECT_EQ(changes.size(), 1u);
  // Unlike switching from one tab to another, this leaves the group with none on.
  tab0.TurnGroupOff();
  EXPECT_FALSE(tab0.IsOn());
  EXPECT_FALSE(tab1.IsOn());
  EXPECT_NE(tab0.TargetGraphic(), nullptr);

  ToggleRef loose(Find("loose"));
  EXPECT_EQ(loose.Group(), nullptr);
  loose.SetInteractable(false);
  EXPECT_FALSE(loose.IsInteractable());
}

TEST_F(FacadeTest, ImagesKeepAspectPlacedByPivotOrStretch) {
  engine::Texture texture(50, 50, {255, 0, 0, 255});
  ImageRef image(Find("image"));
  image.SetSprite(engine::Sprite::WholeTexture(texture, {0, 0}));
  auto* item = Find<ImageItem>("image");
  // Without Aspect::Preserve the square sprite is stretched over the whole 200 by 100 item.
  EXPECT_EQ(item->PaintedRect(), QRectF(0, 0, 200, 100));
  // The square now fits as 100 by 100, and the pivot shares out the spare width of 100: 100 * 0 =
  // 0 here, 100 * 0.5 = 50 for the centred sprite below.
  image.SetAspect(Aspect::Preserve);
  EXPECT_EQ(item->PaintedRect(), QRectF(0, 0, 100, 100)) << "pivot at the left";
  image.SetSprite(engine::Sprite::WholeTexture(texture, {0.5, 0.5}));
  EXPECT_EQ(item->PaintedRect(), QRectF(50, 0, 100, 100)) << "centred";

  RawImageRef raw(Find("image"));
  raw.SetTexture(texture);
  // Half the width of the 50 by 50 texture is 25 by 50, which fits the height as 50 by 100. The
  // spare width is 150, and half of it gives x = 75. The aspect set through ImageRef still
  // applies, as both facades work on the same item.
  raw.SetUvRect({0, 0, 0.5, 1});
  EXPECT_EQ(raw.Texture().Width(), 50);
  EXPECT_EQ(item->PaintedRect(), QRectF(75, 0, 50, 100));
}

TEST_F(FacadeTest, ScrollPositionsAreNormalisedWithOneAtTheTop) {
  ScrollRef scroll(Find("scroll"));
  EXPECT_DOUBLE_EQ(scroll.VerticalPosition(), 1.0);
  EXPECT_DOUBLE_EQ(scroll.HorizontalPosition(), 0.0);
  std::vector<QPointF> seen;
  scroll.OnValueChanged(root, [&](QPointF p) { seen.push_back(p); });
  scroll.SetVerticalPosition(0.25);
  scroll.SetHorizontalPosition(1.0);
  // Vertical positions are flipped, so 0.25 becomes (1 - 0.25) * (500 - 100) = 300; horizontal
  // ones are not, so 1.0 becomes 300 - 100 = 200.
  EXPECT_DOUBLE_EQ(Find("scroll")->property("contentY").toDouble(), 300);
  EXPECT_DOUBLE_EQ(Find("scroll")->property("contentX").toDouble(), 200);
  EXPECT_DOUBLE_EQ(scroll.VerticalPosition(), 0.25);
  // Each setter reports once, and the point carries both axes, not just the one that moved.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), QPointF(1.0, 0.25));
}

TEST_F(FacadeTest, CanvasGroupAndLayoutElement) {
  CanvasGroupRef group(Find("cell"));
  // Alpha above 1 is clamped to 1.
  group.SetAlpha(1.7);
  EXPECT_DOUBLE_EQ(group.Alpha(), 1.0);
  group.SetInteractable(false);
  EXPECT_FALSE(Find<QQuickItem>("cell")->isEnabled());

  LayoutElementRef cell(Find("cell"));
  cell.SetPreferredWidth(120);
  cell.SetMinimumWidth(80);
  // Qt's layouts normally rearrange at a later polish; Rebuild makes the new width readable
  // straight away.
  cell.Rebuild();
  EXPECT_DOUBLE_EQ(cell.PreferredWidth(), 120);
  EXPECT_DOUBLE_EQ(cell.MinimumWidth(), 80);
  EXPECT_DOUBLE_EQ(Find<QQuickItem>("cell")->width(), 120) << "the layout applied it at once";
}

// A click handler often closes the screen it was connected under; the relay dies with that
// context while the handler is still running, and the handler's own state must live to its end.
TEST(SignalRelay, AHandlerMayDeleteTheContextItRunsUnder) {
  QObject sender;
  auto* context = new QObject;
  std::vector<QString> heard;
  const QString word = QStringLiteral("a text long enough to be kept on the heap");
  // The handler holds its own copy of word and reads it after deleting the context. If the relay
  // freed the handler along with the context, that read would touch freed memory.
  ASSERT_TRUE(SignalRelay::Connect(&sender, "objectNameChanged", context, [&heard, context, word] {
    delete context;
    heard.push_back(word);
  }));
  sender.setObjectName(QStringLiteral("fired"));
  EXPECT_EQ(heard, std::vector<QString>{word});
}
