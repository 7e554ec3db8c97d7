#include "engine/ui/ScrollCellBase.h"

#include <QMetaObject>

namespace engine::ui {
namespace {

void Deliver(QObject* root, const char* signature, const char* method, int index, bool withIndex) {
  // Every object under the cell, the cell's components first in creation order.
  const auto objects = root->findChildren<QObject*>();
  for (QObject* o : objects) {
    if (o->metaObject()->indexOfMethod(signature) < 0) continue;
    if (withIndex)
      QMetaObject::invokeMethod(o, method, Q_ARG(int, index));
    else
      QMetaObject::invokeMethod(o, method);
  }
}

}  // namespace

ScrollCellBase::ScrollCellBase(QQuickItem* parent) : QQuickItem(parent) {}

ScrollCellBase::~ScrollCellBase() {
  // A view drops its cells instead of pooling them when its model resets; the objects inside
  // still hear that their row is gone (the QML side is being torn down and is not told).
  if (boundIndex >= 0) Deliver(this, "ScrollCellReturn()", "ScrollCellReturn", 0, false);
}

void ScrollCellBase::SetCellIndex(int index) {
  if (index == cellIndex) return;
  cellIndex = index;
  emit cellIndexChanged();
  // A pooled cell gets its new row before it is reused; it is bound when reused.
  if (completed && !isPooled) Bind();
}

void ScrollCellBase::componentComplete() {
  QQuickItem::componentComplete();
  completed = true;
  Bind();
}

void ScrollCellBase::pool() {
  if (isPooled) return;
  isPooled = true;
  boundIndex = -1;
  emit pooledChanged();
  Deliver(this, "ScrollCellReturn()", "ScrollCellReturn", 0, false);
  emit returned();
}

void ScrollCellBase::reuse() {
  if (!isPooled) return;
  isPooled = false;
  emit pooledChanged();
  Bind();
}

void ScrollCellBase::Bind() {
  if (cellIndex < 0 || cellIndex == boundIndex) return;
  boundIndex = cellIndex;
  Deliver(this, "ScrollCellIndex(int)", "ScrollCellIndex", cellIndex, true);
  emit bound(cellIndex);
}

}  // namespace engine::ui
