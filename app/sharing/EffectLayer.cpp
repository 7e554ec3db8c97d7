/*
 * Holds an original picture and at most one current effect, and shows the first through the
 * second. A new original, Use and Drop all lead to Refresh, which shows the original directly or
 * sends it through the effect's filter on the pool. Two counters tell late results from current
 * ones.
 */
#include "app/sharing/EffectLayer.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "app/sharing/ArtworkEffect.h"
#include "engine/core/FrameLoop.h"

namespace app {

EffectLayer::EffectLayer(QQuickItem* parent) : ImageItem(parent) {}

void EffectLayer::SetOriginal(const engine::Texture& picture) {
  ++originals;
  original = picture;
  Refresh();
}

void EffectLayer::MakeOriginal(std::function<QImage()> make) {
  // A later original raises the counter, so a result asked for as number 3 is ignored once
  // originals is 4.
  const quint64 asked = ++originals;
  RunOnPool(std::move(make), [this, asked](QImage picture) {
    if (asked != originals) return;
    original = engine::Texture(picture);
    Refresh();
  });
}

const ArtworkEffect* EffectLayer::Current() const { return current.data(); }

void EffectLayer::Use(ArtworkEffect* effect) {
  if (!effect || effect == current) return;
  current = effect;
  Refresh();
}

void EffectLayer::Drop(ArtworkEffect* effect) {
  if (!effect || effect != current) return;
  current = nullptr;
  Refresh();
}

void EffectLayer::Refresh() {
  // Raised also when the original is shown directly, so a filter still running cannot replace it
  // afterwards.
  const quint64 asked = ++generation;
  if (!current || original.IsNull()) {
    SetTexture(original);
    return;
  }
  // A whole picture through a filter costs more than a frame may: it is worked out on the pool
  // and shown when it is ready, unless something newer was asked for meanwhile.
  RunOnPool([picture = original.Image(), filter = current->MakeFilter()] { return filter(picture); },
            [this, asked](QImage picture) {
              if (asked == generation) SetTexture(engine::Texture(picture));
            });
}

void EffectLayer::RunOnPool(std::function<QImage()> work, std::function<void(QImage)> done) {
  auto* watcher = new QFutureWatcher<QImage>(this);
  if (pending++ == 0) emit settledChanged();
  connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, done = std::move(done)] {
    watcher->deleteLater();
    done(watcher->result());
    // Lowered only after done, which may start a filter run: pending then goes 1, 2, 1 and the
    // layer never looks settled in between.
    if (--pending == 0) emit settledChanged();
    if (engine::FrameLoop* loop = engine::FrameLoop::Current()) loop->RequestFrame();
  });
  watcher->setFuture(QtConcurrent::run(std::move(work)));
}

}  // namespace app
