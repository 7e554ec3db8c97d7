/*
 * Handles the answers of a rating prompt. The "rated" flag is read from the settings store in
 * Awake, and once it is set further presses of loveit do nothing.
 */
#include "app/accounts/RateUs.h"

#include <QUrl>

#include "app/accounts/LinkOpener.h"
#include "app/core/AppSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/ScreenElement.h"

namespace app {

namespace {

// Percent-encodes one query value: the body's "Plumvale :" followed by a line break becomes
// "Plumvale%20%3A%0D%0A".
QString Escape(const QString& text) {
  return QString::fromUtf8(QUrl::toPercentEncoding(text)).replace(QLatin1Char('+'), QStringLiteral("%20"));
}

}  // namespace

RateUs::RateUs(QObject* parent)
    : Component(parent),
      playstorelink(AppSettings::Current().storePage),
      mailto(AppSettings::Current().supportEmail) {}

void RateUs::Awake() { isRated = engine::SettingsStore::Shared().GetInt(RatedKey, 0) != 0; }

void RateUs::loveit() {
  if (isRated) return;
  // The flag is saved before the page is opened and the result of Open is not looked at, so it
  // stays set whether or not a browser came up.
  engine::SettingsStore::Shared().SetInt(RatedKey, 1);
  engine::SettingsStore::Shared().Save();
  LinkOpener::Open(playstorelink);
  isRated = true;
}

void RateUs::notreally() { LinkOpener::Open(MailAddress(mailto)); }

void RateUs::Close() {
  if (auto* element = qobject_cast<engine::ui::ScreenElement*>(HostItem())) element->Hide();
  auto* scenes = engine::SceneManager::Instance();
  const QString menu = QStringLiteral("Main Menu");
  if (scenes && scenes->ActiveSceneName() != menu) scenes->LoadScene(menu);
}

QString RateUs::MailAddress(const QString& mailto) {
  return QStringLiteral("mailto:") + mailto + QStringLiteral("?subject=") + Escape(QStringLiteral("Problem")) +
         QStringLiteral("&body=") + Escape(QStringLiteral("Plumvale :\r\nProblems with Game"));
}

}  // namespace app
