#include "app/media/VornTutorialUI.h"

#include "app/core/VornUIUtilites.h"
#include "app/media/VornTutorialManager.h"

namespace app {

void VornTutorialUI::Awake() {
  if (player && renderTexture) player->SetTarget(renderTexture);
  if (player)
    connect(player, &engine::platform::VideoPlayer::failed, this, [this] {
      ShowLoading(false);
      if (auto* ui = VornUIUtilites::Instance()) ui->ShowToast(LoadErrorText);
    });
}

void VornTutorialUI::Follow(VornTutorialManager* tutorials) {
  // The manager comes with the first scene, which may be made after this screen.
  if (!tutorials || followed == tutorials) return;
  followed = tutorials;
  // A fresh list that still has the same video on the page shown leaves it playing.
  connect(tutorials, &VornTutorialManager::listChanged, this, [this] {
    emit pagesChanged();
    const int shown = page < PageCount() ? page : 0;
    if (open && (shown != page || AddressOfPage(shown) != requested)) {
      PageChanged(shown);
    } else if (shown != page) {
      page = shown;
      emit pageChanged();
    }
  });
  // A download that an earlier visit to the page started ends here too.
  connect(tutorials, &VornTutorialManager::videoCached, this, [this](const QString& address, const QString& path) {
    if (open && address == AddressOfPage(page) && !(player && player->IsPlaying())) playThisURLInVideo(path);
  });
}

void VornTutorialUI::OnAnimatedIn() {
  open = true;
  VornTutorialManager* tutorials = VornTutorialManager::Instance();
  if (!tutorials) return;
  Follow(tutorials);
  emit pagesChanged();
  if (tutorials->AllTutorials()) PageChanged(page);
  tutorials->GetAllTutorialsList();
}

int VornTutorialUI::PageCount() const {
  const VornTutorialManager* tutorials = VornTutorialManager::Instance();
  return tutorials ? tutorials->TutorialCount() : 0;
}

QString VornTutorialUI::NameOfPage(int pgNum) const {
  const VornTutorialManager* tutorials = VornTutorialManager::Instance();
  const Tutorial* tutorial = tutorials ? tutorials->TutorialAt(pgNum) : nullptr;
  return tutorial ? tutorial->name : QString();
}

QString VornTutorialUI::AddressOfPage(int pgNum) const {
  const VornTutorialManager* tutorials = VornTutorialManager::Instance();
  const Tutorial* tutorial = tutorials ? tutorials->TutorialAt(pgNum) : nullptr;
  return tutorial ? tutorial->file : QString();
}

void VornTutorialUI::PageChanged(int pgNum) {
  if (pgNum != page) {
    page = pgNum;
    emit pageChanged();
  }
  ShowLoading(true);
  if (playing) StopRoutine(playing);
  playing = 0;
  if (player) player->Stop();
  VornTutorialManager* tutorials = VornTutorialManager::Instance();
  if (!tutorials) return;
  QPointer<VornTutorialUI> self = this;
  const QString address = AddressOfPage(pgNum);
  requested = address;
  tutorials->GetPathForMovieWithTutorialIndex(pgNum, [self, address](const std::optional<QString>& path) {
    if (!self) return;
    if (!path) {
      if (auto* ui = VornUIUtilites::Instance()) ui->ShowToast(LoadErrorText);
      return;
    }
    // A download that ends after its page was left plays nothing on the page shown now.
    if (address == self->AddressOfPage(self->page) && self->open) self->playThisURLInVideo(*path);
  });
}

void VornTutorialUI::playThisURLInVideo(const QString& url) {
  // The page's own answer and the cache's announcement may both bring the same file.
  if (player && player->Url() == url && (playing || player->IsPlaying())) return;
  if (playing) StopRoutine(playing);
  playing = StartRoutine(Playing(url));
}

engine::Routine VornTutorialUI::Playing(QString url) {
  if (!player) co_return;
  player->SetUrl(url);
  player->Prepare();
  // Only `this` in the wait: the routine ends with this screen.
  co_await engine::Until{[this] { return !player || player->IsPrepared() || !player->Error().isEmpty(); }};
  playing = 0;
  if (!player || !player->IsPrepared()) co_return;
  ShowLoading(false);
  player->Play();
}

void VornTutorialUI::VideoPlayerPrepared(const QString&) {
  ShowLoading(false);
  if (player) player->Play();
}

void VornTutorialUI::StopAllVideos() {
  open = false;
  requested.clear();
  if (playing) StopRoutine(playing);
  playing = 0;
  if (player) player->Stop();
}

void VornTutorialUI::ShowLoading(bool shown) {
  if (loadingImage) loadingImage->setVisible(shown);
}

}  // namespace app
