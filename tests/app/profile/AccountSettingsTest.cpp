/*
 * Signs up a user, taps through the profile page and the account settings screen, and reads the
 * outcome back from toasts, popups and the user state. The fixture replaces the photo picker with
 * a recording one, so a test decides what a pick returns by setting `picker.answer` before it taps
 * the photo button. Most outcomes arrive some frames after the tap, so they are awaited with
 * StepUntil. The settings helpers need a signed-in user and an open settings screen, which means
 * SignUpAndIn, then OpenSettings, then TapSetting. Steps within a test build on what earlier steps
 * left behind, so their order matters.
 */
#include <QImage>
#include <QImageWriter>
#include <QTcpServer>

#include "ProfileFixture.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/AppSettings.h"
#include "app/core/VornGameManager.h"
#include "app/profile/VornUserAccountSettingsUI.h"
#include "app/accounts/VornSignInUpUI.h"
#include "engine/platform/PhotoPicker.h"
#include "engine/ui/InputFieldRef.h"
#include "engine/ui/RecyclingListRef.h"
#include "engine/ui/ScreenElement.h"
#include "tests/support/platform/RecordingPhotoPicker.h"

using namespace app;
using app::testing::ProfileTest;
using Settings = VornUserAccountSettingsUI;

namespace {

const QString Password = QStringLiteral("plum-Secret-42");

// `picker` is a member and the settings class is given its address. The destructor body runs
// before members are destroyed, so the address is taken back while the picker still exists.
class AccountSettingsTest : public ProfileTest {
 protected:
  AccountSettingsTest() { Settings::UsePicker(&picker); }
  ~AccountSettingsTest() override { Settings::UsePicker(nullptr); }

  // Expects a signed-in user on the profile page. ASSERT_TRUE returns from this helper alone, so
  // after a failure here the calling test still runs on.
  void OpenSettings() {
    TapWhenShown(QStringLiteral("profileSettings"));
    ASSERT_TRUE(StepUntil([&] { return Shown(QStringLiteral("UserAccountSettings"), QStringLiteral("Menu")); }));
    // Once shown, the screen loads the settings behind the busy indicator.
    Advance(0.5);
    Frames(2);
    // The placeholder repeating the user name is the sign that the settings have arrived. The name
    // must also be non-empty, or an empty placeholder would match an empty name before anything
    // was loaded.
    ASSERT_TRUE(StepUntil([&] {
      return !Users()->Username().isEmpty() &&
             engine::ui::InputFieldRef(Find(QStringLiteral("accountUsername"))).Placeholder() == Users()->Username() &&
             !Ui()->GetPreloader()->IsShown();
    }));
    Advance(0.5);
    Frames(2);
  }
  // Publishes a plain picture of `pictureId` to the gallery as the signed-in user.
  void Publish(int pictureId) {
    // The submit call below takes no picture id, so the picture is chosen through this shared
    // selection and has to be set first.
    VornGameManager::Instance()->currentlySelectedNormalPicture.id = pictureId;
    QImage image(64, 64, QImage::Format_RGBA8888);
    image.fill(QColor(120, 60, 160));
    // Empty means no answer yet, false means a refusal. Waiting for a value and then checking it
    // keeps a timeout and a failed upload apart in the test output.
    std::optional<bool> done;
    VornGalleryManager::Instance()->SubmitImageToGallery([&](bool ok) { done = ok; }, engine::Texture(image));
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);
  }
  // An opaque 300 x 200 picture with a block 100 wide and 120 high in its middle: x runs from 100
  // to 199, y from 40 to 159.
  static QImage Photo() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(250, 190, 90));
    for (int y = 40; y < 160; ++y)
      for (int x = 100; x < 200; ++x) image.setPixelColor(x, y, QColor(120, 60, 160));
    return image;
  }
  // Returns a value, so a failed save is reported with EXPECT_TRUE; the ASSERT macros work in void
  // functions alone.
  QString WriteImage(const QString& name, const QImage& image) {
    const QString path = QDir(data.path()).filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  // Scrolls the settings card to `objectName` first, as a person would, then taps it once the
  // busy indicator has faded out (while it fades it still takes every tap).
  void TapSetting(const QString& objectName) {
    EXPECT_TRUE(StepUntil([&] { return !Ui()->GetPreloader()->IsShown(); }));
    Advance(0.5);
    auto* scroller = Find<QQuickItem>(QStringLiteral("accountSettingsScroll"));
    auto* item = Find<QQuickItem>(objectName);
    ASSERT_TRUE(scroller && item) << objectName.toStdString();
    auto* content = scroller->property("contentItem").value<QQuickItem*>();
    // Measured against the content item, not the window, so the result does not depend on how far
    // the card is already scrolled.
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    // The furthest the card can scroll. The lower bound of 0 matters when the content is shorter
    // than the view: a negative limit would give std::clamp its bounds in the wrong order.
    const qreal most = std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height());
    // Puts the item a third of the way down where the range allows. With a view of 600 and content
    // of 1500 the limit is 900: an item at 800 scrolls to 600, one at 1300 wants 1100 and gets
    // 900, one at 100 wants -100 and gets 0.
    scroller->setProperty("contentY", std::clamp<qreal>(top - scroller->height() / 3, 0, most));
    Frames(2);
    Tap(item);
  }
  void Type(const QString& field, const QString& text) { engine::ui::InputFieldRef(Find(field)).SetText(text); }
  Settings* Form() const { return Find<Settings>(QStringLiteral("accountSettingsUI")); }
  // The result of Find is used unchecked, so the settings screen must exist when this is called.
  bool PhotoShown() const { return Find(QStringLiteral("accountPhoto"))->property("hasPicture").toBool(); }

  engine::platform::RecordingPhotoPicker picker;
};

}  // namespace

