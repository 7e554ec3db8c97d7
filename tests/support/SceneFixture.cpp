/*
 * Sets up the app's scenes for a test: one backend for the suite in static members, and for each
 * test a window, input and scene manager around one frame loop. The constructor points the data
 * folder and settings at this test before the scenes are installed; the destructor undoes this
 * once the scenes are gone. Frames pass only when a helper steps the loop, and the helpers that
 * tap or grab also render the window. Finished HTTP replies are noted in `sent`, which Requests
 * searches.
 */
#include "tests/support/SceneFixture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QTest>

#include "app/artworks/VornImagesManager.h"
#include "app/core/AppSettings.h"
#include "app/scenes/SceneList.h"
#include "engine/io/DataFolder.h"
#include "engine/net/NetworkAccess.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/Install.h"
#include "engine/ui/TextRef.h"
#include "tests/support/StepUntil.h"

namespace app::testing {

void SceneTest::SetUpTestSuite() {
  server::ServerConfig config;
  config.seedSource = server::SeedSource::Generated;
  config.seedPicturesPerCategory = 2;
  config.seedImageSize = 64;
  StartServer(config);
}

// The folder, media and password cost in `config` are overwritten here, so a suite that wants
// media must pass `media` rather than set config.seedMedia.
void SceneTest::StartServer(server::ServerConfig config, server::MediaSeed media) {
  serverData = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(serverData->isValid());
  config.dataDir = serverData->path();
  // The community's music and videos take long to make under the sanitizers and few scene tests
  // need them.
  config.seedMedia = media;
  config.passwordCost = server::PasswordCost::Minimal;
  server = std::make_unique<server::EmbeddedServer>(config);
  QString error;
  ASSERT_TRUE(server->Start(&error)) << error.toStdString();
}

void SceneTest::TearDownTestSuite() {
  // The server goes first, as it works on files in the folder that the next line deletes.
  server.reset();
  serverData.reset();
}

QString SceneTest::BaseUrl() { return server ? server->BaseUrl() : QString(); }

SceneTest::SceneTest() {
  engine::DataFolder::SetOverride(data.path());
  // A suite without a backend keeps the settings as they are.
  if (server) {
    AppSettings settings;
    settings.baseUrl = server->BaseUrl();
    AppSettings::Set(settings);
  }
  engine::ui::Install(qml);
  window.resize(540, 960);
  window.show();
  input = std::make_unique<engine::ui::Input>(loop, &window);
  scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
  InstallScenes(*scenes);
  // The one network manager outlives each test's data folder; its response cache moves along.
  if (auto* cache = qobject_cast<QNetworkDiskCache*>(engine::NetworkAccess::Manager().cache()))
    cache->setCacheDirectory(engine::DataFolder::FilePath(QStringLiteral("httpCache")));
  // An address is added when its reply finishes, so a request still under way is not counted yet.
  // Other schemes, such as file or qrc, are left out.
  counting = QObject::connect(&engine::NetworkAccess::Manager(), &QNetworkAccessManager::finished,
                              [this](QNetworkReply* reply) {
                                if (reply->url().scheme().startsWith(QLatin1String("http")))
                                  sent << reply->url().toString();
                              });
}

SceneTest::~SceneTest() {
  // The network manager outlives this object and the handler captures `this`, so the connection
  // must not stay.
  QObject::disconnect(counting);
  // Artwork writes still under way need the data folder, which goes away with this test.
  if (VornImagesManager* artworks = VornImagesManager::Instance()) artworks->WaitForWrites();
  scenes.reset();
  // One more frame while the window and input still exist, so that events left over from the
  // scenes are delivered.
  loop.Step();
  input.reset();
  AppSettings::Set({});
  engine::DataFolder::SetOverride({});
}

void SceneTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) loop.Step(frame);
}

void SceneTest::Advance(double seconds) { loop.Advance(seconds, frame); }

void SceneTest::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    loop.Step(frame);
    window.update();
    QCoreApplication::processEvents();
  }
}

bool SceneTest::StepUntil(const std::function<bool()>& done, double realSeconds) {
  return engine::testing::StepUntil(loop, done, realSeconds, frame);
}

bool SceneTest::FramesUntil(const std::function<bool()>& done, double realSeconds) {
  // The condition runs before each step, so every check of `done` comes after a render request and
  // a round of events.
  return StepUntil([&] {
    window.update();
    QCoreApplication::processEvents();
    return done();
  }, realSeconds);
}

void SceneTest::LoadAndStep(const QString& scene) {
  ASSERT_TRUE(scenes->LoadScene(scene));
  // Loaded at the end of the first frame, started on the second.
  Step(2);
  ASSERT_EQ(scenes->ActiveSceneName(), scene);
}

// Several items may share a name; hidden ones are passed over.
void SceneTest::Tap(const QString& objectName) {
  for (QQuickItem* item : FindAll<QQuickItem>(objectName))
    if (item->isVisible()) return Tap(item);
  ADD_FAILURE() << "no visible item named " << objectName.toStdString();
}

void SceneTest::Tap(QQuickItem* item) {
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isVisible()) << item->objectName().toStdString();
  // Mapped through the item's parents: an unscaled 100 by 40 item at (20, 300) in the scene is
  // clicked at (70, 320).
  const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  Frames(2);
}

QString SceneTest::TextOf(const QString& objectName) const {
  QObject* object = Find(objectName);
  // Checked by class name, which needs no private Qt header.
  if (object && object->inherits("QQuickAbstractButton")) return engine::ui::ButtonRef(object).Label();
  return engine::ui::TextRef(object).DisplayedText();
}

void SceneTest::Screenshot(const QString& fileName) {
  Frames(6);
  const QImage shot = window.grabWindow();
  ASSERT_FALSE(shot.isNull());
  const QString folder = qEnvironmentVariable("PLUMVALE_SCREENSHOT_DIR", QDir::tempPath());
  EXPECT_TRUE(shot.save(QDir(folder).filePath(fileName)));
}

// Every address contains the empty string, so the default fragment counts them all.
int SceneTest::Requests(const QString& fragment) const {
  int count = 0;
  for (const QString& url : sent)
    if (url.contains(fragment)) ++count;
  return count;
}

}  // namespace app::testing
