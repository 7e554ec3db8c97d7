// Texture, audio-clip and file downloads.
#include <QFile>

#include "engine/io/AtomicFile.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using namespace engine::nettest;

namespace {

using Reply = ScriptedHttpServer::Reply;

// Gives these tests a suite of their own. The server is a plain member, so each test starts with
// an empty script, while the data folder is shared.
class WebRequestDownloadTest : public NetTest {};

// Width and height differ and two opposite corners are marked, so swapped axes or a flip would
// show. The background is white with alpha 0, a colour that would be lost if alpha were multiplied
// in.
Texture Checker() {
  Texture texture(6, 3, Color32{255, 255, 255, 0});
  texture.SetPixel32(0, 0, Color32{255, 0, 0, 255});
  texture.SetPixel32(5, 2, Color32{0, 0, 255, 128});
  return texture;
}

}  // namespace

TEST_F(WebRequestDownloadTest, TextureIsDecodedWithItsSampling) {
  const Texture picture = Checker();
  server.Script("/region.png", Reply{200, "OK", {{"Content-Type", "image/png"}}, picture.EncodePng()});
  server.Script("/not-an-image", Reply{200, "OK", {}, "<html>hello</html>"});
  server.Script("/missing.png", Reply{404, "Not Found", {}, R"({"detail":"Not found."})"});

  WebRequest request(WebRequest::Method::Get, server.Url("/region.png"));
  request.DownloadTexture(FilterMode::Point);
  request.Send();
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request.IsSuccess());
  ASSERT_TRUE(request.GetTexture());
  // The filter mode is chosen before sending and has to arrive on the decoded texture.
  EXPECT_EQ(request.GetTexture()->Filter(), FilterMode::Point);
  EXPECT_EQ(request.GetTexture()->GetPixels32(), picture.GetPixels32());

  // A whole answer that is no image: the status stays, the texture is missing, and says why.
  WebRequest text(WebRequest::Method::Get, server.Url("/not-an-image"));
  text.DownloadTexture(FilterMode::Bilinear);
  text.Send();
  ASSERT_TRUE(Finish(text));
  EXPECT_EQ(text.StatusCode(), 200);
  EXPECT_FALSE(text.GetTexture());
  EXPECT_FALSE(text.DecodeError().isEmpty());

  WebRequest missing(WebRequest::Method::Get, server.Url("/missing.png"));
  missing.DownloadTexture(FilterMode::Point);
  missing.Send();
  ASSERT_TRUE(Finish(missing));
  EXPECT_EQ(missing.Error(), WebRequest::ErrorKind::Http);
  EXPECT_FALSE(missing.GetTexture());
  // The body of a failed answer stays readable, so a caller can still get the server's message.
  EXPECT_EQ(missing.Body(), R"({"detail":"Not found."})");
}

TEST_F(WebRequestDownloadTest, TextureFromALocalFile) {
  QTemporaryDir temp;
  // The name has no suffix, so the picture must be recognised without one.
  const QString path = temp.filePath("cached");
  ASSERT_TRUE(AtomicFile::Write(path, Checker().EncodePng()));
  WebRequest request(WebRequest::Method::Get, QUrl::fromLocalFile(path));
  request.DownloadTexture(FilterMode::Point);
  request.Send();
  ASSERT_TRUE(Finish(request));
  EXPECT_TRUE(request.IsSuccess()) << request.ErrorText().toStdString();
  ASSERT_TRUE(request.GetTexture());
  EXPECT_EQ(request.GetTexture()->GetPixels32(), Checker().GetPixels32());

  WebRequest absent(WebRequest::Method::Get, QUrl::fromLocalFile(temp.filePath("none")));
  absent.DownloadTexture(FilterMode::Point);
  absent.Send();
  ASSERT_TRUE(Finish(absent));
  EXPECT_FALSE(absent.IsSuccess());
  // A missing local file has no HTTP status and is reported as a network error, unlike the 404
  // above.
  EXPECT_EQ(absent.Error(), WebRequest::ErrorKind::Network);
}