TEST_F(AccountSettingsTest, SignedInTheProfileShowsCountersAndPublishedImagesPageByPage) {
  // Saved before signing in, so that the last check can tell whether the local artwork outlived
  // the sign-in.
  SaveArtwork(57, qRgb(200, 30, 30));
  OpenMyWork();
  SignUpAndIn(QStringLiteral("profile_ana"), Password);
  const int picture = SomePictureId();
  ASSERT_GT(picture, 0);
  // One more than a page of 18, so the second page brings exactly one image. The macro is needed
  // because a failed ASSERT inside Publish would leave Publish but not this loop.
  for (int i = 0; i < 19; ++i) ASSERT_NO_FATAL_FAILURE(Publish(picture));

  // Signing in turned the page to the published tab, filled with a first page of 18.
  EXPECT_FALSE(Profile()->IsShowingLocalArt());
  TapWhenShown(QStringLiteral("profilePublishedTab"));
  ASSERT_TRUE(StepUntil([&] { return Profile()->PublishedCount() == 18; }));
  // The counter says 19 while the grid holds 18, so it cannot be a count of the images loaded so
  // far.
  EXPECT_TRUE(StepUntil([&] { return TextOf(QStringLiteral("profilePublished")) == QStringLiteral("19"); }));
  EXPECT_EQ(TextOf(QStringLiteral("profileUsername")), QStringLiteral("profile_ana"));
  EXPECT_FALSE(Find<QQuickItem>(QStringLiteral("profileSignIn"))->isVisible());
  EXPECT_GT(Requests(QStringLiteral("user_id=") + Users()->GetUser().GetCurrentUser().user_id), 0);
  Frames(10);
  Screenshot(QStringLiteral("mywork-signed-in-phone.png"));

  // Scrolled to its end, the grid asks once for the next page and grows by what it brought.
  const engine::ui::RecyclingListRef grid(Find(QStringLiteral("publishedImages")));
  // Forgets the requests made so far, so the count at the end covers the scrolling alone.
  ResetRequests();
  grid.SetVerticalPosition(0);
  ASSERT_TRUE(StepUntil([&] { return Profile()->PublishedCount() == 19; }));
  // Leaving the end and coming back must not ask again: with 19 of 19 images loaded, the count
  // below stays at 1.
  grid.SetVerticalPosition(0.5);
  grid.SetVerticalPosition(0);
  Frames(5);
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/")), 1);

  window.resize(1280, 800);
  Frames(10);
  Screenshot(QStringLiteral("mywork-signed-in-desktop.png"));
  window.resize(540, 960);

  // The saved artworks are a tap away.
  TapWhenShown(QStringLiteral("profileAllArtworks"));
  EXPECT_EQ(GridIds().size(), 1);
}

