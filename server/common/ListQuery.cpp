/*
 * Turns query keys into filters and an ordering, and runs a list as two queries: a count, then one
 * page of rows. Callers fill a Page, narrow it with Where, may put one row first, and hand it to
 * Run with a function that makes a record of a row.
 */
#include "server/common/ListQuery.h"

#include "server/http/Pagination.h"

#include <QJsonArray>

namespace server {

std::optional<qint64> ListQuery::IntFilter(const ApiRequest& request, const QString& key, FieldErrors& errors) {
  if (!request.HasQuery(key)) return std::nullopt;
  const QString text = request.QueryValue(key).trimmed();
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  // No value is returned here as for an absent filter; just the entry in `errors` tells them
  // apart, so callers check it before running the list.
  if (!ok) {
    errors.Add(key, QStringLiteral("A valid integer is required."));
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ListQuery::FlagFilter(const ApiRequest& request, const QString& key, FieldErrors& errors) {
  if (!request.HasQuery(key)) return std::nullopt;
  const QString text = request.QueryValue(key).trimmed().toLower();
  if (text.isEmpty()) return std::nullopt;
  if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  errors.Add(key, QStringLiteral("Must be true or false."));
  return std::nullopt;
}

QString ListQuery::Ordering(const ApiRequest& request, const Orderings& known, const QString& fallback,
                            FieldErrors& errors) {
  // The app ends some addresses with "ordering=category__position " and trims the address;
  // a client that does not trim still means the same ordering.
  const QString name = request.QueryValue(QStringLiteral("ordering")).trimmed();
  if (name.isEmpty()) return fallback;
  QStringList names;
  for (const auto& [known_name, sql] : known) {
    if (known_name == name) return sql;
    names.append(known_name);
  }
  errors.Add(QStringLiteral("ordering"), QStringLiteral("Unknown ordering \"%1\"; use one of %2.").arg(name, names.join(QStringLiteral(", "))));
  // The fallback keeps the result usable as SQL while the caller goes on collecting errors.
  return fallback;
}

// The first call writes WHERE and later ones AND, so a fromWhere used with it must not bring a
// WHERE of its own.
void ListQuery::Page::Where(const QString& condition, const QVariant& value) {
  fromWhere += (filtered ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition;
  filtered = true;
  values.append(value);
}

// Matching rows sort as 0 and the others as 1, ahead of the existing order. Set orderBy before
// calling this, or the text ends in a comma.
void ListQuery::Page::PutFirst(const QString& idColumn, qint64 id) {
  orderBy = QStringLiteral("CASE WHEN %1 = ? THEN 0 ELSE 1 END, ").arg(idColumn) + orderBy;
  orderValues.append(id);
}

ApiResponse ListQuery::Run(ServerContext& context, const ApiRequest& request, const Page& page,
                           const std::function<QJsonObject(const QSqlQuery&)>& record) {
  const auto asked = Pagination::Read(request, page.defaultSize);
  if (const auto* error = std::get_if<ApiResponse>(&asked)) return *error;
  const PageRequest& pageRequest = std::get<PageRequest>(asked);
  // The count has no ORDER BY, so it binds the filter values alone.
  const auto count = context.db.Scalar(QStringLiteral("SELECT COUNT(*) ") + page.fromWhere, page.values);
  if (!count) return ApiResponse::ServerError();
  if (auto invalid = Pagination::CheckRange(pageRequest, count->toLongLong())) return *invalid;
  QVariantList values = page.values;
  // Values are bound by position and must follow the placeholders in the text: filters, ordering,
  // LIMIT, OFFSET.
  values << page.orderValues << pageRequest.size << pageRequest.Offset();
  auto rows = context.db.Run(QStringLiteral("SELECT %1 %2 ORDER BY %3 LIMIT ? OFFSET ?")
                                 .arg(page.select, page.fromWhere, page.orderBy),
                             values);
  if (!rows) return ApiResponse::ServerError();
  QJsonArray results;
  while (rows->next()) results.append(record(*rows));
  return ApiResponse::Json(Pagination::Envelope(request, context.publicBase, pageRequest, count->toLongLong(), results));
}

}  // namespace server
