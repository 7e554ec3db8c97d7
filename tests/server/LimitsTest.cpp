/*
 * Sends oversized and malformed requests to a running server and checks how they are refused: 413
 * for size, 400 for bodies that cannot be parsed, 415 for plain text. Each test finishes by asking
 * for the version, so a refusal that brought the server down fails the test that caused it.
 * Requests whose headers or framing must be spelled by hand go through a raw socket.
 */
#include "tests/server/ServerFixture.h"

namespace {

class LimitsTest : public ServerTest {
 protected:
  static bool StillServing() { return Get("/api/configs/version/").status == 200; }
};

TEST_F(LimitsTest, DeclaredOversizedBodyIsRefusedBeforeItArrives) {
  // Only a small part of the announced 30 MB is sent: the answer must not wait for the rest.
  const QByteArray head =
      "POST /api/accounts/register/ HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 30000000\r\n\r\n";
  // Sends 1 MiB of the 30,000,000 announced bytes, so a server that waited for the whole body
  // could not answer.
  const HttpAnswer answer = SendRaw(Port(), head + QByteArray(1024 * 1024, ' '));
  EXPECT_EQ(answer.status, 413);
  EXPECT_FALSE(answer.Json().value("error").toString().isEmpty());
  EXPECT_TRUE(StillServing());
}

// 26214401 is one more than 25 * 1024 * 1024. The second length is the largest signed 64-bit value
// and the third lies 807 below it, so adding more than 807 to it would overflow.
TEST_F(LimitsTest, AnyDeclaredLengthPastTheLimitAnswers413) {
  // The largest lengths a header can spell must be refused like any other, not overflow.
  for (const QByteArray& length : {QByteArray("26214401"), QByteArray("9223372036854775807"), QByteArray("9223372036854775000")}) {
    const QByteArray head = "POST /api/accounts/register/ HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Content-Length: " + length + "\r\n\r\n{}";
    EXPECT_EQ(SendRaw(Port(), head).status, 413) << length.toStdString();
  }
  EXPECT_TRUE(StillServing());
}

TEST_F(LimitsTest, OversizedBodiesFromAnOrdinaryClientAnswer413) {
  const HttpAnswer answer = Send("POST", Url("/api/accounts/register/"), QByteArray(26 * 1024 * 1024, 'a'),
                                 {{"Content-Type", "application/json"}});
  EXPECT_EQ(answer.status, 413);
  EXPECT_TRUE(StillServing());
}

TEST_F(LimitsTest, ChunkedBodyPastTheLimitIsCutOff) {
  QByteArray request = "POST /api/accounts/register/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                       "Content-Type: application/json\r\n\r\n";
  const QByteArray chunk(1024 * 1024, 'b');
  // There is no Content-Length here, so the size shows only as chunks arrive: 27 of 1 MiB, each
  // announced in hexadecimal as 100000.
  for (int i = 0; i < 27; ++i) request += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
  request += "0\r\n\r\n";
  const HttpAnswer answer = SendRaw(Port(), request, 20000);
  // The server may close before the client has finished writing; then no answer arrives.
  if (answer.status != 0) {
    EXPECT_EQ(answer.status, 413);
  }
  EXPECT_TRUE(StillServing());
}

TEST_F(LimitsTest, MalformedBodiesAnswer400WithAnErrorText) {
  // In order: a cut-off object, two valid JSON values that are not objects, a missing value, bytes
  // that are not UTF-8, and text after a complete object.
  const QList<QByteArray> bodies = {"{", "[1, 2]", "\"text\"", "{\"username\": }", "\xff\xfe{}", "{\"a\":1}garbage"};
  for (const QByteArray& body : bodies) {
    const HttpAnswer answer = Send("POST", Url("/api/accounts/register/"), body, {{"Content-Type", "application/json"}});
    EXPECT_EQ(answer.status, 400) << body.toStdString();
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << body.toStdString();
  }
  const QList<QByteArray> multiparts = {"", "no boundary at all", "--B\r\nContent-Disposition: form-data\r\n\r\nx\r\n--B--",
                                        "--B\r\nbroken header line\r\n\r\nx\r\n--B--", "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx"};
  for (const QByteArray& body : multiparts) {
    // The empty entry is sent as the single byte x, so it tests a body without a boundary.
    const HttpAnswer answer = Send("POST", Url("/api/accounts/auth/"), body.isEmpty() ? QByteArray("x") : body,
                                   {{"Content-Type", "multipart/form-data; boundary=B"}});
    EXPECT_EQ(answer.status, 400) << body.toStdString();
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty()) << body.toStdString();
  }
  const HttpAnswer text = Send("POST", Url("/api/accounts/register/"), "hello", {{"Content-Type", "text/plain"}});
  EXPECT_EQ(text.status, 415);
  EXPECT_TRUE(StillServing());
}

TEST_F(LimitsTest, BrokenHttpDoesNotStopTheServer) {
  // The explicit length 4 is needed because a plain C string would end at the leading zero byte.
  for (const QByteArray& junk : {QByteArray("GARBAGE\r\n\r\n"), QByteArray("GET / HTTP/9.9\r\nHost\r\n\r\n"),
                                 QByteArray("\x00\x01\x02\x03", 4), QByteArray(70000, 'A') + "\r\n\r\n"})
    SendRaw(Port(), junk, 500);
  EXPECT_TRUE(StillServing());
}

}  // namespace
