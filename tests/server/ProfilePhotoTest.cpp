/*
 * Checks over HTTP how the server takes, converts and refuses profile photos. Each test registers
 * its own account, wraps image bytes in a hand-built multipart body and posts them through Upload.
 * The outcome is read back the way a client would see it: the profile settings give the preview
 * addresses, and fetching those gives the pictures to measure. The server is shared by the whole
 * suite, so the tests keep apart by using different user names.
 */
#include "tests/server/ServerFixture.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray Png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(200, 80, 150));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The boundary here must match the one Upload puts in its Content-Type header. The field name is a
// parameter so that a test can send a well-formed body under a name the server does not accept.
QByteArray Multipart(const QByteArray& content, const QByteArray& field = "file") {
  return "--XyZ\r\nContent-Disposition: form-data; name=\"" + field +
         "\"; filename=\"file.dat\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--XyZ--\r\n";
}

class ProfilePhotoTest : public ServerTest {
 protected:
  static HttpAnswer Upload(const Account& account, const QByteArray& body) {
    HeaderList headers = account.Auth();
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=XyZ")));
    return Send("POST", Url("/api/accounts/profile/photo/"), body, headers);
  }
};

TEST_F(ProfilePhotoTest, StoresThePhotoWithLargeAndSmallPreviews) {
  const Account account = CreateAccount("painter");
  const HttpAnswer answer = Upload(account, Multipart(Png(1500, 900)));
  ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
  const QJsonObject settings = Get("/api/accounts/profile/settings/", account.Auth()).Json();
  const QString hd = settings.value("preview_hd").toString();
  const QString sd = settings.value("preview_sd").toString();
  ASSERT_TRUE(hd.startsWith(Url("/media/")));
  const QImage large = QImage::fromData(Send("GET", hd).body);
  const QImage small = QImage::fromData(Send("GET", sd).body);
  // The longer side is brought to 1024 and the other follows: 900 * 1024 / 1500 = 614.4, so 614.
  EXPECT_EQ(large.size(), QSize(1024, 614));
  EXPECT_EQ(small.width(), 256);

  // A new photo gets new addresses, and the old files go.
  ASSERT_EQ(Upload(account, Multipart(Png(40, 40))).status, 200);
  const QJsonObject replaced = Get("/api/accounts/profile/settings/", account.Auth()).Json();
  EXPECT_NE(replaced.value("preview_hd").toString(), hd);
  EXPECT_EQ(Send("GET", hd).status, 404);
  // An image smaller than the preview limit keeps its size instead of being enlarged.
  EXPECT_EQ(QImage::fromData(Send("GET", replaced.value("preview_hd").toString()).body).size(), QSize(40, 40));
}

TEST_F(ProfilePhotoTest, TakesAJpegAndTurnsItUprightByItsOrientationTag) {
  // Unlike published artworks, a photo may be any image format, and a camera's sideways
  // picture comes out upright: a 40 x 20 JPEG whose Exif orientation says "turn a quarter".
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(QColor(30, 140, 90));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "JPEG"));
  // The explicit size is needed because the data contains zero bytes, at the first of which a
  // plain C string would end.
  const QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
  // A JPEG segment's length counts its own two bytes but not the marker: 32 + 2 = 34, written high
  // byte first as 0 and 34.
  const int length = int(exif.size()) + 2;
  // Offset 2 is just behind the two-byte start-of-image marker, so the Exif segment comes before
  // the segments the encoder wrote.
  jpeg.insert(2, QByteArray("\xFF\xE1") + char(length >> 8) + char(length & 0xff) + exif);

  const Account account = CreateAccount("photographer");
  const HttpAnswer answer = Upload(account, Multipart(jpeg));
  ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
  const QString hd = Get("/api/accounts/profile/settings/", account.Auth()).Json().value("preview_hd").toString();
  // The quarter turn swaps the sides, 40 x 20 becoming 20 x 40; a server that ignored the tag
  // would keep 40 x 20.
  EXPECT_EQ(QImage::fromData(Send("GET", hd).body).size(), QSize(20, 40));
}

TEST_F(ProfilePhotoTest, RefusesWhatIsNotAnAcceptableImage) {
  const Account account = CreateAccount("sculptor");
  struct Case {
    const char* what;
    QByteArray body;
    int status;
  };
  const QList<Case> cases = {
      {"not an image", Multipart("this is plain text, not a picture"), 400},
      {"truncated image", Multipart(Png(64, 64).left(60)), 400},
      {"wider than 4096", Multipart(Png(4097, 2)), 400},
      {"more than 20 MB", Multipart(QByteArray(21 * 1024 * 1024, 'x')), 400},
      {"wrong field", Multipart(Png(8, 8), "photo"), 400},
      {"broken multipart", "--XyZ\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nno end", 400},
  };
  for (const Case& c : cases) {
    const HttpAnswer answer = Upload(account, c.body);
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << c.what;
  }
  // After all the refusals the account still has no photo. The key itself must be present with a
  // JSON null, since a missing key gives an undefined value, for which isNull is false.
  EXPECT_TRUE(Get("/api/accounts/profile/settings/", account.Auth()).Json().value("preview_hd").isNull());
}

}  // namespace
