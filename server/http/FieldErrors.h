#pragma once

#include "server/http/ApiResponse.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace server {

// Validation problems collected while reading a request, answered as one 400 body that keeps a
// list per field (for example `email`) plus a readable `error` text made from the first problem.
class FieldErrors {
 public:
  void Add(const QString& field, const QString& message);
  // A problem with the request as a whole, reported under `non_field_errors`.
  void AddGeneral(const QString& message) { Add(QStringLiteral("non_field_errors"), message); }
  bool Empty() const { return entries.isEmpty(); }
  bool Has(const QString& field) const;
  // With errorText set, `error` carries that text instead of the first problem.
  ApiResponse ToResponse(const QString& errorText = {}) const;

 private:
  QList<QPair<QString, QStringList>> entries;
};

}  // namespace server
