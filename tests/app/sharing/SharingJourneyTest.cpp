// A finished artwork through the real "Sharing" scene: its capture against the canvas, one
// effect at a time, frames, the share sheet and photo gallery writing real files, publishing,
// colouring on and starting afresh, and the rating prompt after each finished artwork.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornGameManager.h"
#include "engine/net/WebRequest.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/core/GameManager.h"
#include "app/sharing/ArtworkEffect.h"
#include "app/sharing/EffectLayer.h"
#include "app/sharing/ScreenToTexSharing.h"
#include "app/sharing/ToneEffect.h"
#include "app/sharing/VornGameEndPopUI.h"
#include "engine/io/SettingsStore.h"
#include "tests/app/sharing/SharingFixture.h"

using namespace app;
using app::testing::SharingTest;

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string Describe(const QColor& c) { return c.name().toStdString(); }

// The same pixels, whatever the formats the two pictures came in.
bool SamePixels(const QImage& a, const QImage& b) {
  return !a.isNull() && a.convertToFormat(QImage::Format_RGB888) == b.convertToFormat(QImage::Format_RGB888);
}

// The effect copies that are live under `layer` (a removed one lingers until the frame ends).
int LiveEffects(const EffectLayer* layer) {
  int live = 0;
  for (const ArtworkEffect* effect : layer->findChildren<ArtworkEffect*>(QString(), Qt::FindDirectChildrenOnly))
    live += !effect->IsDestroyed();
  return live;
}

const QString Password = QStringLiteral("Colour-me-in-42");

void SetRated(int value) {
  engine::SettingsStore::Shared().SetInt(QStringLiteral("rated"), value);
  engine::SettingsStore::Shared().Save();
}

}  // namespace

TEST_F(SharingTest, CaptureShowsTheCanvasAndTakesOneEffectAtATime) {
  SetRated(0);
  OpenAndColour();
  Finish();
  EXPECT_TRUE(advertShown) << "an interstitial comes with the finished artwork";
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/")), 0);

  // The capture is the artwork's own rectangle at the screen's resolution: the colours where
  // they were painted, the lines over them, nothing of the buttons around.
  QImage shot = Captured();
  const QQuickItem* artwork = SceneItem(QStringLiteral("artworkView"));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(qRound(artwork->width()), qRound(artwork->height())));
  EXPECT_TRUE(Near(AtColouredArea(shot), painted)) << Describe(AtColouredArea(shot)) << " vs " << Describe(painted);
  EXPECT_GT(DarkPixels(shot), shot.width()) << "the lines show";
  Screenshot(QStringLiteral("sharing-finish-popup-phone.png"));

  // Edit: an effect is applied to the colours, and a second one replaces it.
  Tap(QStringLiteral("editArtworkButton"));
  Advance(0.5);
  Frames(2);
  EXPECT_FALSE(EndPanelUp());
  Tap(QStringLiteral("monoEffect"));
  ASSERT_TRUE(FramesUntil([&] { return Colours()->IsSettled(); }));
  const QColor mono = AtColouredArea(Colours()->GetTexture().Image());
  EXPECT_TRUE(mono.red() == mono.green() && mono.green() == mono.blue()) << Describe(mono);
  EXPECT_EQ(LiveEffects(Colours()), 1);

  Tap(QStringLiteral("effectsTab1"));
  Tap(QStringLiteral("vignetteEffect"));
  EXPECT_EQ(LiveEffects(Colours()), 1) << "choosing a second effect removes the first";
  ASSERT_TRUE(FramesUntil([&] { return Colours()->IsSettled(); }));
  Frames(2);
  EXPECT_EQ(Colours()->findChildren<ArtworkEffect*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  const QImage shown = Colours()->GetTexture().Image();
  EXPECT_TRUE(Near(AtColouredArea(shown), painted, 40)) << "the vignette keeps the colour of the area";
  EXPECT_LT(qGray(shown.pixel(2, 2)), 200) << "and darkens the corners";
  Screenshot(QStringLiteral("sharing-effect-phone.png"));

  // Finish: the new capture carries the effect.
  FinishEditing();
  shot = Captured();
  EXPECT_LT(qGray(shot.pixel(2, 2)), 200);
  EXPECT_FALSE(Near(AtColouredArea(shot), QColor(mono)));
}

