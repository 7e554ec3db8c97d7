#pragma once

#include "server/ServerContext.h"
#include "server/http/ApiRequest.h"
#include "server/http/ApiResponse.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>

namespace server {

// One page of catalogue pictures as a list answer (the `Pagination` envelope of PictureRecords),
// built often enough to be worth its speed: one prepared query that also counts the matches, and
// the JSON written straight from the rows. The bytes are those QJsonDocument would write.
class PicturePage {
 public:
  // `where` is SQL with ? placeholders for `values`, or empty; `orderBy` one of the known orders.
  static ApiResponse Answer(ServerContext& context, const ApiRequest& request, const QString& where,
                            const QVariantList& values, const QString& orderBy);

 private:
  // The address of a file under the media folder (its UTF-8 path relative to it), percent-encoded
  // as ServerContext::MediaUrl does, appended to `out` as a JSON string after `mediaBase` (the
  // media folder's address, JSON-escaped).
  static void AppendMediaUrl(QByteArray& out, const QByteArray& mediaBase, QByteArrayView path);
};

}  // namespace server
