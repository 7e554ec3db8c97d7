#include "app/coloring/DrawingCanvas.h"

#include "app/artworks/ScreenToTex.h"
#include "app/artworks/VornImagesManager.h"
#include "app/coloring/CanvasPixels.h"
#include "app/coloring/RegionPainter.h"
#include "app/coloring/TapToColorManager.h"
#include "app/core/AnalyticsManager.h"
#include "app/core/GameManager.h"
#include "app/core/VornMutex.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <QGuiApplication>

#include <cmath>

namespace app {

namespace {

// The history of the artwork that went to the sharing scene, and the layer it ends in.
struct KeptHistory {
  QString uniqueId;
  QImage layer;
  UndoHistory history;
};

std::optional<KeptHistory>& Kept() {
  static std::optional<KeptHistory> kept;
  return kept;
}

}  // namespace

DrawingCanvas::DrawingCanvas(QObject* parent) : Component(parent), lineConfig(&ownLineConfig) {}

DrawingCanvas::~DrawingCanvas() { SettleSnapshot(); }

void DrawingCanvas::Awake() {
  if (TapToColorManager* memory = TapToColorManager::instance()) memory->SetLineConfig(lineConfig);
  QPointer<DrawingCanvas> self(this);
  ScreenToTex::SetCamera([self]() -> ScreenToTex::View {
    if (!self) return {};
    return {self->layer, self->page.OutlineTexture.Image()};
  });
  if (GameManager* game = GameManager::Instance()) {
    SetActivePage(game->choosenPage);
    AnalyticsManager::LogEvent(AnalyticsManager::ImageStartedEvent);
  }
  // Closing the window, or a phone putting the app away where it may be ended unseen, must not
  // cost the colouring done since the last save.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QCoreApplication::aboutToQuit, this, &DrawingCanvas::SaveIfChanged);
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) SaveIfChanged();
    });
  }
}

void DrawingCanvas::OnDestroy() { ScreenToTex::SetCamera({}); }

void DrawingCanvas::SetLineConfig(LineConfig* config) {
  lineConfig = config ? config : &ownLineConfig;
  if (TapToColorManager* memory = TapToColorManager::instance()) memory->SetLineConfig(lineConfig);
  emit lineConfigChanged();
}

void DrawingCanvas::SetCurrentBrush(const QString& brush) { lineConfig->SetCurrentBrush(brush); }

