// Hostile answers: endless or oversized bodies, lying lengths, garbage and slow servers. None may
// grow the app's memory (or a download's file) without end, and none may read as success.
#include <QDir>

#include "engine/io/AtomicFile.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using namespace engine::nettest;

namespace {

using Reply = ScriptedHttpServer::Reply;
using Kind = WebRequest::ErrorKind;
using Download = WebRequest::Download;

class WebRequestLimitTest : public NetTest {};

constexpr qint64 kLimit = 256 * 1024;

Reply Endless() {
  Reply reply;
  reply.endless = true;
  return reply;
}

Reply Announcing(const QByteArray& length) {
  Reply reply{200, "OK", {{"Content-Length", length}}, QByteArray(1000, 'h')};
  reply.stallAfter = 1000;
  return reply;
}

Reply WithoutLength(qint64 size) {
  Reply reply{200, "OK", {}, QByteArray(size, 'n')};
  reply.noLength = true;
  reply.chunks = 8;
  return reply;
}

void AskFor(WebRequest& request, Download kind, const QString& filePath) {
  switch (kind) {
    case Download::Body: break;
    case Download::Texture: request.DownloadTexture(FilterMode::Point); break;
    case Download::AudioClip: request.DownloadAudioClip(); break;
    case Download::File: request.DownloadFile(filePath); break;
  }
}

}  // namespace

TEST_F(WebRequestLimitTest, AnAnswerPastItsLimitIsStoppedAndKeepsNothing) {
  server.Script("/endless", Endless());
  server.Script("/huge-length", Announcing("1099511627776"));
  server.Script("/past-limit", WithoutLength(kLimit + 1));
  server.Script("/at-limit", WithoutLength(kLimit));

  QTemporaryDir temp;
  const QString filePath = temp.filePath("media/clip.mp4");
  ASSERT_TRUE(AtomicFile::Write(filePath, "the earlier download"));

  struct Case {
    const char* path;
    Kind kind;  // None: the answer is whole and within the limit
    const char* text;
  };
  const Case cases[] = {
      {"/endless", Kind::TooLarge, "grew past the 256 KiB allowed"},
      {"/huge-length", Kind::TooLarge, "announced 1 TiB, more than the 256 KiB allowed"},
      {"/past-limit", Kind::TooLarge, "grew past the 256 KiB allowed"},
      {"/at-limit", Kind::None, ""},
  };
  for (Download kind : {Download::Body, Download::Texture, Download::AudioClip, Download::File}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.path << " as download kind " << int(kind));
      WebRequest request(WebRequest::Method::Get, server.Url(c.path));
      AskFor(request, kind, filePath);
      request.SetMaxBytes(kLimit);
      // Long time-outs: each answer must end by its size, not by waiting.
      request.SetTimeouts({20000, 20000});
      request.Send();
      ASSERT_TRUE(Finish(request, 15000));
      EXPECT_EQ(request.Error(), c.kind) << request.ErrorText().toStdString();
      if (c.kind == Kind::None) {
        // The body itself is none of these kinds, which is the caller's to judge.
        if (kind == Download::Body) {
          EXPECT_EQ(request.Body().size(), kLimit);
        }
        if (kind == Download::File) {
          EXPECT_EQ(QFileInfo(filePath).size(), kLimit);
          ASSERT_TRUE(AtomicFile::Write(filePath, "the earlier download"));
        }
        continue;
      }
      EXPECT_FALSE(request.IsSuccess());
      EXPECT_EQ(request.StatusCode(), 200);
      EXPECT_TRUE(request.ErrorText().contains(c.text)) << request.ErrorText().toStdString();
      EXPECT_TRUE(request.Body().isEmpty());
      EXPECT_FALSE(request.GetTexture());
      EXPECT_FALSE(request.GetAudioClip());
      EXPECT_EQ(AtomicFile::Read(filePath), "the earlier download");
    }
  }
  SpinUntil([] { return false; }, 100);
  EXPECT_EQ(QDir(temp.filePath("media")).entryList(QDir::Files), QStringList{"clip.mp4"});
}

TEST_F(WebRequestLimitTest, EveryKindHasALimitOfItsOwn) {
  // An endless JSON answer stops at the body's own limit, without one being set.
  server.Script("/endless", Endless());
  WebRequest request(WebRequest::Method::Get, server.Url("/endless"));
  request.Send();
  ASSERT_TRUE(Finish(request, 30000));
  EXPECT_EQ(request.Error(), Kind::TooLarge);
  EXPECT_TRUE(request.ErrorText().contains("8 MiB")) << request.ErrorText().toStdString();
  EXPECT_TRUE(request.Body().isEmpty());

  for (Download kind : {Download::Body, Download::Texture, Download::AudioClip, Download::File}) {
    WebRequest unsent(WebRequest::Method::Get, server.Url("/"));
    AskFor(unsent, kind, QStringLiteral("unused"));
    EXPECT_EQ(unsent.MaxBytes(), WebRequest::DefaultMaxBytes(kind));
    EXPECT_GE(unsent.MaxBytes(), 8 * 1024 * 1024);
  }
}

TEST_F(WebRequestLimitTest, GarbageLiesAndSilenceAreFailures) {
  // Not HTTP at all, a status line with nothing after it, and a body longer than announced.
  Reply garbage;
  garbage.raw = QByteArray("\x16\x03\x01\x02\x00 this is no answer\r\n\r\n", 27) + QByteArray(5000, '\xee');
  Reply headOnly;
  headOnly.raw = "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n";
  Reply longerThanSaid{200, "OK", {{"Content-Length", "100"}}, QByteArray(4000, 'l')};
  Reply slow{200, "OK", {}, "late"};
  slow.delayMs = 3000;
  server.Script("/garbage", garbage);
  server.Script("/head-only", headOnly);
  server.Script("/longer", longerThanSaid);
  server.Script("/slow", slow);

  for (const auto& [path, kind] : {std::pair{"/garbage", Kind::Network}, std::pair{"/head-only", Kind::Network},
                                   std::pair{"/slow", Kind::TimedOut}}) {
    SCOPED_TRACE(path);
    WebRequest request(WebRequest::Method::Get, server.Url(path));
    request.SetTimeouts({400, 400});
    request.Send();
    ASSERT_TRUE(Finish(request, 5000));
    EXPECT_EQ(request.Error(), kind) << request.ErrorText().toStdString();
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_FALSE(request.ErrorText().isEmpty());
  }
  // Whatever follows the announced length is not part of the answer.
  WebRequest longer(WebRequest::Method::Get, server.Url("/longer"));
  longer.Send();
  ASSERT_TRUE(Finish(longer));
  EXPECT_TRUE(longer.IsSuccess()) << longer.ErrorText().toStdString();
  EXPECT_EQ(longer.Body(), QByteArray(100, 'l'));
}
