#pragma once

#include "app/coloring/EraserStroke.h"
#include "app/coloring/LayerSnapshot.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/RegionIndex.h"
#include "app/coloring/UndoHistory.h"
#include "app/core/ColoringPageConfig.h"
#include "app/core/VornMutex.h"
#include "engine/core/Component.h"
#include "engine/gfx/Color32.h"

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace app {


// The drawing canvas of the "Drawing" scene: the page's colour layer under its line art, the
// brushes that paint it, the undo history and the save routine that hands the artwork to the
// store. Touch points are in canvas space: measured from the canvas centre, y upwards, one unit
// per pixel of the page's region map (2048 × 2048 for every catalogue page).
// When created with a GameManager present it takes `GameManager.choosenPage` and logs
// "image_started".
class DrawingCanvas : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::LineConfig* lineConfig READ GetLineConfig WRITE SetLineConfig NOTIFY lineConfigChanged)
  Q_PROPERTY(app::VornMutex* gradientGuard MEMBER gradientGuard)
  Q_PROPERTY(int historySize READ HistorySize WRITE SetHistorySize)
  Q_PROPERTY(bool canUndo READ CanUndo NOTIFY historyChanged)
  Q_PROPERTY(bool canRedo READ CanRedo NOTIFY historyChanged)
  Q_PROPERTY(QSize canvasSize READ CanvasSize NOTIFY pageChanged)

 public:
  enum class StartImage { Keep, ReplaceWithWhite };
  static constexpr int TextureTileSize = 150;

  explicit DrawingCanvas(QObject* parent = nullptr);
  ~DrawingCanvas() override;

  // Shows `page`; fills look up region colours in its region texture.
  void SetActivePage(const ColoringPageConfig& page);
  const ColoringPageConfig& Page() const { return page; }
  QSize CanvasSize() const { return layer.size(); }

  // Returns the colour layer to the page's start image; with ReplaceWithWhite the start image
  // itself becomes a transparent white layer first (for the chosen page of GameManager too, so
  // the page reopens white). The undo history starts afresh.
  void ClearCanvas(StartImage start);
  Q_INVOKABLE void ClearCanvas(bool replaceStartImage) {
    ClearCanvas(replaceStartImage ? StartImage::ReplaceWithWhite : StartImage::Keep);
  }

  Q_INVOKABLE void Undo();
  Q_INVOKABLE void Redo();
  bool CanUndo() const { return history.CanUndo(); }
  bool CanRedo() const { return history.CanRedo(); }
  int HistorySize() const { return history.Size(); }
  void SetHistorySize(int size) { history.SetSize(size); }
  const UndoHistory& History() const { return history; }

  // Waits for the end of the frame, hands the colour layer, the icon, the line art and the
  // region map to the artwork store, keeps the returned id as the page's unique id (also in
  // GameManager's chosen page, so the page reopened from the sharing scene saves over the same
  // artwork), then waits 0.2 seconds.
  engine::Routine SaveArtwork();
  Q_INVOKABLE void StartSaveArtwork();
  // Keeps the undo history for the page's return from the sharing scene ("Keep colouring"):
  // the next page shown, when it is this artwork starting from this very layer, takes it back.
  // Any other page drops it.
  void KeepHistoryForReturn();
  // Saves at once when the layer changed since the page opened or was last saved; called when
  // the app quits or is put away.
  void SaveIfChanged();

  // The colour layer (top row first) and the line art.
  const QImage& ColorLayer() const { return layer; }
  const engine::Texture& OutlineTexture() const { return page.OutlineTexture; }
  engine::Texture ColorLayerTexture() const;

  LineConfig* GetLineConfig() const { return lineConfig; }
  void SetLineConfig(LineConfig* config);
  Q_INVOKABLE void SetCurrentBrush(const QString& brush);

  // Pointer input in canvas space. A tap fill happens on press; swipe fills and the eraser
  // follow the finger until release, and each such stroke is one undo step.
  Q_INVOKABLE void PointerDown(QPointF point);
  Q_INVOKABLE void PointerMove(QPointF point);
  Q_INVOKABLE void PointerUp(QPointF point);

  // The magnifier's loupe: `size` × `size` pixels showing the page around `point` enlarged
  // `zoom` times. `MagnifierPoint` is where the finger holds the magnifier, if it does.
  QImage Loupe(QPointF point, int size, double zoom) const;
  std::optional<QPointF> MagnifierPoint() const { return magnifierPoint; }

  // The layer pixel of a canvas-space point (rows from the top), or none off the canvas.
  std::optional<QPoint> LayerPixel(QPointF point) const;
  // The same point in layer coordinates, not rounded and not limited to the canvas.
  QPointF LayerPoint(QPointF point) const;

 signals:
  void lineConfigChanged();
  void historyChanged();
  void pageChanged();
  // `rect` of the colour layer changed (layer pixels).
  void layerChanged(QRect rect);
  void magnifierChanged();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Paint { Solid, Gradient, Texture };
  // The fill decision of every fill brush, for the region under `point`; false when the point
  // is off the canvas or over no region.
  bool FillAt(QPointF point, Paint paint, SnapshotCommand& command);
  void FillAlong(QPointF from, QPointF to, Paint paint);
  void Changed(QRect rect);
  void Commit(SnapshotCommand command);
  void SaveNow();
  // The layer to paint into: a copy a save is still making of it is waited for first.
  QImage& WritableLayer();
  void SettleSnapshot();
  static bool IsClear(const QImage& image);
  void ForgetClearStartImage();
  void ForgetFills();
  // The layer as the page starts: its start image, or transparent white without one.
  QImage StartLayer() const;

  ColoringPageConfig page;
  QImage regionMap;  // the page's region texture in the layer packing, shared with it
  RegionIndex index;
  QImage startImage;  // null when the page starts transparent white
  QImage layer;
  UndoHistory history;
  // Declared first: the canvas uses its own line settings until the scene gives it others.
  LineConfig ownLineConfig;
  QPointer<LineConfig> lineConfig;
  QPointer<VornMutex> gradientGuard;

  // The stroke in progress.
  std::optional<EraserStroke> eraser;
  std::optional<SnapshotCommand> swipe;
  std::unordered_set<int> swipeRegions;
  QPointF lastPoint;
  std::optional<QPointF> magnifierPoint;
  // The layer changed since the page opened or was last saved.
  bool unsaved = false;
  // The copy of the layer the last save is making, while it may still be reading the layer.
  // Held by the save alone, so that the copy's 16 MB go as soon as it is written.
  std::weak_ptr<LayerSnapshot> snapshot;
};

}  // namespace app
