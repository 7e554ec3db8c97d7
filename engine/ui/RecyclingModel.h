#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

namespace engine::ui {

// The model of a recycling list: N rows and nothing else, since each cell fetches its own data by
// index. Extending inserts rows at the end (the view keeps its scroll position); resetting starts over.
class RecyclingModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ Count NOTIFY countChanged)

 public:
  explicit RecyclingModel(QObject* parent = nullptr);

  int Count() const { return count; }
  void Reset(int rows);
  void Extend(int rows);
  void Clear() { Reset(0); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  int count = 0;
};

}  // namespace engine::ui
