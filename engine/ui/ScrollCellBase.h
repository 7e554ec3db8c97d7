#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace engine::ui {

// The root of a recycling list's cell (QML type `ScrollCell`). When the view binds the cell to a
// row, every object inside it with a `ScrollCellIndex(int)` method gets the row; when the view
// takes the cell back into its pool, or drops a bound cell (a reset of the list), they get
// `ScrollCellReturn()`.
class ScrollCellBase : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int cellIndex READ CellIndex WRITE SetCellIndex NOTIFY cellIndexChanged)
  Q_PROPERTY(bool pooled READ IsPooled NOTIFY pooledChanged)

 public:
  explicit ScrollCellBase(QQuickItem* parent = nullptr);
  ~ScrollCellBase() override;

  int CellIndex() const { return cellIndex; }
  void SetCellIndex(int index);
  bool IsPooled() const { return isPooled; }

  // Called from the view's attached pooled/reused signals (see ScrollCell.qml).
  Q_INVOKABLE void pool();
  Q_INVOKABLE void reuse();

 signals:
  void cellIndexChanged();
  void pooledChanged();
  void bound(int index);
  void returned();

 protected:
  void componentComplete() override;

 private:
  void Bind();

  int cellIndex = -1;
  int boundIndex = -1;
  bool isPooled = false;
  bool completed = false;
};

}  // namespace engine::ui
