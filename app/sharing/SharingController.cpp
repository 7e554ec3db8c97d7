#include "app/sharing/SharingController.h"

#include "app/ads/VornAdsManager.h"
#include "app/artworks/ScreenToTex.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/sharing/EffectCoppier.h"
#include "app/sharing/EffectLayer.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/ToggleRef.h"
#include "engine/ui/Tween.h"

#include <algorithm>

namespace app {

namespace {

// Line art whose dark parts are `colour` instead of black, for the multiplying composition:
// a pixel's darkness (its distance from white, at its opacity) is kept, its hue becomes the
// colour's. Opaque, on white.
QImage RecolourLines(const QImage& lines, const QColor& colour) {
  QImage out = lines.convertToFormat(QImage::Format_RGBA8888);
  const int tone[3] = {colour.red(), colour.green(), colour.blue()};
  for (int y = 0; y < out.height(); ++y) {
    uchar* p = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x, p += 4) {
      const int grey = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
      const int darkness = (255 - grey) * p[3] / 255;
      for (int c = 0; c < 3; ++c) p[c] = uchar(255 - darkness * (255 - tone[c]) / 255);
      p[3] = 255;
    }
  }
  return out;
}

QImage ComposeArtwork(const QImage& colours, const QImage& lines, const QColor& lineColour) {
  const int size = std::min(SharingController::ShownSize, std::max(colours.width(), lines.width()));
  if (size <= 0) return {};
  const bool black = lineColour.rgb() == QColor(Qt::black).rgb();
  return ScreenToTex::Compose({colours, black ? lines : RecolourLines(lines, lineColour)}, size);
}

}  // namespace

SharingController::SharingController(QObject* parent) : Component(parent) {}

void SharingController::Awake() { current = this; }

void SharingController::Start() {
  if (panelLayer) {
    panelLayer->setHeight(panelLayer->width());
    // Square on any screen, also after the window is resized.
    connect(panelLayer, &QQuickItem::widthChanged, this, [this] {
      if (panelLayer) panelLayer->setHeight(panelLayer->width());
    });
  }
  StartRoutine(WarmUpEffects());
  if (VornAdsManager* ads = VornAdsManager::Instance()) ads->ShowInterstitial();
  // Closing the rating prompt leaves the scene.
  if (VornUIUtilites* ui = VornUIUtilites::Instance(); ui && ui->GetRateUs())
    connect(ui->GetRateUs(), &engine::ui::ScreenElement::hidden, this, &SharingController::RatingDismissed);

  GameManager* game = GameManager::Instance();
  if (!game) return;
  // The line art multiplies the colours under it, as on the colouring screen. Two stacked items
  // cannot blend that way (white-backed line art would hide every colour), so the colour layer
  // shows both, composed once; the outline layer stays empty.
  const QImage picture = ComposeArtwork(game->GetColourTexture().Image(), game->GetOutlineTexture().Image(), lineColour);
  hasArtwork = !picture.isNull();
  if (auto* layer = qobject_cast<EffectLayer*>(bgLayer.data()); layer && hasArtwork)
    layer->SetOriginal(engine::Texture(picture));
  if (hasArtwork) ShowArtwork();
}

void SharingController::Update() {
  engine::ui::Input* input = engine::ui::Input::Instance();
  const VornUIUtilites* ui = VornUIUtilites::Instance();
  // A back key that closed the popup is not also a step back to the page.
  if (input && input->BackKeyDown() && !(ui && ui->TookBackKey())) BackDrawing();
}

void SharingController::OnDestroy() {
  if (current == this) current = nullptr;
}

void SharingController::ShowArtwork() {
  if (!artworkView) {
    emit artworkShown();
    return;
  }
  using engine::ui::Tween;
  Tween::KillTweensOf(artworkView);
  artworkView->setOpacity(0);
  artworkView->setScale(0.94);
  Tween::Scale(artworkView, 1.0, AnimateInSeconds)->SetEase(QEasingCurve::OutBack);
  QPointer<SharingController> self(this);
  Tween::Fade(artworkView, 1.0, AnimateInSeconds)->OnComplete([self] {
    if (self) emit self->artworkShown();
  });
}

void SharingController::SetLineColour(const QColor& colour) {
  if (colour == lineColour) return;
  lineColour = colour;
  emit lineColourChanged();
  GameManager* game = GameManager::Instance();
  auto* layer = qobject_cast<EffectLayer*>(bgLayer.data());
  if (!game || !layer || !hasArtwork) return;
  layer->MakeOriginal([colours = game->GetColourTexture().Image(), lines = game->GetOutlineTexture().Image(), colour] {
    return ComposeArtwork(colours, lines, colour);
  });
}

void SharingController::ResetEffect() {
  for (QObject* toggle : effectToggles)
    if (auto* coppier = toggle ? toggle->findChild<EffectCoppier*>() : nullptr) coppier->SetEffect(false);
}

void SharingController::ResetLines() {
  for (QObject* toggle : lineToggles) engine::ui::ToggleRef(toggle).SetOn(false);
  SetLineColour(Qt::black);
}

void SharingController::EffectsTogglesPressed(int number) {
  for (int i = 0; i < effectsScrolls.size(); ++i)
    if (effectsScrolls[i]) effectsScrolls[i]->setVisible(i == number);
}

engine::Routine SharingController::WarmUpEffects() {
  co_await engine::Seconds{WarmUpSeconds};
  SetCoppiersEnabled(false);
  co_await engine::Seconds{WarmUpSeconds};
  SetCoppiersEnabled(true);
}

void SharingController::SetCoppiersEnabled(bool enabled) {
  for (QObject* toggle : effectToggles)
    if (auto* coppier = toggle ? toggle->findChild<EffectCoppier*>() : nullptr) coppier->SetEnabled(enabled);
}

void SharingController::BackDrawing() { Load(QStringLiteral("Drawing")); }

void SharingController::DoneToHome() { Load(QStringLiteral("Main Menu")); }

void SharingController::RatingDismissed() { Load(QStringLiteral("Main Menu")); }

void SharingController::Load(const QString& scene) {
  if (GameManager* game = GameManager::Instance())
    game->ChangeScene(scene);
  else
    engine::Log::Warning(QStringLiteral("no game manager to load %1").arg(scene));
}

}  // namespace app
