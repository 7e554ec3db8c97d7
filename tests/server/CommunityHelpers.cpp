/*
 * Makes the pictures and multipart requests that the server tests upload, and reads paged lists
 * back from the server. A body from MultipartBody must travel with the headers from
 * MultipartHeaders, because both spell out the same boundary. AllPages collects records over HTTP,
 * and IdsOf reduces them to ids in the same order.
 */
#include "tests/server/CommunityHelpers.h"

#include <QBuffer>
#include <QImage>

QByteArray ImageBytes(int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(200, 120, 180));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

double DarkShare(const QByteArray& image) {
  const QImage decoded = QImage::fromData(image).convertToFormat(QImage::Format_RGB32);
  // An unreadable picture counts as wholly dark, so a test that asks for a small share fails on
  // it. Returning here also keeps the division below away from a size of zero.
  if (decoded.isNull()) return 1;
  qint64 dark = 0;
  for (int y = 0; y < decoded.height(); ++y)
    for (int x = 0; x < decoded.width(); ++x)
      if (qGray(decoded.pixel(x, y)) < 48) ++dark;
  return double(dark) / (double(decoded.width()) * decoded.height());
}

QByteArray MultipartBody(const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray* file) {
  QByteArray body;
  for (const auto& [name, value] : fields)
    body += "--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  if (file)
    body += "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file.dat\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n" + *file + "\r\n";
  body += "--XyZ--\r\n";
  return body;
}

HeaderList MultipartHeaders(const HeaderList& extra) {
  HeaderList headers = extra;
  headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=XyZ")));
  return headers;
}

QJsonArray AllPages(const QString& firstUrl, const HeaderList& headers, int* pages) {
  QJsonArray all;
  QString url = firstUrl;
  int count = 0;
  // The cap of 100 pages ends the loop even when the `next` links run in a circle. Reaching it is
  // not reported as a failure.
  while (!url.isEmpty() && count < 100) {
    const HttpAnswer answer = Send("GET", url, {}, headers);
    EXPECT_EQ(answer.status, 200) << url.toStdString() << " " << answer.body.toStdString();
    if (answer.status != 200) break;
    const QJsonObject page = answer.Json();
    for (const auto& record : page.value("results").toArray()) all.append(record);
    url = page.value("next").toString();
    ++count;
  }
  if (pages) *pages = count;
  return all;
}

QList<qint64> IdsOf(const QJsonArray& records) {
  QList<qint64> ids;
  for (const auto& record : records) ids.append(record.toObject().value("id").toInteger());
  return ids;
}