TEST_F(SharingTest, FrameWidensTheCaptureToTheFramedArtwork) {
  OpenAndColour();
  Finish();
  const QSize plain = Captured().size();
  Tap(QStringLiteral("editArtworkButton"));
  Advance(0.5);
  Tap(QStringLiteral("effectsTab3"));
  Tap(QStringLiteral("goldFrame"));
  Advance(0.3);
  EXPECT_TRUE(EndPopup()->IsFrameApplied());
  Screenshot(QStringLiteral("sharing-frame-phone.png"));
  FinishEditing();

  const QImage framed = Captured();
  const QQuickItem* panel = SceneItem(QStringLiteral("artworkPanel"));
  EXPECT_EQ(framed.size(), QSize(qRound(panel->width()), qRound(panel->height())));
  EXPECT_GT(framed.width(), plain.width());
  // The border is the frame's gold, the middle still the artwork.
  const QColor border = framed.pixelColor(framed.width() / 2, 3);
  EXPECT_GT(border.red(), border.blue() + 60) << Describe(border);
  const QPointF inset(0.08 * framed.width(), 0.08 * framed.height());
  const QSizeF inner = QSizeF(framed.size()) - QSizeF(2 * inset.x(), 2 * inset.y());
  const QColor middle = framed.pixelColor(int(inset.x() + colouredAt.x() * inner.width()),
                                          int(inset.y() + colouredAt.y() * inner.height()));
  EXPECT_TRUE(Near(middle, painted, 10)) << Describe(middle);

  // Taking the frame off again captures the artwork alone.
  Tap(QStringLiteral("editArtworkButton"));
  Advance(0.5);
  Tap(QStringLiteral("noFrame"));
  Advance(0.3);
  EXPECT_FALSE(EndPopup()->IsFrameApplied());
  FinishEditing();
  EXPECT_EQ(Captured().size(), plain);
}

// Both stand-ins write a real picture of the capture; then the rating prompt is offered unless
// the person has rated, and closing it goes home.
TEST_F(SharingTest, ShareAndSaveWriteTheCaptureAndOfferTheRatingPrompt) {
  OpenAndColour();
  Finish();
  const QImage shot = Captured();

  SetRated(0);
  Tap(QStringLiteral("shareButton"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(QStringLiteral("RateUs"), QStringLiteral("Sharing")); }));
  const QString shared = sheet->LastImagePath();
  ASSERT_TRUE(shared.startsWith(QDir(pictures.path()).filePath(QStringLiteral("Plumvale/Shared"))));
  EXPECT_TRUE(SamePixels(QImage(shared), shot));
  EXPECT_TRUE(Near(AtColouredArea(QImage(shared)), painted));
  const QString clip = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(clip.contains(VornGameEndPopUI::ShareText));
  EXPECT_TRUE(clip.contains(QStringLiteral("https://")));
  Advance(0.5);
  Tap(QStringLiteral("notReally"));
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu"); }));

  // A second artwork; this person has rated, so a save goes straight home.
  SetRated(1);
  OpenAndColour();
  Finish();
  Tap(QStringLiteral("saveToGalleryButton"));
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::SaveQuestionText);
  Answer(true);
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::SavedText);
  const QString saved = QDir(pictures.path()).filePath(QStringLiteral("Plumvale/%1.png").arg(pictureId));
  ASSERT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
  const QImage written(saved);
  EXPECT_TRUE(SamePixels(written, Captured()));
  EXPECT_TRUE(Near(AtColouredArea(written), painted));
  Answer(true);
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu"); }));
  EXPECT_FALSE(Shown(QStringLiteral("RateUs"), QStringLiteral("Sharing")));
}

