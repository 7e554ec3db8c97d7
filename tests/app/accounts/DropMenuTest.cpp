/*
 * Drives the drop menu and the rating prompt and checks what they leave behind: stored keys,
 * opened addresses and shown panels. A recording opener takes the place of the real one, so links
 * are compared as a list of addresses in opening order. The tests start from emptied shared
 * settings, and one of them restarts the scenes to show that a switch is read back from its key.
 */
#include "AccountsFixture.h"
#include "app/accounts/LinkOpener.h"
#include "app/accounts/RateUs.h"
#include "app/accounts/VornDropMenuUI.h"
#include "app/core/AppSettings.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/ToggleRef.h"
#include "tests/support/platform/RecordingUrlOpener.h"

using namespace app;
using app::testing::AccountsTest;

namespace {

class DropMenuTest : public AccountsTest {
 protected:
  // Runs before SetUp() starts the menu, so the menu does not see a switch or rating key left by
  // an earlier test.
  DropMenuTest() {
    LinkOpener::Use(&opener);
    engine::SettingsStore::Shared().DeleteAll();
  }
  // The opener dies before the base destructor removes the scenes, so it is unregistered first.
  ~DropMenuTest() override { LinkOpener::Use(nullptr); }

  void OpenMenu() {
    Tap(QStringLiteral("dropMenuButton"));
    Advance(0.5);
    Frames(2);
    ASSERT_TRUE(Shown(QStringLiteral("Drop Menu"), QStringLiteral("Menu")));
  }
  bool Visible(const QString& name) const { return Find<QQuickItem>(name)->isVisible(); }

  engine::platform::RecordingUrlOpener opener;
};

}  // namespace

TEST_F(DropMenuTest, SwitchesStoreTheirKeysAndComeBackAtTheNextStart) {
  OpenMenu();
  EXPECT_FALSE(Visible(QStringLiteral("soundOffImage")));
  Tap(QStringLiteral("soundToggle"));
  EXPECT_EQ(engine::SettingsStore::Shared().GetString(VornDropMenuUI::EffectsSoundKey), QStringLiteral("False"));
  EXPECT_TRUE(Visible(QStringLiteral("soundOffImage")));
  // The untouched switch writes nothing; after the restart its missing key reads as on.
  EXPECT_FALSE(engine::SettingsStore::Shared().HasKey(VornDropMenuUI::MusicSoundKey));

  Restart();
  OpenMenu();
  EXPECT_FALSE(engine::ui::ToggleRef(Find(QStringLiteral("soundToggle"))).IsOn());
  EXPECT_TRUE(engine::ui::ToggleRef(Find(QStringLiteral("musicToggle"))).IsOn());
  EXPECT_TRUE(Visible(QStringLiteral("soundOffImage")));
  EXPECT_FALSE(Visible(QStringLiteral("musicOffImage")));
}

TEST_F(DropMenuTest, LinksOpenTheAddressesOfTheSettings) {
  const AppSettings& settings = AppSettings::Current();
  const std::pair<const char*, QString> links[] = {
      {"dropRateUs", settings.storePage},           {"dropMoreApps", settings.moreAppsPage},
      {"dropFacebook", settings.socialPages.facebook}, {"dropInstagram", settings.socialPages.instagram},
      {"dropPrivacy", settings.privacyPolicy},      {"dropTerms", settings.termsOfService},
  };
  OpenMenu();
  for (const auto& [button, address] : links) {
    Tap(QString::fromLatin1(button));
    // back() needs a non-empty list, so a tap that opened nothing ends the test here.
    ASSERT_FALSE(opener.Opened().empty());
    EXPECT_EQ(opener.Opened().back(), QUrl(address)) << button;
  }
  // Six links and six openings in total, so no tap opened two addresses.
  EXPECT_EQ(opener.Opened().size(), std::size(links));
  EXPECT_EQ(TextOf(QStringLiteral("buildNumber")), VornDropMenuUI::BuildLine());
  EXPECT_TRUE(VornDropMenuUI::BuildLine().startsWith(QStringLiteral("Plumvale_")));
}

