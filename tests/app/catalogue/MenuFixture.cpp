#include "tests/app/catalogue/MenuFixture.h"

#include <QElapsedTimer>
#include <QNetworkDiskCache>
#include <QThread>
#include <QQuickItem>

#include "app/artworks/VornImagesManager.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/scenes/AppQmlTypes.h"
#include "app/scenes/SceneList.h"
#include "engine/io/DataFolder.h"
#include "engine/net/NetworkAccess.h"
#include "engine/ui/Install.h"

namespace app::testing {

namespace {
// The app's pages are 72 pictures; two and a bit pages per category show the paging.
constexpr int PicturesPerCategory = 150;
}  // namespace

void MenuTest::SetUpTestSuite() {
  server::ServerConfig config;
  config.seedSource = server::SeedSource::Generated;
  config.seedPicturesPerCategory = PicturesPerCategory;
  config.seedImageSize = 64;
  StartServer(config);
}

void MenuTest::StartServer(server::ServerConfig config) {
  serverData = std::make_unique<QTemporaryDir>();
  config.dataDir = serverData->path();
  // The community's music and videos take long to make under the sanitizers and no menu test
  // plays them.
  config.seedMedia = server::MediaSeed::None;
  config.passwordCost = server::PasswordCost::Minimal;
  server = std::make_unique<server::EmbeddedServer>(config);
  QString error;
  ASSERT_TRUE(server->Start(&error)) << error.toStdString();
}

void MenuTest::TearDownTestSuite() {
  server.reset();
  serverData.reset();
}

void MenuTest::SetUp() {
  data = std::make_unique<QTemporaryDir>();
  engine::DataFolder::SetOverride(data->path());
  AppSettings settings;
  settings.baseUrl = server->BaseUrl();
  AppSettings::Set(settings);
  loop = std::make_unique<engine::FrameLoop>();
  screens = std::make_unique<engine::ui::UIScreenManager>();
  qml = std::make_unique<QQmlEngine>();
  engine::ui::Install(*qml);
  RegisterAppQmlTypes();
  window = std::make_unique<QQuickWindow>();
  window->resize(540, 960);
  window->show();
  scenes = std::make_unique<engine::SceneManager>(qml.get(), window->contentItem());
  InstallScenes(*scenes);
  // The one network manager outlives each test's data folder; its response cache moves along.
  if (auto* cache = qobject_cast<QNetworkDiskCache*>(engine::NetworkAccess::Manager().cache()))
    cache->setCacheDirectory(engine::DataFolder::FilePath(QStringLiteral("httpCache")));
  counting = QObject::connect(&engine::NetworkAccess::Manager(), &QNetworkAccessManager::finished,
                              [this](QNetworkReply* reply) {
                                if (reply->url().scheme().startsWith(QLatin1String("http")))
                                  sent << reply->url().toString();
                              });
}

void MenuTest::TearDown() {
  QObject::disconnect(counting);
  if (VornImagesManager* artworks = VornImagesManager::Instance()) artworks->WaitForWrites();
  scenes.reset();
  loop->Step();
  window.reset();
  qml.reset();
  screens.reset();
  loop.reset();
  engine::DataFolder::SetOverride({});
}

void MenuTest::OpenMenu() {
  ASSERT_TRUE(scenes->LoadScene(QStringLiteral("Main Menu")));
  ASSERT_TRUE(StepUntil([this] { return Menu() && Menu()->RowCount() > 0; }));
}

void MenuTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) loop->Step(1.0 / 60.0);
}

void MenuTest::Advance(double seconds) { loop->Advance(seconds, 1.0 / 60.0); }

bool MenuTest::StepUntil(const std::function<bool()>& done, double seconds) {
  QElapsedTimer real;
  real.start();
  const double until = loop->GetClock().Time() + seconds;
  while (!done()) {
    if (loop->GetClock().Time() > until || real.elapsed() > 30000) return false;
    Step();
    // Answers arrive in real time; a frame clock racing ahead would time out before they do.
    QThread::usleep(400);
  }
  return true;
}

ImageCategoryContainer* MenuTest::Row(const QString& name) const {
  if (!Menu()) return nullptr;
  for (const auto& row : Menu()->Rows())
    if (row && row->catName == name) return row;
  return nullptr;
}

QObject* MenuTest::Find(const QString& objectName) const {
  return window->contentItem()->findChild<QObject*>(objectName);
}

int MenuTest::Requests(const QString& fragment) const {
  int count = 0;
  for (const QString& url : sent)
    if (url.contains(fragment)) ++count;
  return count;
}

}  // namespace app::testing
