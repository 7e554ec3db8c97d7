/*
 * Stores only a row count and answers each row with its own index, telling views about changes
 * through the usual model signals.
 */
#include "engine/ui/RecyclingModel.h"

#include <algorithm>

namespace engine::ui {

RecyclingModel::RecyclingModel(QObject* parent) : QAbstractListModel(parent) {}

void RecyclingModel::Reset(int rows) {
  beginResetModel();
  count = std::max(0, rows);
  endResetModel();
  emit countChanged();
}

void RecyclingModel::Extend(int rows) {
  rows = std::max(0, rows);
  // An unchanged count must stop here, since an empty range is not valid for the insert and remove
  // calls below.
  if (rows == count) return;
  if (rows > count) {
    // Both ends are inclusive: growing from 5 to 8 rows inserts rows 5 to 7.
    beginInsertRows({}, count, rows - 1);
    count = rows;
    endInsertRows();
  } else {
    // Shrinking from 8 to 5 removes rows 5 to 7.
    beginRemoveRows({}, rows, count - 1);
    count = rows;
    endRemoveRows();
  }
  emit countChanged();
}

int RecyclingModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, meaning a row, has no children.
  return parent.isValid() ? 0 : count;
}

QVariant RecyclingModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count || role != Qt::UserRole) return {};
  return index.row();
}

QHash<int, QByteArray> RecyclingModel::roleNames() const {
  return {{Qt::UserRole, "cellIndex"}};
}

}  // namespace engine::ui