TEST_F(SharingTest, SaveToAFolderThatCannotBeWrittenSaysSo) {
  OpenAndColour();
  Finish();
  // A file where the pictures' folder would be.
  QFile blocker(QDir(pictures.path()).filePath(QStringLiteral("Plumvale")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Tap(QStringLiteral("saveToGalleryButton"));
  AwaitPopup();
  Answer(true);
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::SaveFailedText);
  Answer(true);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Sharing")) << "the popup stays for another try";
  EXPECT_FALSE(Find<QQuickItem>(QStringLiteral("preloader"))->isVisible());
}

TEST_F(SharingTest, ColourOnKeepsTheArtworkAndRestartStartsAFreshOne) {
  OpenAndColour();
  Finish();
  VornImagesManager* store = VornImagesManager::Instance();
  store->WaitForWrites();
  ASSERT_EQ(store->Images().savedImagesList.size(), 1u);
  const SavedImage first = store->Images().savedImagesList.front();

  // Colour on: the page comes back coloured and Done saves into the same artwork.
  Tap(QStringLiteral("continueButton"));
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing") && Canvas(); }));
  ASSERT_TRUE(Settled());
  {
    const QImage layer = Canvas()->ColorLayer();
    EXPECT_EQ(layer.pixelColor(int(colouredAt.x() * layer.width()), int(colouredAt.y() * layer.height())), painted);
  }
  Finish();
  store->WaitForWrites();
  ASSERT_EQ(store->Images().savedImagesList.size(), 1u);
  EXPECT_EQ(store->Images().savedImagesList.front().imageInternalId, first.imageInternalId);

  // Restart: a white page of the same picture, its region map read from the saved file, and
  // the next Done a second artwork beside the first.
  Tap(QStringLiteral("restartButton"));
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing") && Canvas(); }));
  ASSERT_TRUE(Settled());
  const ColoringPageConfig& page = GameManager::Instance()->choosenPage;
  EXPECT_EQ(page.name, QString::number(pictureId));
  EXPECT_EQ(page.UniqueId, VornImagesManager::ProductName() + QStringLiteral("_%1").arg(pictureId));
  EXPECT_EQ(page.RegionTexture.Image().convertToFormat(QImage::Format_RGBA8888),
            QImage(first.GetRegionImagePath(), "PNG").convertToFormat(QImage::Format_RGBA8888));
  const QImage layer = Canvas()->ColorLayer();
  EXPECT_EQ(layer.pixelColor(int(colouredAt.x() * layer.width()), int(colouredAt.y() * layer.height())).alpha(), 0)
      << "a white page";
  Finish();
  store->WaitForWrites();
  EXPECT_EQ(store->Images().savedImagesList.size(), 2u);
}

namespace {

class PublishTest : public SharingTest {
 protected:
  // Signs in through the panel that Publish opened, and closes the welcome.
  void SignInFromThePanel(const QString& name) {
    Advance(0.5);
    Frames(2);
    Tap(QStringLiteral("showSignIn"));
    Type(QStringLiteral("signInUserName"), name);
    Type(QStringLiteral("signInPassword"), Password);
    Tap(QStringLiteral("signInButton"));
    ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
    AwaitPopup();
    Answer(true);
    // The panel now says who is signed in; the person closes it to go on.
    Tap(QStringLiteral("signInClose"));
    Advance(0.5);
    Frames(2);
    ASSERT_FALSE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
    ASSERT_TRUE(Settled());
  }

  QImage Download(const QString& address) {
    engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(address));
    request.DownloadTexture(engine::FilterMode::Bilinear);
    request.Send();
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    return request.IsSuccess() && request.GetTexture() ? request.GetTexture()->Image() : QImage();
  }
};

}  // namespace

