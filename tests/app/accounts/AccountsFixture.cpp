/*
 * Builds the stores and helper actions that the account tests share. The protected store works
 * over the plain one and is handed to the user manager as a raw pointer, so a restart removes the
 * scenes before it replaces the stores. Restart() repeats the whole start over the same folder,
 * while the panel helpers drive the form by element name and the waiting helpers step the loop
 * until a condition holds.
 */
#include "AccountsFixture.h"

#include <QDir>
#include <QFile>

#include "app/core/GameManager.h"
#include "app/scenes/SceneList.h"
#include "engine/ui/InputFieldRef.h"
#include "engine/ui/ScreenElement.h"

namespace app::testing {

AccountsTest::AccountsTest() { MakeStores(); }

void AccountsTest::MakeStores() {
  // The protected store holds a pointer to the plain one, so it is destroyed first and made last.
  store.reset();
  plain.reset();
  plain = std::make_unique<engine::SettingsStore>(QDir(data.path()).filePath(QStringLiteral("accounts.json")));
  store = std::make_unique<engine::ProtectedStore>(data.path(), plain.get(), keySource, keyStore);
  VornUserManager::UseStore(store.get());
}

AccountsTest::~AccountsTest() {
  // The scenes go while the store still exists, with a loop step for deferred work. The manager
  // then drops its pointer before the members are destroyed.
  scenes.reset();
  loop.Step();
  VornUserManager::UseStore(nullptr);
}

void AccountsTest::SetUp() { StartMenu(); }

void AccountsTest::StartMenu() {
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_NE(Users(), nullptr);
  ASSERT_NE(Ui(), nullptr);
  // The busy indicator of the catalogue's loading takes every tap until it is gone.
  auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
  // Requiring a categories request keeps a frame before loading begins from counting as loaded.
  // Restart() resets the counts so that an earlier start cannot satisfy this.
  ASSERT_TRUE(FramesUntil([&] {
    GameManager* game = GameManager::Instance();
    return game && !game->LoadingCategories() && Requests(QStringLiteral("/api/resources/categories/")) > 0 &&
           !busy->isVisible();
  }));
}

void AccountsTest::Restart() {
  scenes.reset();
  loop.Step();
  // Made anew here so that a changed keySource or keyStore takes effect.
  MakeStores();
  scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
  InstallScenes(*scenes);
  ResetRequests();
  StartMenu();
}

void AccountsTest::Register(const QString& name, const QString& password) {
  RegistrationUser registration;
  registration.username = name;
  registration.password = password;
  registration.email = name + QStringLiteral("@example.org");
  Users()->GetUser().UpdateRegistrationUser(registration);
  std::optional<VornResponseStatus> result;
  Users()->RegisterUser([&](VornResponseStatus status, const QString&, const QString&) { result = status; });
  ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
  ASSERT_EQ(*result, VornResponseStatus::success);
}

void AccountsTest::Type(const QString& field, const QString& text) {
  const engine::ui::InputFieldRef ref(Find(field));
  ASSERT_TRUE(ref.IsValid()) << field.toStdString();
  ref.SetText(text);
}

void AccountsTest::SignInThroughPanel(const QString& name, const QString& password) {
  OpenSignInUp();
  Type(QStringLiteral("signInUserName"), name);
  Type(QStringLiteral("signInPassword"), password);
  Tap(QStringLiteral("signInButton"));
}

void AccountsTest::OpenSignInUp() {
  Ui()->ShowSignUpInUI();
  // Taps land where a person sees the buttons: once the panel has finished showing.
  Advance(0.5);
  Frames(2);
}

bool AccountsTest::PopupShown() const { return Ui()->GetPopup() && Ui()->GetPopup()->IsShown(); }

bool AccountsTest::Shown(const QString& name, const QString& category) const {
  return screens.IsShown(name, category);
}

QString AccountsTest::OutboxText() {
  QString all;
  const QDir outbox(QDir(serverData->path()).filePath(QStringLiteral("outbox")));
  for (const QString& name : outbox.entryList(QDir::Files)) {
    QFile file(outbox.filePath(name));
    if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
  }
  return all;
}

QString AccountsTest::AwaitPopup() {
  EXPECT_TRUE(StepUntil([&] { return PopupShown(); }));
  return PopupText();
}

}  // namespace app::testing
