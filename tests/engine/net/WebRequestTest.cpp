// Requests as they arrive at the server: methods, headers, bodies, forms, and the cache switch.
#include "engine/gfx/Texture.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using namespace engine::nettest;

namespace {

using Reply = ScriptedHttpServer::Reply;

// Sends requests to a scripted local server and compares what the server recorded with what the
// caller set, then reads the answer back through the same request. The first tests cover methods,
// headers, body encodings, unpacking and multipart forms. The last one counts hits on the server
// to tell an answer from the network from one out of the cache; its calls build on each other,
// because an earlier answer decides what a later request finds stored.
class WebRequestTest : public NetTest {};

}  // namespace

TEST_F(WebRequestTest, EveryMethodHeaderAndBodyArrives) {
  server.Script("/echo", Reply{201, "Created", {{"X-Answer", "yes"}}, "made"});
  struct Case {
    WebRequest::Method method;
    std::function<void(WebRequest&)> setUp;
    QByteArray expectMethod;
    QByteArray expectType;
    QByteArray expectBody;
  };
  // An empty expected type means the request must arrive without a Content-Type value, as GET and
  // DELETE have no body here.
  const Case cases[] = {
      {WebRequest::Method::Get, [](WebRequest&) {}, "GET", "", ""},
      {WebRequest::Method::Delete, [](WebRequest&) {}, "DELETE", "", ""},
      {WebRequest::Method::Post,
       [](WebRequest& r) { r.SetJsonBody(R"({"email":"ana@example.org","name":"Zoë"})"); }, "POST",
       "application/json", QByteArray(R"({"email":"ana@example.org","name":"Zoë"})")},
      {WebRequest::Method::Post,
       [](WebRequest& r) {
         WebForm form;
         form.AddField("username", "ana & bob");
         // The value is full of characters that mean something in a form body. A plus must go out
         // as %2B, since form decoders read a bare plus as a space, and é goes out as its two
         // UTF-8 bytes, %C3%A9.
         form.AddField("password", "p=1+2%?é");
         r.SetForm(form);
       },
       "POST", "application/x-www-form-urlencoded",
       "username=ana%20%26%20bob&password=p%3D1%2B2%25%3F%C3%A9"},
      {WebRequest::Method::Post, [](WebRequest& r) { r.SetBody(QByteArray("raw\0bytes", 9), "text/plain"); },
       "POST", "text/plain", QByteArray("raw\0bytes", 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectMethod.toStdString() + " " + c.expectType.toStdString());
    // The query is already encoded and must reach the server unchanged: %20 may become neither a
    // plain space nor %2520.
    WebRequest request(c.method, server.Url("/echo?page_size=72&x=%20"));
    request.SetHeader("Authorization", "Token abc123");
    request.SetHeader("X-Custom", "one");
    request.SetHeader("x-custom", "two");  // the same header, set again
    c.setUp(request);
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request.IsSuccess()) << request.ErrorText().toStdString();
    EXPECT_EQ(request.StatusCode(), 201);
    EXPECT_EQ(request.ReasonPhrase(), "Created");
    EXPECT_EQ(request.Text(), "made");
    // The name is asked for in lower case although the server sent it as X-Answer, so the lookup
    // must ignore case.
    EXPECT_EQ(request.ResponseHeader("x-answer"), "yes");
    EXPECT_EQ(request.DownloadProgress(), 1.0f);

    // Requests go out one at a time, so the last one recorded belongs to this case.
    const ScriptedHttpServer::Request& got = server.Requests().back();
    EXPECT_EQ(got.method, c.expectMethod);
    EXPECT_EQ(got.target, "/echo?page_size=72&x=%20");
    EXPECT_EQ(got.Header("Authorization"), "Token abc123");
    EXPECT_EQ(got.Header("X-Custom"), "two");
    EXPECT_EQ(got.Header("Content-Type"), c.expectType);
    EXPECT_EQ(got.body, c.expectBody);
  }
}

// The body's length differs from the announced one once Qt has unpacked it; that is no short answer.
TEST_F(WebRequestTest, ACompressedAnswerArrivesUnpackedAndWhole) {
  const QByteArray text = QByteArray("a line of text that packs well\n").repeated(400);
  // qCompress puts a four-byte length in front of the zlib stream. HTTP's deflate coding is the
  // zlib stream alone, so those four bytes are cut off.
  server.Script("/packed", Reply{200, "OK", {{"Content-Encoding", "deflate"}}, qCompress(text).mid(4)});
  WebRequest request(WebRequest::Method::Get, server.Url("/packed"));
  request.Send();
  ASSERT_TRUE(Finish(request));
  EXPECT_TRUE(request.IsSuccess()) << request.ErrorText().toStdString();
  EXPECT_EQ(request.Body(), text);
}