TEST_F(AccountSettingsTest, PhotoAndNameChangesAndWhatIsRefused) {
  OpenMyWork();
  SignUpAndIn(QStringLiteral("settings_ben"), Password);
  OpenSettings();
  Screenshot(QStringLiteral("account-settings-phone.png"));
  window.resize(1280, 800);
  Frames(5);
  Screenshot(QStringLiteral("account-settings-desktop.png"));
  window.resize(540, 960);
  Frames(5);

  // Picks that are refused are told and leave what was shown. A PNG this large cannot be decoded
  // to a small size directly, and its full size is past what the image reader will hold.
  QFile notImage(QDir(data.path()).filePath(QStringLiteral("notes.png")));
  // Text under a .png name, so the refusal has to come from reading the content and not from the
  // suffix.
  ASSERT_TRUE(notImage.open(QIODevice::WriteOnly));
  notImage.write("these are notes, not a picture");
  notImage.close();
  // One bit a pixel keeps this image at about 12.5 MB here; at four bytes a pixel it would take
  // 400 MB.
  QImage huge(10000, 10000, QImage::Format_Mono);
  huge.fill(1);
  struct Pick {
    const char* name;
    QString path;
    bool accepted;
  };
  // The accepted photo comes last because the save after the loop uploads whatever the form then
  // holds.
  const Pick picks[] = {
      {"not an image", notImage.fileName(), false},
      {"10000 x 10000", WriteImage(QStringLiteral("huge.png"), huge), false},
      {"a photo", WriteImage(QStringLiteral("photo.png"), Photo()), true},
  };
  for (const Pick& pick : picks) {
    SCOPED_TRACE(pick.name);
    // The real loader makes the answer, so the form receives the same texture or error text that a
    // real pick of this file would give.
    picker.answer = engine::platform::PhotoPicker::LoadThumbnail(pick.path, Settings::PickLimit);
    const engine::Texture before = Form()->TextureToSave();
    TapSetting(QStringLiteral("accountPhotoButton"));
    if (!pick.accepted) {
      EXPECT_EQ(ToastText(), picker.answer.error);
      // Compares whether there is a texture to save before and after the tap, not its pixels.
      EXPECT_TRUE(Form()->TextureToSave().IsNull() == before.IsNull());
      continue;
    }
    EXPECT_LE(std::max(Form()->TextureToSave().Width(), Form()->TextureToSave().Height()), Settings::PickLimit);
    EXPECT_TRUE(PhotoShown());
  }
  EXPECT_EQ(picker.Limits().back(), Settings::PickLimit);

  // The photo alone: uploaded, and the profile's photo follows.
  TapSetting(QStringLiteral("accountSaveProfile"));
  EXPECT_TRUE(StepUntil([&] { return ToastText() == QStringLiteral("Success"); }));
  // The toast does not prove that the profile has caught up, so the new settings and the picture
  // on the profile page are awaited separately.
  EXPECT_TRUE(StepUntil([&] {
    return Users()->CurrentUserSettings() && !Users()->CurrentUserSettings()->preview_hd.isEmpty() &&
           Find(QStringLiteral("profileImage"))->property("hasPicture").toBool();
  }));
  EXPECT_TRUE(Users()->IsSignedIn());
  Frames(3);
  Screenshot(QStringLiteral("account-settings-photo-phone.png"));

  // Refused by the backend: told, and the user stays signed in with nothing changed.
  struct Refusal {
    const char* name;
    const char* field;
    QString text;
    const char* button;
    QString told;
  };
  const Refusal refusals[] = {
      {"e-mail without @", "accountEmail", QStringLiteral("not-an-address"), "accountSaveEmail",
       QStringLiteral("Email: Enter a valid email address.")},
      {"name of spaces", "accountUsername", QStringLiteral("   "), "accountSaveProfile",
       QStringLiteral("Username: This field may not be blank.")},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    Type(QString::fromLatin1(refusal.field), refusal.text);
    TapSetting(QString::fromLatin1(refusal.button));
    EXPECT_TRUE(StepUntil([&] { return ToastText() == refusal.told; })) << ToastText().toStdString();
    EXPECT_TRUE(StepUntil([&] { return !Ui()->GetPreloader()->IsShown(); }));
    EXPECT_TRUE(Users()->IsSignedIn());
    EXPECT_FALSE(PopupShown());
    // Emptied so that the next case, and the saves after the loop, do not start with the refused
    // text.
    Type(QString::fromLatin1(refusal.field), QString());
  }

  // The backend gone during a save: told, and the photo shown is still the one it holds.
  AppSettings settings = AppSettings::Current();
  // Kept to restore the working address; `settings` itself is changed below.
  const AppSettings working = settings;
  QTcpServer closed;
  // Listening without a port number lets the system choose a free one. Closing the server then
  // leaves an address where nothing answers, so the connection fails quickly. The port must be
  // read before close(), since a server that is not listening reports 0.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  settings.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
  closed.close();
  AppSettings::Set(settings);
  Type(QStringLiteral("accountUsername"), QStringLiteral("settings_cleo"));
  TapSetting(QStringLiteral("accountSaveProfile"));
  // Compares the beginning alone, so the rest of the message may vary with the network error.
  EXPECT_TRUE(StepUntil([&] { return ToastText().startsWith(QStringLiteral("Picture Change Failed.")); }));
  EXPECT_TRUE(StepUntil([&] { return !Ui()->GetPreloader()->IsShown(); }));
  EXPECT_TRUE(Users()->IsSignedIn());
  EXPECT_TRUE(PhotoShown());
  AppSettings::Set(working);

  // A new name ends the sign-in; the user signs in again under it.
  TapSetting(QStringLiteral("accountSaveProfile"));
  EXPECT_EQ(AwaitPopup(), Settings::NewCredentialsText);
  TapWhenShown(QStringLiteral("popupOk"));
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_TRUE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  EXPECT_FALSE(Shown(QStringLiteral("UserAccountSettings"), QStringLiteral("Menu")));
  Advance(0.5);
  Type(QStringLiteral("signInUserName"), QStringLiteral("settings_cleo"));
  // The password is the one from the sign-up, so the sign-in also shows that renaming left it
  // valid.
  Type(QStringLiteral("signInPassword"), Password);
  Tap(QStringLiteral("signInButton"));
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  EXPECT_EQ(Users()->Username(), QStringLiteral("settings_cleo"));
}

