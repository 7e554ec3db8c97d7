/*
 * Checks how the store looks up a picture record by id and what the person sees when that fails. A
 * lookup goes from the store through the address in AppSettings to a server on this machine, and
 * its answer arrives through a callback while the frame loop is stepped. One embedded backend
 * serves the whole suite, whereas the popup and store are built afresh for each test. Tests that
 * need a dead or misbehaving server point the settings elsewhere after the store has started.
 */
#include "ArtworkStoreFixture.h"

#include "app/core/AppSettings.h"
#include "app/core/CatalogueRecords.h"
#include "app/core/VornUIUtilites.h"
#include "engine/json/JsonReader.h"
#include "engine/net/NetworkAccess.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/TextRef.h"
#include "server/EmbeddedServer.h"
#include "tests/engine/net/ScriptedHttpServer.h"
#include "tests/support/StepUntil.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>

using namespace app;
using namespace app::testing;

namespace {

using PictureAnswer = std::optional<CategoriesIdResponse::Image>;

// The store asking the real backend, started in-process with a small generated catalogue, for
// picture records; the popup's text and buttons are real Qt Quick items.
class PictureLookupTest : public ArtworkStoreTest {
 protected:
  static void SetUpTestSuite() {
    serverDir = std::make_unique<QTemporaryDir>();
    server::ServerConfig config;
    config.dataDir = serverDir->path();
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 2;
    config.seedImageSize = 32;
    config.seedMedia = server::MediaSeed::None;
    config.passwordCost = server::PasswordCost::Minimal;
    backend = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    ASSERT_TRUE(backend->Start(&error)) << error.toStdString();
  }
  // The backend goes first because its data lies in the temporary folder, which is deleted with
  // serverDir.
  static void TearDownTestSuite() {
    backend.reset();
    serverDir.reset();
  }

  // The popup's items have to exist before they are handed to the utilities object, and that is
  // awake before the store starts, so a failing lookup has somewhere to show its message.
  PictureLookupTest() {
    UseBackend(backend->BaseUrl());
    QQmlComponent component(&qml);
    component.setData(R"(import QtQuick
import QtQuick.Controls
Item { Text { objectName: "content" } Button { objectName: "ok" } Button { objectName: "cancel" } })",
                      QUrl());
    popup.reset(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_NE(popup, nullptr) << component.errorString().toStdString();
    ui = std::make_unique<VornUIUtilites>();
    if (popup) {
      ui->SetContent(popup->findChild<QObject*>(QStringLiteral("content")));
      ui->SetOkBtn(popup->findChild<QObject*>(QStringLiteral("ok")));
      ui->SetCancelBtn(popup->findChild<QObject*>(QStringLiteral("cancel")));
    }
    ui->Wake();
    Start();
  }
  // Stopping the store first means no lookup can reach a popup that is being torn down; the base
  // destructor's own Stop() then finds nothing to do. The utilities object goes before the items
  // it was given, and the items before the QML engine, which is a member and outlives this body.
  // The settings are shared by the process, so they are put back to defaults for later tests.
  ~PictureLookupTest() override {
    Stop();
    ui.reset();
    popup.reset();
    AppSettings::Set({});
  }

  // Replaces the settings as a whole, so whatever isn't the base address falls back to its
  // default.
  static void UseBackend(const QString& baseUrl) {
    AppSettings settings;
    settings.baseUrl = baseUrl;
    AppSettings::Set(settings);
  }

  bool StepUntil(const std::function<bool()>& done) { return engine::testing::StepUntil(loop, done); }

  // Runs a lookup to its answer; the outer optional is empty when no answer came.
  std::optional<PictureAnswer> Lookup(const QString& scratchId) {
    std::optional<PictureAnswer> answer;
    store->GetImageModelWithScratchID(scratchId, [&](PictureAnswer picture) { answer = std::move(picture); });
    if (!StepUntil([&] { return answer.has_value(); })) return std::nullopt;
    // Callers check two levels: an empty outer value means the wait gave up, while a filled outer
    // value holding an empty one means the lookup answered with a failure. For the unknown id
    // 987654 the first check passes and the second is false.
    return answer;
  }

  // A picture the backend lists.
  int SomePictureId() {
    engine::WebRequest list(engine::WebRequest::Method::Get,
                              QUrl(backend->BaseUrl() + QStringLiteral("/api/resources/images/?page_size=1")));
    list.Send();
    if (!StepUntil([&] { return list.IsDone(); })) return 0;
    const auto page = engine::JsonReader::Read<CategoriesIdResponse>(list.Body());
    // 0 stands for no answer, unreadable JSON or an empty list, so callers assert that the id is
    // above 0.
    return page && !page->results.empty() ? page->results.front().id : 0;
  }

  QString PopupText() const { return engine::ui::TextRef(ui->GetContent()).Text(); }
  bool Shown(QObject* button) const { return qobject_cast<QQuickItem*>(button)->isVisible(); }

