// The effects the sharing scene offers, each against what its name promises, and the copy that
// EffectCoppier puts on the artwork.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <functional>
#include <memory>

#include "app/sharing/EffectCoppier.h"
#include "app/sharing/GrainEffect.h"
#include "app/sharing/ToneEffect.h"
#include "app/sharing/VignetteEffect.h"
#include "engine/core/FrameLoop.h"

using namespace app;

namespace {

// The three channels differ, so an effect that evens them out or reverses their order shows up
// here; on Grey, whose channels are equal, it might not.
const QColor Blue(0x30, 0x50, 0xc0);
const QColor Grey(128, 128, 128);

// Blue on the left, mid grey on the right, a black dot in the middle of each half.
QImage Page() {
  // With an even side the centre falls between pixels 31 and 32, so (31, 31) is one of the four
  // pixels around it.
  QImage page(64, 64, QImage::Format_RGBA8888);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) page.setPixelColor(x, y, x < 32 ? Blue : Grey);
  page.setPixelColor(16, 32, Qt::black);
  page.setPixelColor(48, 32, Qt::black);
  return page;
}

// Green is left out of the total. For Page() it is 2047 * 240 + 2047 * 256 = 1015312, well inside
// an int.
int Sum(const QImage& picture) {
  int total = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) total += qRed(picture.pixel(x, y)) + qBlue(picture.pixel(x, y));
  return total;
}

struct Case {
  const char* name;
  // Hands over a new effect without a parent; the caller has to delete it.
  std::function<ArtworkEffect*()> make;
  std::function<void(const QImage& before, const QImage& after)> check;
};

}  // namespace

TEST(EffectsTest, EachEffectChangesTheColoursAsItsNameSays) {
  // Declared first, so it is destroyed after the effects made further down.
  engine::FrameLoop loop;
  const QImage page = Page();
  const std::vector<Case> cases = {
      {"mono", [] { auto* e = new ToneEffect; e->saturation = 0; return e; },
       [](const QImage&, const QImage& after) {
         // x = 8 lies in the blue half; the grey half would pass even if the effect did nothing.
         const QColor c = after.pixelColor(8, 8);
         EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << c.name().toStdString();
       }},
      {"sepia", [] { auto* e = new ToneEffect; e->sepia = 0.9; return e; },
       [](const QImage&, const QImage& after) {
         // Blue starts with red 48 and blue 192, so the order of the two has to turn round.
         const QColor c = after.pixelColor(8, 8);
         EXPECT_GT(c.red(), c.blue()) << "blue turns brown: " << c.name().toStdString();
       }},
      {"warm", [] { auto* e = new ToneEffect; e->warmth = 0.6; return e; },
       [](const QImage& before, const QImage& after) {
         // Read on the grey half, where red and blue both start at 128 and have room to move
         // either way without clamping.
         EXPECT_GT(qRed(after.pixel(56, 8)), qRed(before.pixel(56, 8)));
         EXPECT_LT(qBlue(after.pixel(56, 8)), qBlue(before.pixel(56, 8)));
       }},
      {"cool", [] { auto* e = new ToneEffect; e->warmth = -0.6; return e; },
       [](const QImage& before, const QImage& after) {
         EXPECT_LT(qRed(after.pixel(56, 8)), qRed(before.pixel(56, 8)));
         EXPECT_GT(qBlue(after.pixel(56, 8)), qBlue(before.pixel(56, 8)));
       }},
      {"faded", [] { auto* e = new ToneEffect; e->fade = 0.2; return e; },
       [](const QImage&, const QImage& after) { EXPECT_GE(qGray(after.pixel(16, 32)), 50) << "black lifts"; }},
      {"vignette", [] { return new VignetteEffect; },
       [](const QImage& before, const QImage& after) {
         EXPECT_EQ(after.pixel(31, 31), before.pixel(31, 31)) << "the middle keeps its colour";
         // This corner is grey with a qGray of 128, so it must fall below 108.
         EXPECT_LT(qGray(after.pixel(63, 0)), qGray(before.pixel(63, 0)) - 20) << "the corners darken";
       }},
      {"glow", [] { auto* e = new VignetteEffect; e->color = Qt::white; return e; },
       [](const QImage& before, const QImage& after) {
         EXPECT_GT(qGray(after.pixel(63, 63)), qGray(before.pixel(63, 63)) + 20);
       }},
      {"paper", [] { return new GrainEffect; },
       [](const QImage& before, const QImage& after) { EXPECT_LT(Sum(after), Sum(before)); }},
      {"canvas", [] { auto* e = new GrainEffect; e->surface = GrainEffect::Surface::Canvas; return e; },
       [](const QImage& before, const QImage& after) { EXPECT_LT(Sum(after), Sum(before)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ArtworkEffect> effect(c.make());
    const QImage after = effect->MakeFilter()(page);
    // Stops the test on a wrong size, because the checks below read fixed positions up to 63.
    ASSERT_EQ(after.size(), page.size());
    // A failed EXPECT in here does not return, so the alpha loop still runs. Its steps 0, 7, ...
    // 63 take in all four corners.
    c.check(page, after);
    // No effect makes any part of the artwork see-through.
    for (int y = 0; y < 64; y += 7)
      for (int x = 0; x < 64; x += 7) EXPECT_EQ(qAlpha(after.pixel(x, y)), 255);
  }
}

TEST(EffectsTest, ACopyIsOfTheSameKindWithEverySetting) {
  engine::FrameLoop loop;
  QObject target;
  auto tone = std::make_unique<ToneEffect>();
  // A new setting needs a value here that differs from its default, or a copy that skips it would
  // still compare equal.
  tone->saturation = 0.3;
  tone->warmth = -0.4;
  tone->sepia = 0.5;
  tone->contrast = 1.2;
  tone->brightness = 0.1;
  tone->fade = 0.05;
  auto vignette = std::make_unique<VignetteEffect>();
  vignette->strength = 0.9;
  vignette->radius = 0.2;
  vignette->softness = 0.3;
  vignette->color = QColor(10, 20, 30);
  auto grain = std::make_unique<GrainEffect>();
  grain->surface = GrainEffect::Surface::Canvas;
  grain->amount = 0.4;
  grain->scale = 0.02;
  // The list's type is spelled out because the three pointers have different types, from which a
  // bare braced list cannot be deduced.
  for (const ArtworkEffect* source : std::initializer_list<const ArtworkEffect*>{tone.get(), vignette.get(), grain.get()}) {
    SCOPED_TRACE(source->metaObject()->className());
    // The copy is also a child of `target`. The unique_ptr deletes it first, at the end of each
    // turn, and a deleted QObject leaves its parent's list, so it is not deleted twice.
    std::unique_ptr<ArtworkEffect> copy(EffectCoppier::Copy(*source, &target));
    ASSERT_TRUE(copy);
    // Comparing meta-objects demands the exact class; a copy made as a base class would fail.
    EXPECT_EQ(copy->metaObject(), source->metaObject());
    EXPECT_EQ(copy->parent(), &target);
    const QMetaObject* type = source->metaObject();
    // Starting at ArtworkEffect's offset skips what QObject declares, such as objectName, and runs
    // on through the subclass's properties. A field that is not a Q_PROPERTY is missed here and
    // can only show in the picture comparison below.
    for (int i = ArtworkEffect::staticMetaObject.propertyOffset(); i < type->propertyCount(); ++i)
      EXPECT_EQ(type->property(i).read(copy.get()), type->property(i).read(source)) << type->property(i).name();
    // The same settings draw the same picture.
    EXPECT_EQ(copy->MakeFilter()(Page()), source->MakeFilter()(Page()));
  }
}
