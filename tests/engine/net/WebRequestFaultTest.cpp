// Failures: error answers, broken connections, abort, time-outs, and the answer handler's rules.
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using namespace engine::nettest;

namespace {

using Reply = ScriptedHttpServer::Reply;
using Kind = WebRequest::ErrorKind;

// Puts WebRequest through failures against a scripted local HTTP server and checks what the caller
// is told. A test scripts a Reply under a path, sends requests to it, and lets events run through
// Finish or SpinUntil until the outcome is in; then it reads the error kind, the status, the body
// or the counters raised by handlers. Handler counts are checked again after an idle wait, so a
// late second call would show. The fallback cache test goes further and sends six requests to one
// path, where the result depends on what earlier ones stored.
class WebRequestFaultTest : public NetTest {};

}  // namespace

TEST_F(WebRequestFaultTest, EachFailureHasItsKindAndNeverReadsAsSuccess) {
  Reply notFound{404, "Not Found", {{"Content-Type", "application/json"}}, R"({"detail":"gone"})"};
  Reply serverError{500, "Internal Server Error", {}, "boom"};
  Reply dropped;
  dropped.dropAtOnce = true;
  Reply cutShort{200, "OK", {}, QByteArray(5000, 'x')};
  // Only 1000 of the 5000 bytes go out, so the status line has arrived when the connection breaks.
  // The table therefore expects status 200 together with a Network error: a 200 alone is not
  // success.
  cutShort.dropAfter = 1000;
  server.Script("/404", notFound);
  server.Script("/500", serverError);
  server.Script("/drop", dropped);
  server.Script("/cut", cutShort);

  struct Case {
    const char* path;
    Kind kind;
    int status;
    QByteArray body;
  };
  // Status 0 means no status line ever came, as with the connection dropped at once.
  const Case cases[] = {
      {"/404", Kind::Http, 404, R"({"detail":"gone"})"},
      {"/500", Kind::Http, 500, "boom"},
      {"/drop", Kind::Network, 0, ""},
      {"/cut", Kind::Network, 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WebRequest request(WebRequest::Method::Get, server.Url(c.path));
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.Error(), c.kind) << request.ErrorText().toStdString();
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_FALSE(request.ErrorText().isEmpty());
    EXPECT_EQ(request.StatusCode(), c.status);
    // An empty body in the table means "not checked", not "must be empty", so the two broken
    // connections skip this.
    if (!c.body.isEmpty()) {
      EXPECT_EQ(request.Body(), c.body);
    }
  }

  // Nobody listens on a port that was just closed.
  quint16 closedPort = 0;
  {
    // The inner scope destroys this server before the request is made; only its port number lives
    // on.
    ScriptedHttpServer gone;
    closedPort = gone.Port();
  }
  WebRequest refused(WebRequest::Method::Get,
                     QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)));
  refused.Send();
  ASSERT_TRUE(Finish(refused));
  EXPECT_EQ(refused.Error(), Kind::Network);

  WebRequest relative(WebRequest::Method::Get, QUrl("just/a/path"));
  relative.Send();
  // There is no Finish here because a URL without scheme and host is refused inside Send, and the
  // request is already done when Send returns.
  EXPECT_TRUE(relative.IsDone());
  EXPECT_EQ(relative.Error(), Kind::Network);
}