void DrawingCanvas::SetActivePage(const ColoringPageConfig& newPage) {
  page = newPage;
  // The region colours are read from the map itself: GameManager's region colours are the same
  // pixels, and a copy of them would be 16 MB more.
  regionMap = CanvasPixels::ToLayerFormat(page.RegionTexture.Image());
  index = RegionIndex::FromImage(regionMap);
  if (regionMap.isNull()) engine::Log::Warning(QStringLiteral("The page to colour has no region map; nothing can be filled"));

  startImage = QImage();
  if (page.HasStartImage()) {
    startImage = CanvasPixels::ToLayerFormat(page.StartImageTexture.Image());
    if (startImage.size() != regionMap.size() && !regionMap.isNull())
      startImage = startImage.scaled(regionMap.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (IsClear(startImage)) ForgetClearStartImage();
  }
  SettleSnapshot();
  layer = StartLayer();
  history.Clear();
  if (std::optional<KeptHistory>& kept = Kept()) {
    if (kept->uniqueId == page.UniqueId && kept->layer == layer) history = std::move(kept->history);
    kept.reset();
  }
  ForgetFills();
  eraser.reset();
  swipe.reset();
  emit pageChanged();
  emit historyChanged();
  Changed(layer.rect());
  unsaved = false;
}

void DrawingCanvas::ClearCanvas(StartImage start) {
  if (start == StartImage::ReplaceWithWhite) {
    page.StartImageTexture = GameManager::GetNewWhiteTexture(layer.width(), layer.height());
    startImage = CanvasPixels::ToLayerFormat(page.StartImageTexture.Image());
    if (GameManager* game = GameManager::Instance(); game && game->choosenPage.UniqueId == page.UniqueId)
      game->choosenPage.StartImageTexture = page.StartImageTexture;
  }
  SettleSnapshot();
  layer = StartLayer();
  history.Clear();
  ForgetFills();
  emit historyChanged();
  Changed(layer.rect());
}

bool DrawingCanvas::IsClear(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    if (CanvasPixels::RunLength(CanvasPixels::Row(image, y), image.width(), CanvasPixels::Clear) != image.width())
      return false;
  return true;
}

void DrawingCanvas::ForgetFills() {
  // What was filled on another page, or before a reset, says nothing about this one.
  if (TapToColorManager* memory = TapToColorManager::instance()) memory->Forget();
}

void DrawingCanvas::ForgetClearStartImage() {
  // A fresh page starts from transparent white everywhere: that is remade when needed rather than
  // kept as 16 MB of one colour, here and in GameManager's chosen page (which then reads as the
  // fresh page it is, and is given a white layer again if it is opened again).
  startImage = QImage();
  page.StartImageTexture = {};
  if (GameManager* game = GameManager::Instance(); game && game->choosenPage.UniqueId == page.UniqueId)
    game->choosenPage.StartImageTexture = {};
}

QImage DrawingCanvas::StartLayer() const {
  if (!startImage.isNull()) return startImage.copy();
  return CanvasPixels::NewLayer(regionMap.width(), regionMap.height());
}

void DrawingCanvas::Undo() {
  const QRect changed = history.Undo(WritableLayer());
  if (changed.isNull()) return;
  emit historyChanged();
  Changed(changed);
}

void DrawingCanvas::Redo() {
  const QRect changed = history.Redo(WritableLayer());
  if (changed.isNull()) return;
  emit historyChanged();
  Changed(changed);
}

void DrawingCanvas::Changed(QRect rect) {
  if (rect.isEmpty()) return;
  unsaved = true;
  emit layerChanged(rect);
}

void DrawingCanvas::Commit(SnapshotCommand command) {
  if (command.IsEmpty()) return;
  history.Add(std::move(command));
  emit historyChanged();
}

engine::Texture DrawingCanvas::ColorLayerTexture() const {
  return engine::Texture(layer, engine::FilterMode::Point);
}

QPointF DrawingCanvas::LayerPoint(QPointF point) const {
  return {point.x() + layer.width() / 2.0, layer.height() / 2.0 - point.y()};
}

std::optional<QPoint> DrawingCanvas::LayerPixel(QPointF point) const {
  const int width = layer.width();
  const int height = layer.height();
  const int x = int(std::floor(point.x() + width / 2));
  const int yUp = int(std::floor(point.y() + height / 2));
  if (x < 0 || yUp < 0 || x >= width || yUp >= height) return std::nullopt;
  return QPoint(x, height - 1 - yUp);
}

bool DrawingCanvas::FillAt(QPointF point, Paint paint, SnapshotCommand& command) {
  const std::optional<QPoint> pixel = LayerPixel(point);
  if (!pixel || index.IsEmpty()) return false;
  if (pixel->x() >= regionMap.width() || pixel->y() >= regionMap.height()) return false;
  const uint32_t colour = CanvasPixels::Row(regionMap, pixel->y())[pixel->x()];
  // Pure white in a region map is paper that belongs to no area (the padding around an imported picture that is
  // not square): it stays white.
  if (colour == CanvasPixels::White) return false;
  const int region = index.Find(colour);
  if (region < 0) return false;
  if (swipe) {
    // A swipe decides each region once: the finger passing over a region many times in one
    // stroke must not flip it between paint and white.
    if (!swipeRegions.insert(region).second) return false;
  }
  TapToColorManager* memory = TapToColorManager::instance();
  const bool white = memory && memory->ShouldPaintWhite(colour, [this, colour](QPoint at, uint32_t value) {
    return at.x() < layer.width() && at.y() < layer.height() && CanvasPixels::Row(regionMap, at.y())[at.x()] == colour &&
           CanvasPixels::Row(layer, at.y())[at.x()] == value;
  });
  QRect changed;
  switch (paint) {
    case Paint::Solid:
      changed = RegionPainter::FillSolid(WritableLayer(), index, region,
                                         white ? CanvasPixels::White : CanvasPixels::FromColor(lineConfig->CurrentColor()),
                                         &command);
      break;
    case Paint::Gradient: {
      const GradientExtent extent = RegionPainter::FindGradientExtent(index, region, pixel->x());
      changed = white ? RegionPainter::FillColumns(WritableLayer(), index, region, extent, CanvasPixels::White, &command)
                      : RegionPainter::FillGradient(WritableLayer(), index, region, extent, lineConfig->CurrentGradient(), &command);
      break;
    }
    case Paint::Texture: {
      const QImage tile = white || lineConfig->CurrentTexture().isNull()
                              ? CanvasPixels::NewLayer(TextureTileSize, TextureTileSize)
                              : lineConfig->CurrentTexture();
      changed = RegionPainter::FillTexture(WritableLayer(), index, region, tile, *pixel, &command);
      break;
    }
  }
  if (memory && !white) memory->Painted(colour, *pixel, CanvasPixels::Row(layer, pixel->y())[pixel->x()]);
  Changed(changed);
  return true;
}

void DrawingCanvas::FillAlong(QPointF from, QPointF to, Paint paint) {
  const QPointF delta = to - from;
  const int steps = std::max(1, int(std::ceil(std::max(std::abs(delta.x()), std::abs(delta.y())))));
  for (int i = 1; i <= steps; ++i) FillAt(from + delta * (double(i) / steps), paint, *swipe);
}

void DrawingCanvas::PointerDown(QPointF point) {
  const QString brush = lineConfig->CurrentBrush();
  lastPoint = point;
  if (brush == LineConfig::ColoringFill || brush == LineConfig::GradientFill || brush == LineConfig::TextureFill) {
    if (brush == LineConfig::GradientFill && gradientGuard) {
      if (gradientGuard->IsLocked()) return;  // a touch inside the cool-down is dropped
      gradientGuard->Lock();
    }
    SnapshotCommand command;
    const Paint paint = brush == LineConfig::ColoringFill   ? Paint::Solid
                        : brush == LineConfig::GradientFill ? Paint::Gradient
                                                            : Paint::Texture;
    FillAt(point, paint, command);
    Commit(std::move(command));
  } else if (brush == LineConfig::SwipeFillSolidColor || brush == LineConfig::SwipeFillGradient) {
    swipe.emplace();
    swipeRegions.clear();
    FillAt(point, brush == LineConfig::SwipeFillSolidColor ? Paint::Solid : Paint::Gradient, *swipe);
  } else if (brush == LineConfig::EraserTool) {
    eraser.emplace(layer.height(), lineConfig->EraserRadius());
    Changed(eraser->MoveTo(WritableLayer(), LayerPoint(point)));
  } else if (brush.contains(LineConfig::Magnifier)) {
    magnifierPoint = point;
    emit magnifierChanged();
  }
}

void DrawingCanvas::PointerMove(QPointF point) {
  const QString brush = lineConfig->CurrentBrush();
  if (swipe) {
    FillAlong(lastPoint, point, brush == LineConfig::SwipeFillGradient ? Paint::Gradient : Paint::Solid);
  } else if (eraser) {
    Changed(eraser->MoveTo(WritableLayer(), LayerPoint(point)));
  } else if (magnifierPoint) {
    magnifierPoint = point;
    emit magnifierChanged();
  }
  lastPoint = point;
}

void DrawingCanvas::PointerUp(QPointF point) {
  PointerMove(point);
  if (swipe) {
    Commit(std::move(*swipe));
    swipe.reset();
    swipeRegions.clear();
  }
  if (eraser) {
    Commit(eraser->Finish());
    eraser.reset();
  }
  if (magnifierPoint) {
    magnifierPoint.reset();
    emit magnifierChanged();
  }
}

QImage DrawingCanvas::Loupe(QPointF point, int size, double zoom) const {
  if (size <= 0 || zoom <= 0 || layer.isNull()) return {};
  const double span = size / zoom;
  const QPointF centre = LayerPoint(point);
  const QRect source(int(std::floor(centre.x() - span / 2)), int(std::floor(centre.y() - span / 2)),
                     std::max(1, int(std::lround(span))), std::max(1, int(std::lround(span))));
  // Outside the canvas the loupe shows white, as the page's margin does.
  const QImage lines = page.OutlineTexture.Image();
  QImage lineCrop;
  if (!lines.isNull()) {
    const double sx = double(lines.width()) / layer.width();
    const double sy = double(lines.height()) / layer.height();
    lineCrop = lines.copy(QRect(int(source.x() * sx), int(source.y() * sy), std::max(1, int(source.width() * sx)),
                                std::max(1, int(source.height() * sy))));
  }
  return ScreenToTex::Compose({layer.copy(source), lineCrop}, size);
}

engine::Routine DrawingCanvas::SaveArtwork() {
  // Another component's routine may run this one as its child (leaving the screen saves first),
  // so the canvas can be gone when the frame ends.
  QPointer<DrawingCanvas> self(this);
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  SaveNow();
  co_await engine::Seconds{0.2};
}

void DrawingCanvas::SaveIfChanged() {
  if (unsaved && !layer.isNull()) SaveNow();
}

void DrawingCanvas::SaveNow() {
  VornImagesManager* store = VornImagesManager::Instance();
  if (!store) {
    engine::Log::Error(QStringLiteral("The artwork was not saved: there is no artwork store"));
    return;
  }
  // The layer is copied for the save on a thread of its own, and the icon is composed from that
  // copy by the store's writer thread, so the frame that saves does no pixel work and the next
  // stroke writes a layer nobody else holds.
  SettleSnapshot();
  const std::shared_ptr<LayerSnapshot> copy = LayerSnapshot::Start(layer);
  snapshot = copy;
  auto colours = [copy] { return copy->Image(); };
  VornImagesManager::ImageSource icon = ScreenToTex::DeferredCurrentScreen(colours);
  if (!icon) icon = [] { return QImage(); };
  const QString previous = page.UniqueId;
  page.UniqueId = store->SaveThisImageAndReturnName(colours, page.RegionTexture, page.OutlineTexture, std::move(icon),
                                                    page.name, page.UniqueId);
  if (GameManager* game = GameManager::Instance(); game && game->choosenPage.UniqueId == previous)
    game->choosenPage.UniqueId = page.UniqueId;
  unsaved = false;
}

QImage& DrawingCanvas::WritableLayer() {
  SettleSnapshot();
  return layer;
}

void DrawingCanvas::SettleSnapshot() {
  // A copy nobody holds any more is done: its last owner waited for it.
  if (const std::shared_ptr<LayerSnapshot> copy = snapshot.lock()) copy->Settle();
  snapshot.reset();
}

void DrawingCanvas::StartSaveArtwork() { StartRoutine(SaveArtwork()); }

void DrawingCanvas::KeepHistoryForReturn() {
  SettleSnapshot();
  Kept() = KeptHistory{page.UniqueId, layer, std::move(history)};
  // Leaving for any scene but the sharing one closes the page: its steps go with it.
  static QMetaObject::Connection leaving;
  if (engine::SceneManager* scenes = engine::SceneManager::Instance(); scenes && !leaving) {
    leaving = connect(scenes, &engine::SceneManager::activeSceneChanged, scenes, [](const QString& name) {
      if (name != QLatin1String("Sharing") && name != QLatin1String("Drawing")) Kept().reset();
    });
  }
  history.Clear();
  emit historyChanged();
}

}  // namespace app