TEST_F(PublishTest, SignedOutAsksToSignInThenPublishesOnceToTheGallery) {
  SetRated(0);
  Register(QStringLiteral("finisher_fay"), Password);
  OpenAndColour();
  Finish();
  ResetRequests();

  // Signed out: the sign-in is asked for and nothing is sent.
  Tap(QStringLiteral("publishButton"));
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::LoginRequiredText);
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Sign In"));
  EXPECT_EQ(TextOf(QStringLiteral("popupCancel")), QStringLiteral("Later"));
  Answer(true);
  EXPECT_TRUE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/")), 0);
  SignInFromThePanel(QStringLiteral("finisher_fay"));

  // Signed in: a second press while the first is on its way sends nothing more.
  ResetRequests();
  Tap(QStringLiteral("publishButton"));
  EndPopup()->PublishButtonPressed();
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::PublishedToGalleryText);
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/image/save/")), 1);
  EXPECT_FALSE(EndPopup()->IsPublishing());
  ASSERT_TRUE(Settled());
  Advance(0.3);
  Screenshot(QStringLiteral("sharing-published-phone.png"));

  // Closing it offers the rating prompt; the love-it button goes home and is remembered.
  Answer(true);
  ASSERT_TRUE(FramesUntil([&] { return Shown(QStringLiteral("RateUs"), QStringLiteral("Sharing")); }));
  Advance(0.5);
  Tap(QStringLiteral("loveIt"));
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu"); }));
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt(QStringLiteral("rated"), 0), 1);

  // The artwork is in the gallery as the user's, with its previews.
  std::optional<bool> listed;
  const QString userId = Users()->GetUser().GetCurrentUser().user_id;
  VornGalleryManager::Instance()->GetImagesForGallery(Ordering::recent, VornGalleryManager::Page::First, 18, userId,
                                                     std::nullopt, std::nullopt, [&](bool ok) { listed = ok; });
  ASSERT_TRUE(StepUntil([&] { return listed.has_value(); }));
  ASSERT_TRUE(*listed);
  ASSERT_EQ(VornGalleryManager::Instance()->Count(), 1);
  const GalleryImage* published = VornGalleryManager::Instance()->GetImageForIndex(0);
  EXPECT_EQ(published->user.username, QStringLiteral("finisher_fay"));
  EXPECT_EQ(published->scratch.id, pictureId);
  const QImage small = Download(published->GetCorrectImageUrlForPreview(false));
  const QImage large = Download(published->GetCorrectImageUrlForPreview(true));
  ASSERT_FALSE(small.isNull());
  ASSERT_FALSE(large.isNull());
  EXPECT_LE(small.width(), large.width());
  EXPECT_TRUE(Near(AtColouredArea(large), painted, 12)) << "the published picture is the coloured artwork";

  // The next finished artwork goes home after publishing, without the prompt.
  OpenAndColour();
  Finish();
  Tap(QStringLiteral("publishButton"));
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::PublishedToGalleryText);
  Answer(true);
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu"); }));
  EXPECT_FALSE(Shown(QStringLiteral("RateUs"), QStringLiteral("Sharing")));
}

