/*
 * Serves files from the media folder with caching headers. A request is first reduced to path
 * segments, then to a real path that must lie inside the folder, and only then are the size and
 * time of the file read. Those two values give the validators, which decide between a short 304
 * answer and the whole file. Failures along the way are answered as not found, so a client cannot
 * tell a refused path from a missing one.
 */
#include "server/areas/MediaArea.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace server {

namespace {

// Files are read into memory whole, so this bounds the cost of one answer; a file of exactly 64
// MiB is still served.
constexpr qint64 kMaxServedBytes = 64LL * 1024 * 1024;

// The C locale keeps day and month names English whatever the system language. 'GMT' is literal
// text in the format, so the time must be converted to UTC first.
QByteArray HttpDate(const QDateTime& moment) {
  return QLocale::c().toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}

QByteArray ContentType(const QString& suffix) {
  const QString s = suffix.toLower();
  if (s == QLatin1String("png")) return "image/png";
  if (s == QLatin1String("jpg") || s == QLatin1String("jpeg")) return "image/jpeg";
  if (s == QLatin1String("webp")) return "image/webp";
  if (s == QLatin1String("gif")) return "image/gif";
  if (s == QLatin1String("json")) return "application/json";
  if (s == QLatin1String("mp3")) return "audio/mpeg";
  if (s == QLatin1String("mp4")) return "video/mp4";
  return "application/octet-stream";
}

ApiResponse ServeFile(const ServerContext& context, const ApiRequest& request) {
  if (!request.SegmentsValid()) return ApiResponse::NotFound();
  // Segments after "media"; dot segments and hidden names never name a media file.
  const QStringList parts = request.Segments().mid(1);
  if (parts.isEmpty()) return ApiResponse::NotFound();
  for (const QString& part : parts)
    if (part.startsWith(QLatin1Char('.')) || part.contains(QLatin1Char(':'))) return ApiResponse::NotFound();
  const QFileInfo info(QDir(context.mediaRoot).filePath(parts.join(QLatin1Char('/'))));
  // The real path settles it: a link that points outside the folder is refused too.
  const QString real = info.canonicalFilePath();
  // The canonical path is empty when the file does not exist. The added slash keeps a sibling
  // folder such as "/srv/media2" from matching a root of "/srv/media". For this to work,
  // `mediaRoot` must itself be canonical and have no slash at its end.
  if (real.isEmpty() || !real.startsWith(context.mediaRoot + QLatin1Char('/')) || !QFileInfo(real).isFile())
    return ApiResponse::NotFound();
  const QFileInfo file(real);
  if (file.size() > kMaxServedBytes) return ApiResponse::NotFound();

  const QDateTime modified = file.lastModified();
  // Size and modification time in hex: 255 bytes changed at 4096 ms give "ff-1000", quotes
  // included.
  const QByteArray etag = '"' + QByteArray::number(file.size(), 16) + '-' +
                          QByteArray::number(modified.toMSecsSinceEpoch(), 16) + '"';
  const QByteArray lastModified = HttpDate(modified);
  auto withCaching = [&](ApiResponse response) {
    response.WithHeader("ETag", etag)
        .WithHeader("Last-Modified", lastModified)
        .WithHeader("Cache-Control", "public, max-age=86400");
    return response;
  };

  // If-None-Match takes precedence: when it is present, the date header is not looked at, even if
  // no tag matches.
  const QByteArray ifNoneMatch = request.Header("If-None-Match");
  bool notModified = false;
  if (!ifNoneMatch.isEmpty()) {
    for (const QByteArray& tag : ifNoneMatch.split(','))
      if (tag.trimmed() == etag || tag.trimmed() == "*" || tag.trimmed() == "W/" + etag) notModified = true;
  } else if (const QByteArray header = request.Header("If-Modified-Since"); !header.isEmpty()) {
    QDateTime since = QLocale::c().toDateTime(QString::fromLatin1(header).trimmed(),
                                              QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    // HTTP dates have whole seconds, so the comparison is in seconds.
    if (since.isValid()) {
      // Parsing takes 'GMT' as plain text and yields a local time; this relabels the same clock
      // time as UTC without shifting it. A date that does not parse leaves `notModified` false, so
      // the whole file is sent.
      since.setTimeSpec(Qt::UTC);
      notModified = modified.toSecsSinceEpoch() <= since.toSecsSinceEpoch();
    }
  }
  if (notModified) {
    ApiResponse response;
    response.status = StatusCode::NotModified;
    return withCaching(response);
  }

  QFile input(real);
  if (!input.open(QIODevice::ReadOnly)) return ApiResponse::NotFound();
  ApiResponse response;
  response.contentType = ContentType(file.suffix());
  response.body = input.readAll();
  return withCaching(response);
}

}  // namespace

void MediaArea::RegisterRoutes(Router& router, ServerContext& context) {
  const ServerContext* c = &context;
  router.Get(QStringLiteral("/media/{path*}"), [c](ApiRequest& request) { return ServeFile(*c, request); });
}

}  // namespace server
