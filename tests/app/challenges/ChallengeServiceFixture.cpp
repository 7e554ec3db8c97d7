/*
 * Builds the surroundings in which the challenge service runs without its screens. One embedded
 * server with generated data lives as long as the suite, while the data folder, settings, popup
 * and managers are made anew for each test. The constructor puts the folder, the server address
 * and the store in place before it wakes the managers, and the destructor takes them down in the
 * opposite direction. Settings, folder override and store are process-wide, so they are put back
 * at the end. Requests finish only while the frame loop is stepped, which the waiting helpers do.
 */
#include "ChallengeServiceFixture.h"

#include <QDir>
#include <QQmlComponent>

#include "app/core/AppSettings.h"
#include "engine/io/DataFolder.h"
#include "tests/support/StepUntil.h"

namespace app::testing {

// Accounts, entries and votes made by one test stay on the server for the tests after it, so tests
// compare with values read beforehand or use names of their own.
void ChallengeServiceTest::SetUpTestSuite() {
  serverData = std::make_unique<QTemporaryDir>();
  server::ServerConfig config;
  config.dataDir = serverData->path();
  config.seedSource = server::SeedSource::Generated;
  config.seedPicturesPerCategory = 2;
  config.seedImageSize = 32;
  config.seedMedia = server::MediaSeed::None;
  config.passwordCost = server::PasswordCost::Minimal;
  backend = std::make_unique<server::EmbeddedServer>(config);
  QString error;
  ASSERT_TRUE(backend->Start(&error)) << error.toStdString();
}

void ChallengeServiceTest::TearDownTestSuite() {
  // The server keeps its data in the temporary directory, so it has to go before the directory is
  // deleted.
  backend.reset();
  serverData.reset();
}

ChallengeServiceTest::ChallengeServiceTest() {
  engine::DataFolder::SetOverride(data.path());
  UseBackend(backend->BaseUrl());
  QQmlComponent component(&qml);
  component.setData("import QtQuick\nItem { Text { objectName: \"content\" } }", QUrl());
  popup.reset(qobject_cast<QQuickItem*>(component.create()));
  // An ASSERT would need to return, which a constructor doesn't allow, so the failure is recorded
  // and the null popup is guarded against below.
  EXPECT_NE(popup, nullptr) << component.errorString().toStdString();
  ui = std::make_unique<VornUIUtilites>();
  if (popup) ui->SetContent(popup->findChild<QObject*>(QStringLiteral("content")));
  ui->Wake();
  plain = std::make_unique<engine::SettingsStore>(QDir(data.path()).filePath(QStringLiteral("settings.json")));
  store = std::make_unique<engine::ProtectedStore>(data.path(), plain.get(),
                                                   engine::ProtectedStore::KeySource::KeyFileOnly);
  // Hands over a plain pointer; the fixture remains the owner. It is set before the user manager
  // wakes.
  VornUserManager::UseStore(store.get());
  selection = std::make_unique<VornGameManager>();
  selection->Wake();
  users = std::make_unique<VornUserManager>();
  users->Wake();
  manager = std::make_unique<VornChallengesManager>();
  manager->Wake();
  loop.Step();
}

ChallengeServiceTest::~ChallengeServiceTest() {
  // The reverse of the order in the constructor, followed by one step of the loop for work left
  // behind by the managers.
  manager.reset();
  users.reset();
  selection.reset();
  ui.reset();
  loop.Step();
  // The members are destroyed after this body, so the shared pointer is cleared while the store
  // still exists.
  VornUserManager::UseStore(nullptr);
  AppSettings::Set({});
  engine::DataFolder::SetOverride({});
}

void ChallengeServiceTest::UseBackend(const QString& baseUrl) {
  AppSettings settings;
  settings.baseUrl = baseUrl;
  AppSettings::Set(settings);
}

bool ChallengeServiceTest::StepUntil(const std::function<bool()>& done) {
  return engine::testing::StepUntil(loop, done);
}

// Registering doesn't sign in, so two requests are made, each reading its data from the user
// object filled just before. The name must not have been used earlier in the suite, as the server
// is shared.
void ChallengeServiceTest::SignIn(const QString& name) {
  RegistrationUser registration;
  registration.username = name;
  registration.password = QStringLiteral("a long secret 7");
  registration.email = name + QStringLiteral("@example.org");
  users->GetUser().UpdateRegistrationUser(registration);
  std::optional<VornResponseStatus> registered;
  users->RegisterUser([&](VornResponseStatus status, const QString&, const QString&) { registered = status; });
  ASSERT_TRUE(StepUntil([&] { return registered.has_value(); }));
  ASSERT_EQ(*registered, VornResponseStatus::success);
  User user;
  user.username = name;
  user.password = registration.password;
  users->GetUser().UpdateCurrentUser(user);
  std::optional<VornResponseStatus> signedIn;
  users->SignInUser([&](VornResponseStatus status, const QString&, const QString&) { signedIn = status; });
  ASSERT_TRUE(StepUntil([&] { return signedIn.has_value(); }));
  ASSERT_TRUE(users->IsSignedIn());
}

QString ChallengeServiceTest::PopupText() const {
  QObject* content = popup ? popup->findChild<QObject*>(QStringLiteral("content")) : nullptr;
  return content ? content->property("text").toString() : QString();
}

// The optional tells "not answered" from "answered false". A call may answer before it returns, in
// which case the wait ends at once. Without an answer the test is marked as failed and false is
// returned.
bool ChallengeServiceTest::Run(const std::function<void(VornChallengesManager::ReturnFunc)>& call) {
  std::optional<bool> answer;
  call([&](bool ok) { answer = ok; });
  EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
  return answer.value_or(false);
}

}  // namespace app::testing
