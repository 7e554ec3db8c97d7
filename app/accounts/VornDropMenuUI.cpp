/*
 * Drives the menu panel: it restores the sound switches from the settings store, passes presses on
 * to the sound system, the screens or the browser, and tells its bindings when the sign-in state
 * may have changed. Start does the subscribing and restoring; after that the panel only reacts to
 * presses and bus events. The switch states live in the store under two string keys, not in this
 * object.
 */
#include "app/accounts/VornDropMenuUI.h"

#include <QCoreApplication>
#include <QSysInfo>

#include "app/accounts/LinkOpener.h"
#include "app/accounts/VornUserManager.h"
#include "app/core/AppSettings.h"
#include "app/core/SoundSwitches.h"
#include "app/core/SystemEventCannon.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

namespace {

const QString Menu = QStringLiteral("Menu");
const QString DropMenu = QStringLiteral("Drop Menu");

// A missing key falls back to "true", which is not "False", so a switch is on until it is turned
// off. The comparison is case-sensitive: only the exact spelling that Store writes counts as off.
bool StoredOn(const QString& key) {
  return engine::SettingsStore::Shared().GetString(key, QStringLiteral("true")) != QLatin1String("False");
}

void Store(const QString& key, bool on) {
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetString(key, on ? QStringLiteral("True") : QStringLiteral("False"));
  store.Save();
}

void ShowPicture(QQuickItem* picture, bool shown) {
  if (picture) picture->setVisible(shown);
}

}  // namespace

bool VornDropMenuUI::EffectsOn() { return StoredOn(EffectsSoundKey); }

bool VornDropMenuUI::MusicOn() { return StoredOn(MusicSoundKey); }

QString VornDropMenuUI::BuildLine() {
  return AppSettings::Current().productName + QLatin1Char('_') + QCoreApplication::applicationVersion() +
         QLatin1Char('_') + QSysInfo::prettyProductName();
}

bool VornDropMenuUI::IsSignedIn() const {
  auto* manager = VornUserManager::Instance();
  return manager && manager->IsSignedIn();
}

void VornDropMenuUI::Start() {
  // The kind of event is not examined: any of them makes bindings read `signedIn` again, and
  // IsSignedIn asks the manager each time.
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents, const QVariant&) { emit signedInChanged(); });
  emit signedInChanged();
  engine::ui::TextRef(buildNumber).SetPlainText(BuildLine());
  RestoreSwitches();
}

void VornDropMenuUI::RestoreSwitches() {
  // The panel starts when it is first opened; the stored states are there at once, so the
  // switches show them from the first frame instead of flipping a second later.
  const bool effects = EffectsOn();
  const bool music = MusicOn();
  // Notify::No keeps the restore from being taken for a user's press, which would write the state
  // just read back again.
  engine::ui::ToggleRef(soundToggleButton).SetOn(effects, engine::ui::Notify::No);
  engine::ui::ToggleRef(musicToggleButton).SetOn(music, engine::ui::Notify::No);
  ShowPicture(soundToggleOffImage, !effects);
  ShowPicture(musicToggleOffImage, !music);
}

// A live SoundSwitches is handed the change; without one the choice is written straight to the
// store, where EffectsOn finds it later.
void VornDropMenuUI::SoundTogglePressed(bool val) {
  ShowPicture(soundToggleOffImage, !val);
  if (SoundSwitches* sound = SoundSwitches::Current()) sound->ToggleEffectsSound(val);
  else Store(EffectsSoundKey, val);
}

void VornDropMenuUI::MusicTogglePressed(bool val) {
  ShowPicture(musicToggleOffImage, !val);
  if (SoundSwitches* sound = SoundSwitches::Current()) sound->ToggleMusicSound(val);
  else Store(MusicSoundKey, val);
}

void VornDropMenuUI::TutorialButtonPressed() {
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("Tutorial"), QStringLiteral("Utils"));
}

void VornDropMenuUI::SignInPressed() {
  auto* screens = engine::ui::UIScreenManager::Instance();
  if (!screens) return;
  auto* manager = VornUserManager::Instance();
  // A signed-in user has no need of the forms, so the same entry closes the panel and acts as a
  // press on `myWorkButton`.
  if (manager && manager->IsSignedIn()) {
    screens->Hide(DropMenu, Menu);
    screens->PerformClick(myWorkButton);
    return;
  }
  screens->Show(QStringLiteral("SignInUp"), QStringLiteral("Utils"));
  screens->Hide(DropMenu, Menu);
}

void VornDropMenuUI::FollowOnFBPressed() { LinkOpener::Open(AppSettings::Current().socialPages.facebook); }

void VornDropMenuUI::InstagramFollowPressed() { LinkOpener::Open(AppSettings::Current().socialPages.instagram); }

void VornDropMenuUI::RateUsPressed() { LinkOpener::Open(AppSettings::Current().storePage); }

void VornDropMenuUI::MoreAppsPressed() { LinkOpener::Open(AppSettings::Current().moreAppsPage); }

void VornDropMenuUI::PrivacyPolicyPressed() { LinkOpener::Open(AppSettings::Current().privacyPolicy); }

void VornDropMenuUI::TOSPressed() { LinkOpener::Open(AppSettings::Current().termsOfService); }

}  // namespace app