TEST_F(PublishTest, InChallengeModeTheArtworkEntersTheSelectedChallenge) {
  SetRated(1);
  Register(QStringLiteral("challenger_gus"), Password);
  OpenAndColour();
  Finish();
  // The challenge and its design as the challenge screens would select them.
  std::optional<bool> designs;
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  ASSERT_TRUE(challenges);
  challenges->DownloadPagedChallengeInfo(ChallengeType::active, Ordering::recent, VornChallengesManager::Page::first,
                                         10, [&](bool ok) { designs = ok; });
  ASSERT_TRUE(StepUntil([&] { return designs.has_value(); }));
  ASSERT_TRUE(*designs);
  const std::optional<Challenge> challenge = challenges->GetChallengeForIndex(0);
  ASSERT_TRUE(challenge);
  designs.reset();
  challenges->GetServerImagesForChallenge(10, VornChallengesManager::Page::first, Ordering::recent,
                                          QString::number(challenge->id), [&](bool ok) { designs = ok; });
  ASSERT_TRUE(StepUntil([&] { return designs.has_value(); }));
  const std::optional<ChallengePicture> design = challenges->GetImageForIndex(0);
  ASSERT_TRUE(design);
  VornGameManager* registry = VornGameManager::Instance();
  registry->currentlySelectedChallenge = *challenge;
  registry->currentlySelectedChallengePicture = *design;
  registry->currentGameMode = GameMode::challenge;

  Tap(QStringLiteral("publishButton"));
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::LoginRequiredText);
  Answer(true);
  SignInFromThePanel(QStringLiteral("challenger_gus"));
  ResetRequests();
  Tap(QStringLiteral("publishButton"));
  EXPECT_EQ(AwaitPopup(), VornGameEndPopUI::PublishedToChallengeText);
  EXPECT_EQ(Requests(QStringLiteral("/api/challenges/user/image/save/")), 1);
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/")), 0);
  Answer(true);
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu"); }));
  registry->currentGameMode = GameMode::normal;
}

TEST_F(PublishTest, ARefusedPublishSaysWhyAndKeepsTheArtwork) {
  Register(QStringLiteral("expired_ida"), Password);
  OpenAndColour();
  Finish();
  Tap(QStringLiteral("publishButton"));
  AwaitPopup();
  Answer(true);
  SignInFromThePanel(QStringLiteral("expired_ida"));
  // The token runs out while the popup is up.
  User user = Users()->GetUser().GetCurrentUser();
  user.token = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
  Users()->GetUser().UpdateCurrentUser(user);

  ResetRequests();
  Tap(QStringLiteral("publishButton"));
  ASSERT_TRUE(StepUntil([&] { return !EndPopup()->IsPublishing(); }));
  const QString message = AwaitPopup();
  EXPECT_FALSE(message.isEmpty());
  EXPECT_NE(message, VornGameEndPopUI::PublishedToGalleryText);
  EXPECT_EQ(Requests(QStringLiteral("/api/galleries/image/save/")), 1);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Sharing"));
  EXPECT_TRUE(EndPanelUp());
  VornImagesManager::Instance()->WaitForWrites();
  EXPECT_EQ(VornImagesManager::Instance()->Images().savedImagesList.size(), 1u) << "the artwork stays on the device";
}

// On a wide screen the popup and the strips stand beside the artwork, which stays square.
TEST_F(SharingTest, WideScreenPutsThePopupBesideTheArtwork) {
  window.resize(1280, 800);
  Frames(3);
  OpenAndColour();
  Finish();
  Advance(0.3);
  const QQuickItem* panel = SceneItem(QStringLiteral("artworkPanel"));
  const QQuickItem* popup = SceneItem(QStringLiteral("endPanel"));
  const QRectF art = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
  const QRectF side = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
  EXPECT_EQ(panel->width(), panel->height());
  EXPECT_GE(side.left(), art.right());
  EXPECT_TRUE(QRectF(0, 0, 1280, 800).contains(art.united(side)));
  EXPECT_TRUE(Near(AtColouredArea(Captured()), painted));
  Screenshot(QStringLiteral("sharing-finish-popup-desktop.png"));

  Tap(QStringLiteral("editArtworkButton"));
  Advance(0.5);
  Tap(QStringLiteral("sepiaEffect"));
  ASSERT_TRUE(FramesUntil([&] { return Colours()->IsSettled() && Colours()->Current(); }));
  Tap(QStringLiteral("effectsTab2"));
  Tap(QStringLiteral("plumLines"));
  ASSERT_TRUE(FramesUntil([&] { return Colours()->IsSettled(); }));
  Frames(2);
  Screenshot(QStringLiteral("sharing-effect-desktop.png"));
}
