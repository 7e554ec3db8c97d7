/*
 * Checks how the server hands out media files: with headers that let a client revalidate its copy,
 * and never from outside the media folder. The first test takes validators from a normal download
 * and sends them back in conditional requests; the second plants a readable file beside the folder
 * and tries many spellings of a path to it.
 */
#include "tests/server/ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>

namespace {

class MediaTest : public ServerTest {
 protected:
  static QString SomeOutline() {
    return Get("/api/resources/images/?page_size=1").Json().value("results").toArray().first().toObject().value("outline").toString();
  }
};

TEST_F(MediaTest, ServesFilesWithValidatorsAndAnswersConditionalRequests) {
  const QString address = SomeOutline();
  const HttpAnswer file = Send("GET", address);
  ASSERT_EQ(file.status, 200);
  EXPECT_EQ(file.Header("Content-Type"), "image/png");
  EXPECT_FALSE(QImage::fromData(file.body).isNull());
  const QByteArray etag = file.Header("ETag");
  ASSERT_FALSE(etag.isEmpty());
  EXPECT_FALSE(file.Header("Last-Modified").isEmpty());
  EXPECT_TRUE(file.Header("Cache-Control").contains("max-age"));

  const QString path = QUrl(address).path();
  // The tag goes back exactly as received, quotes included; a match must give 304 with no body.
  const HttpAnswer sameTag = SendRaw(Port(), "GET " + path.toLatin1() + " HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + etag + "\r\n\r\n");
  EXPECT_EQ(sameTag.status, 304);
  EXPECT_TRUE(sameTag.body.isEmpty());
  const HttpAnswer sameDate = SendRaw(Port(), "GET " + path.toLatin1() + " HTTP/1.1\r\nHost: x\r\nIf-Modified-Since: " +
                                                  file.Header("Last-Modified") + "\r\n\r\n");
  EXPECT_EQ(sameDate.status, 304);
  // A tag that does not match must bring the full answer, so 304 is not given merely because the
  // header is present.
  const HttpAnswer otherTag = SendRaw(Port(), "GET " + path.toLatin1() + " HTTP/1.1\r\nHost: x\r\nIf-None-Match: \"other\"\r\n\r\n");
  EXPECT_EQ(otherTag.status, 200);
}

TEST_F(MediaTest, NoAddressReachesOutsideTheMediaFolder) {
  // A secret next to the media folder and a link inside it that points out.
  {
    // The inner block closes the file, so its text is on disk before any request could read it.
    QFile secret(DataDir() + "/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("top secret");
  }
  QFile::link(DataDir() + "/secret.txt", DataDir() + "/media/link.txt");
  // Covers plain and percent-encoded dots and separators, a double encoding (%252e decodes once to
  // %2e), a symbolic link, absolute paths, an encoded zero byte, and folders instead of files.
  const QList<QByteArray> paths = {
      "/media/../secret.txt",
      "/media/../plumvale.sqlite3",
      "/media/%2e%2e/secret.txt",
      "/media/%2E%2E/secret.txt",
      "/media/catalogue/../../secret.txt",
      "/media/catalogue/%2e%2e%2f%2e%2e%2fsecret.txt",
      "/media/..%2fsecret.txt",
      "/media/..%5csecret.txt",
      "/media/%252e%252e/secret.txt",
      "/media/link.txt",
      "/media//etc/passwd",
      "/media/%2fetc%2fpasswd",
      "/media/secret.txt%00.png",
      "/media/",
      "/media/catalogue",
  };
  for (const QByteArray& path : paths) {
    // The raw socket sends each path as written; a URL class or client might tidy the dots away
    // first.
    const HttpAnswer answer = SendRaw(Port(), "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(answer.status, 200) << path.toStdString();
    // The three texts would betray the planted file, the SQLite database header and /etc/passwd,
    // even under a status other than 200.
    EXPECT_FALSE(answer.body.contains("top secret")) << path.toStdString();
    EXPECT_FALSE(answer.body.contains("SQLite")) << path.toStdString();
    EXPECT_FALSE(answer.body.contains("root:")) << path.toStdString();
  }
}

}  // namespace