TEST_F(DropMenuTest, SignInEntryOpensTheFormOrMyWork) {
  OpenMenu();
  Tap(QStringLiteral("dropSignIn"));
  Advance(0.5);
  EXPECT_TRUE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  EXPECT_FALSE(Shown(QStringLiteral("Drop Menu"), QStringLiteral("Menu")));

  Register(QStringLiteral("menu_eve"), QStringLiteral("menu-password-1"));
  SignInThroughPanel(QStringLiteral("menu_eve"), QStringLiteral("menu-password-1"));
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  // Closes the popup raised by the sign-in, and then the panel without animation, so that neither
  // covers the menu button.
  Ui()->OkButtonPressed();
  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);
  Advance(0.5);
  OpenMenu();
  // The same entry now carries another label and leads to the user's work instead of the form.
  EXPECT_EQ(TextOf(QStringLiteral("dropSignIn")), QStringLiteral("My work"));
  Tap(QStringLiteral("dropSignIn"));
  Advance(0.5);
  EXPECT_FALSE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  EXPECT_TRUE(Shown(QStringLiteral("MyWorkTab"), QStringLiteral("Main")));
}

TEST_F(DropMenuTest, RatingPrompt) {
  Ui()->ShowRateUs();
  Advance(0.5);
  Frames(2);
  // "rated" absent reads as not rated: love-it opens the store page once and remembers it.
  Tap(QStringLiteral("loveIt"));
  ASSERT_EQ(opener.Opened().size(), 1u);
  EXPECT_EQ(opener.Opened().back(), QUrl(AppSettings::Current().storePage));
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt(RateUs::RatedKey), 1);
  // Called directly, a second love-it finds the key already at 1, so the count of openings stays
  // at 1.
  Find<RateUs>(QStringLiteral("rateUsController"))->loveit();
  EXPECT_EQ(opener.Opened().size(), 1u);

  Find<RateUs>(QStringLiteral("rateUsController"))->notreally();
  ASSERT_EQ(opener.Opened().size(), 2u);
  const QString mail = opener.Opened().back().toString(QUrl::FullyEncoded);
  // In the encoded address %20 is a space, %3A a colon and %0D%0A a line break in the mail's body.
  EXPECT_EQ(mail, QStringLiteral("mailto:") + AppSettings::Current().supportEmail +
                      QStringLiteral("?subject=Problem&body=Plumvale%20%3A%0D%0AProblems%20with%20Game"));
  // A plus sign means a space only in form encoding; a mail program would show it as typed.
  EXPECT_FALSE(mail.contains(QLatin1Char('+')));

  // The prompt comes after a finished artwork; closing it leads home.
  LoadAndStep(QStringLiteral("Sharing"));
  Ui()->ShowRateUs();
  // The menu left a moment ago may still be loading its catalogue behind the busy indicator,
  // which takes every tap while it is up.
  ASSERT_TRUE(FramesUntil([&] { return !Ui()->GetPreloader()->isVisible(); }));
  Advance(0.5);
  Frames(2);
  // The sharing scene opens with an interstitial advert over everything: close it first.
  if (auto* advert = Find<QQuickItem>(QStringLiteral("adInterstitial")); advert && advert->isVisible()) {
    Tap(QStringLiteral("adClose"));
    Frames(2);
  }
  Screenshot(QStringLiteral("accounts-rate-us.png"));
  Tap(QStringLiteral("rateUsClose"));
  // The scene change may take further loop steps, so the name is awaited rather than read at once.
  EXPECT_TRUE(StepUntil([&] { return scenes->ActiveSceneName() == QStringLiteral("Main Menu"); }));
  Advance(0.5);
  EXPECT_FALSE(Shown(QStringLiteral("RateUs"), QStringLiteral("Sharing")));
}
