#include "app/artworks/SharingController.h"

#include "app/artworks/ScreenToTex.h"
#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImageRef.h"

#include <algorithm>

namespace app {

namespace {
// Sharp on the panel of a large phone screen, and quick to compose.
constexpr int ShownSize = 1024;
}  // namespace

SharingController::SharingController(QObject* parent) : Component(parent) {}

void SharingController::Awake() { current = this; }

void SharingController::Start() {
  if (panelLayer) panelLayer->setHeight(panelLayer->width());
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // The line art multiplies the colours under it, as on the colouring screen. Two stacked items
  // cannot blend that way (white-backed line art would hide every colour), so the colour layer
  // shows both, composed once; the outline layer stays empty.
  if (bgLayer) {
    const ScreenToTex::View view{game->GetColourTexture().Image(), game->GetOutlineTexture().Image()};
    const int size = std::min(ShownSize, std::max(view.colorLayer.width(), view.lineArt.width()));
    if (size > 0) engine::ui::RawImageRef(bgLayer).SetTexture(engine::Texture(ScreenToTex::Compose(view, size)));
  }
}

void SharingController::Update() {
  engine::ui::Input* input = engine::ui::Input::Instance();
  if (input && input->BackKeyDown()) BackDrawing();
}

void SharingController::OnDestroy() {
  if (current == this) current = nullptr;
}

void SharingController::BackDrawing() { Load(QStringLiteral("Drawing")); }

void SharingController::DoneToHome() { Load(QStringLiteral("Main Menu")); }

void SharingController::Load(const QString& scene) {
  if (GameManager* game = GameManager::Instance())
    game->ChangeScene(scene);
  else
    engine::Log::Warning(QStringLiteral("no game manager to load %1").arg(scene));
}

}  // namespace app
