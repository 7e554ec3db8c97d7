#pragma once

#include "server/ServerContext.h"
#include "server/http/ApiRequest.h"
#include "server/http/ApiResponse.h"
#include "server/http/FieldErrors.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace server {

// The query keys the community lists share (integer filters, true/false filters, a named
// ordering) and one page of rows in the list envelope. Orderings are looked up in a table of
// names, so no query text ever reaches the SQL.
class ListQuery {
 public:
  using Orderings = QList<QPair<QString, QString>>;  // query name, ORDER BY text

  // An absent key, or one sent with an empty value (the app sends "&user_id=" for an empty
  // text), means no filter; anything but a whole number is recorded in `errors`.
  static std::optional<qint64> IntFilter(const ApiRequest& request, const QString& key, FieldErrors& errors);
  static std::optional<bool> FlagFilter(const ApiRequest& request, const QString& key, FieldErrors& errors);
  // The ORDER BY text of the request's `ordering` (trimmed), `fallback` when it is absent or
  // empty; an unknown name is recorded in `errors`.
  static QString Ordering(const ApiRequest& request, const Orderings& known, const QString& fallback,
                          FieldErrors& errors);

  struct Page {
    QString select;          // columns, read by `record`
    QString fromWhere;       // "FROM ... [WHERE ...]" with ? placeholders
    QVariantList values;     // for fromWhere
    QString orderBy;         // may hold ? placeholders too
    QVariantList orderValues;
    int defaultSize = 20;

    // Narrows fromWhere by `condition`, which holds one ? for `value`; conditions add up with AND.
    void Where(const QString& condition, const QVariant& value);
    // Lists the row whose `idColumn` is `id` first, ahead of the order already set, so a picture
    // the user tapped leads the first page when it is among the matches and is never listed twice.
    void PutFirst(const QString& idColumn, qint64 id);

   private:
    bool filtered = false;  // fromWhere has its WHERE already
  };
  static ApiResponse Run(ServerContext& context, const ApiRequest& request, const Page& page,
                         const std::function<QJsonObject(const QSqlQuery&)>& record);
};

}  // namespace server
