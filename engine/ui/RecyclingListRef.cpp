/*
 * Controls a recycling list by changing the row count of the model attached to its view, and hands
 * scroll positions and scroll events to a temporary ScrollRef on the same view. The model is
 * looked up from the view each time, so several facades on one view share it.
 */
#include "engine/ui/RecyclingListRef.h"

#include <QMetaObject>

#include "engine/ui/RecyclingModel.h"
#include "engine/ui/ScrollRef.h"

namespace engine::ui {

RecyclingListRef::RecyclingListRef(QObject* view) : ItemRef(view, "RecyclingListRef", {"model", "reuseItems", "contentY"}) {
  if (!object) return;
  // A model of another type also fails this test and is replaced.
  if (!Model()) {
    // The view is the parent, so the model outlives this facade and dies with the view.
    auto* model = new RecyclingModel(object);
    Set("model", QVariant::fromValue<QObject*>(model));
  }
}

RecyclingModel* RecyclingListRef::Model() const {
  return qobject_cast<RecyclingModel*>(Get("model").value<QObject*>());
}

void RecyclingListRef::Reset(int rows) const {
  RecyclingModel* model = Model();
  if (!model) return;
  // The rows change first, so that the jump to the beginning applies to the new content.
  model->Reset(rows);
  QMetaObject::invokeMethod(object, "positionViewAtBeginning");
}

void RecyclingListRef::Extend(int rows) const {
  if (RecyclingModel* model = Model()) model->Extend(rows);
}

void RecyclingListRef::Clear() const {
  // Goes through the full reset, so the view is also sent back to its beginning.
  Reset(0);
}

int RecyclingListRef::Count() const {
  RecyclingModel* model = Model();
  return model ? model->Count() : 0;
}

QPointF RecyclingListRef::NormalizedPosition() const {
  return ScrollRef(object).NormalizedPosition();
}

void RecyclingListRef::SetVerticalPosition(double value) const {
  ScrollRef(object).SetVerticalPosition(value);
}

void RecyclingListRef::SetHorizontalPosition(double value) const {
  ScrollRef(object).SetHorizontalPosition(value);
}

void RecyclingListRef::OnValueChanged(QObject* context, std::function<void(QPointF)> handler) const {
  ScrollRef(object).OnValueChanged(context, std::move(handler));
}

void RecyclingListRef::ForceLayout() const {
  if (object) QMetaObject::invokeMethod(object, "forceLayout");
}

}  // namespace engine::ui
