#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace server {

// One row of a result read in place (Database::ForEachRow): texts as UTF-8, valid until the next row.
class SqlRow {
 public:
  virtual ~SqlRow() = default;
  virtual qint64 Int(int column) const = 0;
  virtual QByteArrayView Text(int column) const = 0;
};

}  // namespace server