TEST_F(WebRequestFaultTest, AbortMidTransferEndsAtOnceAndCallsNoDetachedHandler) {
  Reply stalled{200, "OK", {}, QByteArray(200000, 'z')};
  // The server holds back the remaining 180000 bytes, so both requests are still in mid-transfer
  // when they are aborted.
  stalled.stallAfter = 20000;
  server.Script("/big", stalled);

  WebRequest detached(WebRequest::Method::Get, server.Url("/big"));
  WebRequest attached(WebRequest::Method::Get, server.Url("/big"));
  int detachedCalls = 0, attachedCalls = 0, finishedSignals = 0;
  Kind attachedSaw = Kind::None;
  detached.OnAnswer(nullptr, [&](WebRequest&) { ++detachedCalls; });
  attached.OnAnswer(nullptr, [&](WebRequest& r) {
    ++attachedCalls;
    attachedSaw = r.Error();
  });
  // Only the detached request is counted here. It shows that detaching silences the answer handler
  // but not the Finished signal.
  QObject::connect(&detached, &WebRequest::Finished, [&] { ++finishedSignals; });
  detached.Send();
  attached.Send();
  ASSERT_TRUE(SpinUntil([&] {
    return detached.DownloadProgress() > 0 && attached.DownloadProgress() > 0;
  }));
  EXPECT_LT(detached.DownloadProgress(), 1.0f);

  // Detaching has to come before Abort, because Abort ends the request and calls the handler
  // before it returns. The counts below are checked without running any events in between.
  detached.DetachAnswerHandler();
  detached.Abort();
  attached.Abort();
  for (WebRequest* r : {&detached, &attached}) {
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), Kind::Aborted);
    EXPECT_FALSE(r->IsSuccess());
  }
  EXPECT_EQ(finishedSignals, 1);
  EXPECT_EQ(attachedCalls, 1);
  EXPECT_EQ(attachedSaw, Kind::Aborted);

  // Nothing arrives later from the dropped connection, and a second abort changes nothing.
  SpinUntil([] { return false; }, 200);
  detached.Abort();
  EXPECT_EQ(detachedCalls, 0);
  EXPECT_EQ(attachedCalls, 1);
  EXPECT_EQ(finishedSignals, 1);

  // An abort before Send is remembered: the later Send leaves the request done and Aborted, with
  // no wait needed.
  WebRequest unsent(WebRequest::Method::Get, server.Url("/big"));
  unsent.Abort();
  unsent.Send();
  EXPECT_TRUE(unsent.IsDone());
  EXPECT_EQ(unsent.Error(), Kind::Aborted);
}

TEST_F(WebRequestFaultTest, TimeOutsEndRequestsThatWouldHang) {
  Reply slowAnswer{200, "OK", {}, "late"};
  // The delay is longer than both the 300 ms limits and the 2500 ms Finish allows, so only the
  // time-out can end this request in time.
  slowAnswer.delayMs = 3000;
  Reply stallsMidway{200, "OK", {}, QByteArray(100000, 's')};
  stallsMidway.stallAfter = 5000;
  Reply slowButSteady{200, "OK", {}, QByteArray(10000, 'q')};
  // Ten pieces 100 ms apart take about a second, over three times the limit of 300, yet no single
  // gap comes near it.
  slowButSteady.chunks = 10;
  slowButSteady.chunkIntervalMs = 100;
  server.Script("/slow", slowAnswer);
  server.Script("/stall", stallsMidway);
  server.Script("/steady", slowButSteady);

  for (const char* path : {"/slow", "/stall"}) {
    SCOPED_TRACE(path);
    WebRequest request(WebRequest::Method::Get, server.Url(path));
    request.SetTimeouts({300, 300});
    request.Send();
    ASSERT_TRUE(Finish(request, 2500));
    EXPECT_EQ(request.Error(), Kind::TimedOut);
    EXPECT_FALSE(request.IsSuccess());
  }
  // The transfer time-out is a limit on silence, not on the whole download.
  WebRequest steady(WebRequest::Method::Get, server.Url("/steady"));
  steady.SetTimeouts({300, 300});
  steady.Send();
  ASSERT_TRUE(Finish(steady));
  EXPECT_TRUE(steady.IsSuccess()) << steady.ErrorText().toStdString();
}

TEST_F(WebRequestFaultTest, ProgressRisesToOne) {
  Reply pieces{200, "OK", {}, QByteArray(400000, 'p')};
  // Spreading the body over eight timed pieces gives the polling below a chance to see values
  // between 0 and 1.
  pieces.chunks = 8;
  pieces.chunkIntervalMs = 40;
  server.Script("/pieces", pieces);
  WebRequest request(WebRequest::Method::Get, server.Url("/pieces"));
  request.Send();
  std::vector<float> seen;
  // The wait's condition also takes the samples. It stores a value only when it differs from the
  // last, and does so before asking IsDone, so the final progress is in the list when the wait
  // ends.
  ASSERT_TRUE(SpinUntil([&] {
    if (seen.empty() || seen.back() != request.DownloadProgress())
      seen.push_back(request.DownloadProgress());
    return request.IsDone();
  }));
  ASSERT_TRUE(request.IsSuccess());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(request.Body().size(), 400000);
}

