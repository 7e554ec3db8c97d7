/*
 * Repaints the visible pictures under the camera item into one opaque image instead of grabbing
 * the window. Capture starts a routine that waits for the effect layers and the end of the frame,
 * collects the layers, renders them and leaves the PNG encoding to the pool. The popup opens and
 * captured is emitted even if there was nothing to capture, and possibly before the encoding is
 * done.
 */
#include "app/sharing/ScreenToTexSharing.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "app/core/VornUIUtilites.h"
#include "app/sharing/EffectLayer.h"
#include "engine/core/Log.h"
#include "engine/ui/ImageItem.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

namespace {

void Collect(QQuickItem* item, double opacity, std::vector<ScreenToTexSharing::Layer>& into) {
  // A hidden or fully transparent item takes its whole subtree out. Opacity multiplies on the way
  // down, so 0.5 inside 0.5 is recorded as 0.25.
  if (!item->isVisible() || item->opacity() <= 0) return;
  opacity *= item->opacity();
  if (auto* image = qobject_cast<engine::ui::ImageItem*>(item)) {
    // A sprite takes precedence; the texture is used only when there is none.
    QImage picture = !image->GetSprite().IsNull() ? image->GetSprite().ToImage() : image->GetTexture().Image();
    if (!picture.isNull())
      into.push_back({std::move(picture), image->mapRectToScene(image->PaintedRect()), opacity, image->Tint()});
  }
  QList<QQuickItem*> children = item->childItems();
  // Must be stable: siblings with equal z stack in child order, and an unstable sort could swap
  // them.
  std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
  for (QQuickItem* child : children) Collect(child, opacity, into);
}

}  // namespace

ScreenToTexSharing::ScreenToTexSharing(QObject* parent) : Component(parent) {}

void ScreenToTexSharing::Awake() { current = this; }

void ScreenToTexSharing::OnDestroy() {
  // Another instance may have registered itself since; that one stays.
  if (current == this) current = nullptr;
}

void ScreenToTexSharing::Capture(QQuickItem* rect) {
  // Ends a capture still waiting, so that two do not both write tmpTex.
  StopRoutine(running);
  running = StartRoutine(GetCurrentScreenFullSize(rect));
}

void ScreenToTexSharing::SetCapturing(bool value) {
  if (value == capturing) return;
  capturing = value;
  emit capturingChanged();
}

bool ScreenToTexSharing::LayersSettled() const {
  // With no camera there is nothing to wait for, and the routine goes on to its warning instead of
  // hanging.
  if (!userCamera) return true;
  const QList<EffectLayer*> layers = userCamera->findChildren<EffectLayer*>();
  return std::all_of(layers.begin(), layers.end(), [](const EffectLayer* layer) { return layer->IsSettled(); });
}

engine::Routine ScreenToTexSharing::GetCurrentScreenFullSize(QQuickItem* rect) {
  SetCapturing(true);
  // Held weakly, since the item may be destroyed during the waits below.
  QPointer<QQuickItem> area(rect);
  co_await engine::Until{[this] { return LayersSettled(); }};
  co_await engine::EndOfFrame{};
  if (area && userCamera) {
    const QRectF sceneRect = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const double ratio = area->window() ? area->window()->effectiveDevicePixelRatio() : 1.0;
    // Scene units become device pixels: a 360 by 360 area at ratio 2.5 is captured as 900 by 900.
    const QSize size(int(std::lround(sceneRect.width() * ratio)), int(std::lround(sceneRect.height() * ratio)));
    // Drawn here and now, as the screen shows the layers this frame: the capture is one picture
    // the size of a part of the screen, made while the preloader is up.
    tmpTex = engine::Texture(Render(Layers(userCamera), sceneRect, size, background));
    // The task holds its own texture object, so a later capture can replace tmpTex meanwhile.
    encoding = QtConcurrent::run([picture = tmpTex] {
      const std::optional<engine::Texture> encoded = engine::Texture::Decode(picture.EncodePng());
      return encoded ? *encoded : engine::Texture();
    });
  } else {
    engine::Log::Warning(QStringLiteral("sharing capture: nothing to capture"));
    tmpTex = {};
    // Cleared so that EncodedTex cannot return an earlier capture.
    encoding = {};
  }
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("EndPanel"), QStringLiteral("Sharing"));
  SetCapturing(false);
  emit captured();
}

engine::Texture ScreenToTexSharing::EncodedTex() const {
  // Asking an unfinished future for its result would block the caller, hence the check.
  return encoding.isValid() && encoding.isFinished() ? encoding.result() : engine::Texture();
}

std::vector<ScreenToTexSharing::Layer> ScreenToTexSharing::Layers(QQuickItem* camera) {
  std::vector<Layer> layers;
  if (camera) Collect(camera, 1.0, layers);
  return layers;
}

QImage ScreenToTexSharing::Render(const std::vector<Layer>& layers, const QRectF& area, QSize size, QColor background) {
  if (size.isEmpty() || area.isEmpty()) return {};
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(background);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Points are translated first, then scaled: for an area starting at x 100, 360 wide and drawn
  // 900 pixels wide, scene x 200 lands on pixel 250.
  painter.scale(size.width() / area.width(), size.height() / area.height());
  painter.translate(-area.topLeft());
  for (const Layer& layer : layers) {
    painter.setOpacity(layer.opacity * layer.tint.alphaF());
    // The tint's alpha is already in the painter's opacity and rgb() leaves it out, so a
    // half-transparent white still takes this short path.
    if (layer.tint.rgb() == QColor(Qt::white).rgb()) {
      painter.drawImage(layer.rect, layer.picture);
      continue;
    }
    // Tinted as the screen tints it: the picture multiplied by the colour, keeping its own alpha.
    QImage tinted = layer.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tinted);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(tinted.rect(), QColor(layer.tint.rgb()));
    // The opaque fill also coloured the transparent pixels; this cuts the result back to the
    // picture's own alpha.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, layer.picture);
    p.end();
    painter.drawImage(layer.rect, tinted);
  }
  painter.end();
  return out.convertToFormat(QImage::Format_RGB888);
}

}  // namespace app