  static inline std::unique_ptr<QTemporaryDir> serverDir;
  static inline std::unique_ptr<server::EmbeddedServer> backend;
  QQmlEngine qml;
  std::unique_ptr<QQuickItem> popup;
  std::unique_ptr<VornUIUtilites> ui;
};

TEST_F(PictureLookupTest, AListedPictureComesBackAndAnUnknownOneShowsTheServersMessage) {
  const int id = SomePictureId();
  ASSERT_GT(id, 0);
  const auto found = Lookup(QString::number(id));
  ASSERT_TRUE(found);
  ASSERT_TRUE(*found);
  EXPECT_EQ((*found)->id, id);
  EXPECT_FALSE((*found)->outline.isEmpty());
  EXPECT_FALSE((*found)->region.isEmpty());
  EXPECT_TRUE(PopupText().isEmpty());

  const auto missing = Lookup(QStringLiteral("987654"));
  ASSERT_TRUE(missing);
  EXPECT_FALSE(*missing);
  EXPECT_EQ(PopupText(), QStringLiteral("Picture not found."));
  EXPECT_TRUE(Shown(ui->GetOkBtn()));
  EXPECT_EQ(engine::ui::ButtonRef(ui->GetOkBtn()).Label(), QStringLiteral("OK"));
  EXPECT_FALSE(Shown(ui->GetCancelBtn()));
}

// The probe lets the system pick a free port and closes it at the end of its block, so the lookup
// that follows meets a port where nobody listens.
TEST_F(PictureLookupTest, NoAnswerShowsTheOfflineText) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    closedPort = probe.serverPort();
  }
  UseBackend(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
  const auto answer = Lookup(QStringLiteral("1"));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  EXPECT_EQ(PopupText(), VornUIUtilites::NoInternetText);
}

TEST_F(PictureLookupTest, ANewLookupAbortsThePendingOneWithoutAPopup) {
  const int id = SomePictureId();
  ASSERT_GT(id, 0);
  // A list rather than an optional, so that a second call of the same callback would show up in
  // the count.
  std::vector<PictureAnswer> first;
  // The loop isn't stepped between this call and the next lookup, so this request is still pending
  // when the second one starts. It asks for an unknown id on purpose: had its answer been handled,
  // the popup would hold the not-found text.
  store->GetImageModelWithScratchID(QStringLiteral("987654"), [&](PictureAnswer p) { first.push_back(std::move(p)); });
  const auto second = Lookup(QString::number(id));
  // The first caller was told at once, and its request never reported the missing picture.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FALSE(first.front());
  ASSERT_TRUE(second);
  ASSERT_TRUE(*second);
  EXPECT_EQ((*second)->id, id);
  EXPECT_TRUE(PopupText().isEmpty());
}

TEST_F(PictureLookupTest, TheRequestSkipsTheCacheAndABrokenAnswerIsAFailure) {
  engine::nettest::ScriptedHttpServer scripted;
  UseBackend(scripted.Url(QStringLiteral("/")).toString());
  engine::nettest::ScriptedHttpServer::Reply broken;
  broken.headers = {{"Content-Type", "application/json"}};
  broken.body = "<html>maintenance</html>";
  scripted.Script("/api/resources/image/big/12/", broken);
  engine::nettest::ScriptedHttpServer::Reply empty = broken;
  // The first body isn't JSON at all; this one parses but carries none of a picture's fields, so a
  // successful parse alone must not count as a found picture.
  empty.body = "{}";
  scripted.Script("/api/resources/image/big/13/", empty);

  for (const char* id : {"12", "13"}) {
    // Clears what the previous round left in the popup, otherwise the text shown for 12 would
    // satisfy the check for 13.
    ui->CloseButtonPressed();
    engine::ui::TextRef(ui->GetContent()).SetPlainText({});
    const auto answer = Lookup(QString::fromLatin1(id));
    ASSERT_TRUE(answer) << id;
    EXPECT_FALSE(*answer) << id;
    EXPECT_FALSE(PopupText().isEmpty()) << id;
  }
  ASSERT_EQ(scripted.Requests().size(), 2);
  EXPECT_EQ(scripted.Requests().front().method, QByteArray("GET"));
  EXPECT_EQ(scripted.Requests().front().Header("Cache-Control"), QByteArray("no-cache"));
}

TEST_F(PictureLookupTest, TextThatIsNotAPictureIdSendsNothing) {
  engine::nettest::ScriptedHttpServer scripted;
  UseBackend(scripted.Url(QStringLiteral("/")).toString());
  // Covers empty text, a path that climbs out of the address, digits followed by a path and query,
  // digits followed by a letter, and a negative number that an ordinary integer conversion would
  // accept.
  for (const QString& id : {QStringLiteral(""), QStringLiteral("../../accounts/profile/settings"),
                            QStringLiteral("7/?x=1"), QStringLiteral("12a"), QStringLiteral("-3")}) {
    std::vector<PictureAnswer> answers;
    store->GetImageModelWithScratchID(id, [&](PictureAnswer p) { answers.push_back(std::move(p)); });
    // The loop hasn't been stepped yet, so the callback must have run inside the call itself.
    ASSERT_EQ(answers.size(), 1u) << id.toStdString();
    EXPECT_FALSE(answers.front()) << id.toStdString();
    EXPECT_EQ(PopupText(), QStringLiteral("Picture not found.")) << id.toStdString();
    // A request to loopback cannot have finished yet; one that was sent is still on its way.
    EXPECT_EQ(engine::NetworkAccess::InFlight(), 0) << id.toStdString();
  }
  // Gives a request that was queued for a later step the chance to reach the server before the
  // list is checked.
  for (int i = 0; i < 20; ++i) loop.Step();
  EXPECT_TRUE(scripted.Requests().isEmpty());
}

}  // namespace