TEST_F(WebRequestFaultTest, HandlerRunsOnceWhileItsContextLivesAndMayDeleteTheRequest) {
  server.Script("/ok", Reply{200, "OK", {}, "fine"});

  auto* owner = new QObject;
  int calls = 0;
  WebRequest orphaned(WebRequest::Method::Get, server.Url("/ok"));
  orphaned.OnAnswer(owner, [&](WebRequest&) { ++calls; });
  orphaned.Send();
  // The context dies after Send but before events run again, so the answer finds no owner. The
  // request itself still finishes; only its handler is skipped.
  delete owner;
  ASSERT_TRUE(Finish(orphaned));
  EXPECT_EQ(calls, 0);

  auto* selfDeleting = new WebRequest(WebRequest::Method::Get, server.Url("/ok"));
  QString text;
  selfDeleting->OnAnswer(nullptr, [&](WebRequest& r) {
    // The text is copied out first, since the request and everything it holds are gone after the
    // delete.
    text = r.Text();
    delete &r;
  });
  selfDeleting->Send();
  // The wait watches the copied text, because the request may no longer be touched once its
  // handler has run.
  ASSERT_TRUE(SpinUntil([&] { return !text.isEmpty(); }));
  EXPECT_EQ(text, "fine");

  // A request deleted in flight goes quietly.
  Reply slow{200, "OK", {}, "late"};
  slow.delayMs = 200;
  server.Script("/slow", slow);
  auto* dropped = new WebRequest(WebRequest::Method::Get, server.Url("/slow"));
  dropped->OnAnswer(nullptr, [&](WebRequest&) { ++calls; });
  dropped->Send();
  // Waiting for the server to see the request makes sure the delete happens in flight and not
  // before anything was sent.
  SpinUntil([&] { return server.Hits("/slow") == 1; });
  delete dropped;
  // This outlasts the reply's 200 ms delay, so an answer to the deleted request would have had
  // time to arrive.
  SpinUntil([] { return false; }, 400);
  EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestFaultTest, WithTheFallbackCacheTheLastAnswerStandsInWhenNoneComes) {
  Reply down{500, "Internal Server Error", {}, R"({"detail":"down"})"};
  Reply dropped;
  dropped.dropAtOnce = true;
  Reply silent{200, "OK", {}, "late"};
  silent.delayMs = 3000;
  server.Script("/never", down);

  struct Step {
    const char* what;
    Reply reply;  // what the server says this time
    Kind kind;
    QByteArray body;
    bool fromCache;
  };
  // The steps depend on their order, as they share what is stored for one URL. The 404 is passed
  // on as it is and does not replace "second list", which the last step still gets.
  const Step steps[] = {
      {"an answer", Reply{200, "OK", {}, "first list"}, Kind::None, "first list", false},
      {"a newer answer replaces it", Reply{200, "OK", {}, "second list"}, Kind::None, "second list", false},
      {"a 500 gets the last answer", down, Kind::None, "second list", true},
      {"a time-out too", silent, Kind::None, "second list", true},
      {"a 404 is an answer, not its absence", Reply{404, "Not Found", {}, "gone"}, Kind::Http, "gone", false},
      {"and a dropped connection gets the last answer", dropped, Kind::None, "second list", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    server.Script("/list", step.reply);
    WebRequest request(WebRequest::Method::Get, server.Url("/list"));
    request.SetCache(WebRequest::Cache::Fallback);
    request.SetTimeouts({400, 400});
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.Error(), step.kind) << request.ErrorText().toStdString();
    EXPECT_EQ(request.Body(), step.body);
    EXPECT_EQ(request.IsFromCache(), step.fromCache);
    // An answer from the cache has Error None but still carries the text of the failure behind it,
    // so a non-empty ErrorText does not by itself mean that the request failed.
    EXPECT_EQ(!request.ErrorText().isEmpty(), step.fromCache || step.kind != Kind::None) << "why the cache stood in";
  }
  // This is a lower bound, one hit for each of the six steps, so a request sent twice would also
  // pass.
  EXPECT_GE(server.Hits("/list"), 6) << "every request asks the network first";

  // With nothing stored, the failure stays what it was.
  WebRequest never(WebRequest::Method::Get, server.Url("/never"));
  never.SetCache(WebRequest::Cache::Fallback);
  never.Send();
  ASSERT_TRUE(Finish(never));
  EXPECT_EQ(never.Error(), Kind::Http);
  EXPECT_EQ(never.StatusCode(), 500);
  EXPECT_EQ(never.Body(), R"({"detail":"down"})");
}