TEST_F(WebRequestDownloadTest, AudioClipMustBeMpeg) {
  // The explicit length 5 keeps the zero byte, at which a plain C string would end. One clip
  // starts with an ID3 tag, the other directly with a frame.
  const QByteArray tagged = QByteArray("ID3\x04\x00", 5) + QByteArray(300, '\x11');
  const QByteArray frame = QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(300, '\x22');
  server.Script("/tagged.mp3", Reply{200, "OK", {}, tagged});
  server.Script("/frame.mp3", Reply{200, "OK", {}, frame});
  server.Script("/text", Reply{200, "OK", {}, "not audio"});
  // An empty expected clip marks the row that must be refused.
  for (const auto& [path, clip] : {std::pair{"/tagged.mp3", tagged}, std::pair{"/frame.mp3", frame},
                                   std::pair{"/text", QByteArray()}}) {
    SCOPED_TRACE(path);
    WebRequest request(WebRequest::Method::Get, server.Url(path));
    request.DownloadAudioClip();
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.GetAudioClip().value_or(QByteArray()), clip);
    // Holds in both directions: a clip comes without a decode error, and a refused answer comes
    // with one.
    EXPECT_EQ(request.DecodeError().isEmpty(), !clip.isEmpty());
  }
}

TEST_F(WebRequestDownloadTest, FileIsReplacedOnlyByAWholeAnswer) {
  QTemporaryDir temp;
  // The videos folder does not exist yet, so the download has to create it.
  const QString path = temp.filePath("videos/intro.mp4");
  // The different tail would reveal a last piece that is lost or out of place.
  const QByteArray video = QByteArray(300000, 'v') + "end";
  Reply whole{200, "OK", {}, video};
  // The 300003 bytes go out in pieces ending at 75000, 150001, 225002 and 300003, so the file is
  // put together from several reads.
  whole.chunks = 4;
  whole.chunkIntervalMs = 20;
  Reply broken{200, "OK", {}, QByteArray(300000, 'b')};
  // Closes after 1000 of the 300000 announced bytes, so the client can tell that the answer is
  // incomplete.
  broken.dropAfter = 1000;
  Reply stalled{200, "OK", {}, QByteArray(300000, 'c')};
  stalled.stallAfter = 1000;
  server.Script("/intro.mp4", whole);
  server.Script("/gone.mp4", Reply{404, "Not Found", {}, "nope"});
  server.Script("/broken.mp4", broken);
  server.Script("/stalled.mp4", stalled);

  WebRequest first(WebRequest::Method::Get, server.Url("/intro.mp4"));
  first.DownloadFile(path);
  first.Send();
  ASSERT_TRUE(Finish(first));
  ASSERT_TRUE(first.IsSuccess()) << first.ErrorText().toStdString();
  EXPECT_EQ(AtomicFile::Read(path), video);
  // The content goes to the file and is not also offered as the body.
  EXPECT_TRUE(first.Body().isEmpty());

  // All three target the file the first download wrote, so any early truncation or partial
  // overwrite would change its content.
  for (const char* failing : {"/gone.mp4", "/broken.mp4", "/stalled.mp4"}) {
    SCOPED_TRACE(failing);
    WebRequest request(WebRequest::Method::Get, server.Url(failing));
    request.DownloadFile(path);
    request.Send();
    if (QByteArray(failing) == "/stalled.mp4") {
      // Waits for the first bytes, so the abort hits a download that is under way. The server
      // never ends this answer itself.
      ASSERT_TRUE(SpinUntil([&] { return request.DownloadProgress() > 0; }));
      request.Abort();
    }
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_EQ(AtomicFile::Read(path), video);
  }
  // The condition never holds, so this just runs the event loop for about 100 ms and lets late
  // events finish before the folder is listed.
  SpinUntil([] { return false; }, 100);
  // Failed downloads must not leave partial files beside the finished one.
  EXPECT_EQ(QDir(temp.filePath("videos")).entryList(QDir::Files), QStringList{"intro.mp4"});
}