TEST_F(WebRequestTest, MultipartPartsArriveIntact) {
  server.Script("/api/galleries/image/save/", Reply{});
  // The half-transparent fill and the one clear pixel let the comparison at the end notice lost
  // alpha as well as lost colour.
  Texture picture(5, 4, Color32{200, 13, 10, 128});
  picture.SetPixel32(0, 0, Color32{0, 0, 0, 0});
  const QByteArray png = picture.EncodePng();
  // Zero bytes and line breaks inside the file are what a text-minded or line-based form writer
  // would damage, so the test insists that its sample has both.
  ASSERT_TRUE(png.contains('\0') && png.contains("\r\n"));

  WebForm form;
  form.AddField("size", "small");
  form.AddField("scratch_id", "12");
  // No file name or type is given, so the part must arrive with the defaults checked below,
  // file.dat and application/octet-stream.
  form.AddFile("file", png);
  // The quote is escaped as %22 in the file name, where it would end the quoted header value
  // early, but stays untouched in the data.
  form.AddFile("other", "a\"b", "odd\"name.png", "image/png");
  WebRequest request(WebRequest::Method::Post, server.Url("/api/galleries/image/save/"));
  // Callers name the form type without a boundary; the request must still carry one.
  request.SetHeader("Content-Type", "multipart/form-data");
  request.SetCache(WebRequest::Cache::Off);
  request.SetForm(form);
  request.Send();
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request.IsSuccess());

  const ScriptedHttpServer::Request& got = server.Requests().back();
  EXPECT_TRUE(got.Header("Content-Type").startsWith("multipart/form-data; boundary="));
  const QList<ScriptedHttpServer::Part> parts = ScriptedHttpServer::ParseMultipart(got);
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0].name, "size");
  EXPECT_EQ(parts[0].data, "small");
  EXPECT_EQ(parts[1].name, "scratch_id");
  EXPECT_EQ(parts[1].data, "12");
  EXPECT_EQ(parts[2].name, "file");
  EXPECT_EQ(parts[2].fileName, "file.dat");
  EXPECT_EQ(parts[2].contentType, "application/octet-stream");
  EXPECT_EQ(parts[2].data, png);
  EXPECT_EQ(parts[3].fileName, "odd%22name.png");
  EXPECT_EQ(parts[3].data, "a\"b");
  const std::optional<Texture> back = Texture::Decode(parts[2].data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetPixels32(), picture.GetPixels32());
}

TEST_F(WebRequestTest, CacheServesOnlyCacheableAnswersAndOnlyWhenAllowed) {
  server.Script("/fresh", Reply{200, "OK", {{"Cache-Control", "max-age=600"}}, "fresh body"});
  server.Script("/fresh-but-off", Reply{200, "OK", {{"Cache-Control", "max-age=600"}}, "x"});
  server.Script("/no-store", Reply{200, "OK", {{"Cache-Control", "no-store"}}, "y"});

  // The request ends with the lambda, so the results are returned by value. The checks are EXPECT
  // because ASSERT returns without a value and cannot be used in a function that returns one.
  auto get = [this](const char* path, WebRequest::Cache cache) {
    WebRequest request(WebRequest::Method::Get, server.Url(path));
    request.SetCache(cache);
    request.Send();
    EXPECT_TRUE(Finish(request));
    EXPECT_TRUE(request.IsSuccess());
    return std::pair{request.IsFromCache(), request.Text()};
  };
  using enum WebRequest::Cache;

  EXPECT_EQ(get("/fresh", Allowed), std::pair(false, QString("fresh body")));
  EXPECT_EQ(get("/fresh", Allowed), std::pair(true, QString("fresh body")));
  // The count is still 1 after two requests: the second never reached the server.
  EXPECT_EQ(server.Hits("/fresh"), 1);
  // Off goes to the network even when the cache holds a fresh copy.
  get("/fresh", Off);
  EXPECT_EQ(server.Hits("/fresh"), 2);

  // An answer fetched with the cache off is not stored for later requests either.
  get("/fresh-but-off", Off);
  // This is the first request for this path with the cache allowed, so a stored copy could only
  // have come from the Off request before it.
  EXPECT_FALSE(get("/fresh-but-off", Allowed).first);
  EXPECT_EQ(server.Hits("/fresh-but-off"), 2);

  get("/no-store", Allowed);
  EXPECT_FALSE(get("/no-store", Allowed).first);
  EXPECT_EQ(server.Hits("/no-store"), 2);
}
