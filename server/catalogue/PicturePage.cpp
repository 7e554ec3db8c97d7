/*
 * Builds one page of the picture list as JSON text straight from a single query. Answer reads the
 * page request, collects the rows in one buffer while picking up the total, and then wraps them
 * with the count and the neighbouring links; AppendMediaUrl writes the file addresses. Column
 * positions follow PictureRecords::Columns and the keys mirror PictureRecords::FromRow, so a
 * change there has to be repeated here.
 */
#include "server/catalogue/PicturePage.h"

#include "server/catalogue/PictureRecords.h"
#include "server/http/JsonText.h"
#include "server/http/Pagination.h"
#include "server/storage/SqlRow.h"

#include <algorithm>

namespace server {

namespace {

// Tests plain ASCII ranges, so the bytes of a non-ASCII UTF-8 character are all escaped.
bool Unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

void PicturePage::AppendMediaUrl(QByteArray& out, const QByteArray& mediaBase, QByteArrayView path) {
  static const char hex[] = "0123456789ABCDEF";
  // Written through a pointer into room for the longest result, then cut to what was written.
  const qsizetype start = out.size();
  // A byte grows to at most three. The extra 3 are the two quotes and the slash before the first
  // segment; later slashes fit in the room of those in `path`.
  out.resize(start + mediaBase.size() + 3 * path.size() + 3);
  char* to = out.data() + start;
  *to++ = '"';
  to = std::copy(mediaBase.cbegin(), mediaBase.cend(), to);
  bool inSegment = false;  // empty segments are left out, as MediaUrl leaves them out
  for (const char c : path) {
    // The slash is written only when a segment's first character arrives, so "/a//b/" becomes
    // "/a/b".
    if (c == '/') {
      inSegment = false;
      continue;
    }
    if (!inSegment) *to++ = '/';
    inSegment = true;
    // The casts below matter where char is signed: byte C3 would otherwise be a negative index
    // into `hex`.
    if (Unreserved(c)) {
      *to++ = c;
    } else {
      *to++ = '%';
      *to++ = hex[static_cast<unsigned char>(c) >> 4];
      *to++ = hex[static_cast<unsigned char>(c) & 15];
    }
  }
  *to++ = '"';
  out.truncate(to - out.constData());
}

ApiResponse PicturePage::Answer(ServerContext& context, const ApiRequest& request, const QString& where,
                                const QVariantList& values, const QString& orderBy) {
  const auto read = Pagination::Read(request);
  if (const auto* error = std::get_if<ApiResponse>(&read)) return *error;
  const PageRequest& page = std::get<PageRequest>(read);
  const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
  // The count rides on every row; a page without rows is either the empty first page or one
  // past the end.
  QVariantList bound = values;
  // The filter stands twice in the statement, first in the count and then in the outer query, so
  // its values are bound twice, ahead of the limit and offset.
  bound += values;
  bound << page.size << page.Offset();
  QByteArray mediaBase;
  // Escaped once for the whole page. The paths need no JSON escaping, as percent-encoding leaves
  // no quote, backslash or control character.
  JsonText::AppendEscaped(mediaBase, (context.publicBase + QStringLiteral("/media")).toUtf8());
  QByteArray body;
  body.reserve(512 + page.size * 450);
  QByteArray results;
  results.reserve(page.size * 450);
  qint64 count = 0;
  int onPage = 0;
  QByteArray outline;
  // Keys in the order QJsonObject sorts them, as PictureRecords::FromRow would give them.
  const bool found = context.db.ForEachRow(
      QStringLiteral("SELECT (SELECT COUNT(*) FROM pictures%2), %1 FROM pictures%2 ORDER BY %3 LIMIT ? OFFSET ?")
          .arg(PictureRecords::Columns(), filter, orderBy),
      bound, [&](const SqlRow& row) {
        // The count takes column 0, which shifts the picture columns by one: 1 id, 2 is_new, 3
        // preview, 4 outline, 5 region.
        count = row.Int(0);
        if (onPage++ > 0) results += ',';
        outline.clear();
        AppendMediaUrl(outline, mediaBase, row.Text(4));
        results += "{\"data\":null,\"file\":";
        results += outline;
        results += ",\"generated\":null,\"id\":";
        results += QByteArray::number(row.Int(1));
        results += ",\"is_new\":";
        results += row.Int(2) != 0 ? "true" : "false";
        results += ",\"outline\":";
        results += outline;
        results += ",\"preview\":";
        AppendMediaUrl(results, mediaBase, row.Text(3));
        results += ",\"region\":";
        AppendMediaUrl(results, mediaBase, row.Text(5));
        results += ",\"zipped\":null}";
      });
  if (!found) return ApiResponse::ServerError();
  // Without rows `count` stays 0, so an empty first page still answers with an empty list.
  if (onPage == 0 && page.page > 1) return Pagination::InvalidPage();

  auto link = [&](qint64 number) {
    return JsonText::Quoted(Pagination::Link(request, context.publicBase, number).toUtf8());
  };
  body += "{\"count\":";
  body += QByteArray::number(count);
  body += ",\"next\":";
  // With 45 matches and 20 a page, offset 20 has a next page (40 < 45) and offset 40 has none (60
  // is not below 45).
  body += page.Offset() + page.size < count ? link(page.page + 1) : QByteArray("null");
  body += ",\"previous\":";
  body += page.page > 1 ? link(page.page - 1) : QByteArray("null");
  body += ",\"results\":[";
  body += results;
  body += "]}";
  ApiResponse response;
  response.contentType = "application/json";
  response.body = std::move(body);
  return response;
}

}  // namespace server