TEST_F(AccountSettingsTest, LoggingOutAndDeletingTheAccountKeepTheLocalArtworks) {
  const QString kept = SaveArtwork(57, qRgb(200, 30, 30));
  OpenMyWork();
  SignUpAndIn(QStringLiteral("leaving_dora"), Password);
  OpenSettings();
  TapSetting(QStringLiteral("accountLogOut"));
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_EQ(ToastText(), QStringLiteral("User Logged Out"));
  Advance(0.5);
  EXPECT_FALSE(Shown(QStringLiteral("UserAccountSettings"), QStringLiteral("Menu")));
  EXPECT_TRUE(Profile()->IsShowingLocalArt());
  EXPECT_EQ(TextOf(QStringLiteral("profileUsername")), QString());
  EXPECT_EQ(TextOf(QStringLiteral("profileFollowers")), QStringLiteral("0"));
  EXPECT_TRUE(Find<QQuickItem>(QStringLiteral("dummyProfileImage"))->isVisible());
  // Signed out, the settings button asks to sign in.
  TapWhenShown(QStringLiteral("profileSettings"));
  EXPECT_TRUE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));

  // The account exists already, so this repeats the closing steps of SignUpAndIn without
  // registering: the welcome popup is answered and the panel hidden before the settings are
  // opened.
  SignInThroughPanel(QStringLiteral("leaving_dora"), Password);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  AwaitPopup();
  Ui()->OkButtonPressed();
  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);
  OpenSettings();

  // "No" sends nothing; "Yes" deletes the account and signs out. (Answered through the popup's
  // handlers: right after a sign-in the catalogue's busy indicator may still take the taps.)
  Form()->DeleteAccountPressed();
  EXPECT_EQ(AwaitPopup(), Settings::DeleteQuestion);
  EXPECT_EQ(TextOf(QStringLiteral("popupCancel")), QStringLiteral("No"));
  Ui()->CancelButtonPressed();
  Advance(0.5);
  // Still signed in half a second after "No"; the second press then has to put the question again.
  EXPECT_TRUE(Users()->IsSignedIn());
  Form()->DeleteAccountPressed();
  AwaitPopup();
  Ui()->OkButtonPressed();
  // The deletion is answered by the backend, so its toast is awaited before the signed-out state
  // and the stored entry are checked.
  EXPECT_TRUE(StepUntil([&] { return ToastText() == QStringLiteral("Deletion Successful"); }));
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_FALSE(StoredEntry().has_value());
  Advance(0.5);
  EXPECT_EQ(GridIds(), QStringList{kept});

  // These credentials worked earlier in this test. Being told now that the account is unknown
  // shows that it is gone from the backend and not just signed out here.
  SignInThroughPanel(QStringLiteral("leaving_dora"), Password);
  EXPECT_EQ(AwaitPopup(), VornSignInUpUI::UnknownAccountText);
  EXPECT_FALSE(Users()->IsSignedIn());
}
