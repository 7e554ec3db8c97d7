/*
 * Fetches the track list, downloads a chosen track and plays it, and keeps the two sound switches.
 * Start reads the saved track id and asks for the list; PlayTrackWithId looks the id up in that
 * list, so it can start nothing until the list has come. Both network jobs are routines that wait
 * on their request, and the track's request is shared with the rows, so its routine must be
 * stopped before the request is replaced. The switches live in the settings store, and
 * UpdateSoundVariables carries them from there into the members and the volumes.
 */
#include "app/media/VornMusicManager.h"

#include "app/core/AppSettings.h"
#include "app/core/FailureReport.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/json/JsonReader.h"

namespace app {

namespace {

const QString TracksPath = QStringLiteral("/api/medias/list/?category=audio");

// Stored as "True" or "False", read without regard to case; anything else keeps the default.
bool ReadSwitch(const QString& key) {
  // Only a spelling of "false" turns a switch off: "FALSE" is off, while "0" or a missing key is
  // on.
  const QString text = engine::SettingsStore::Shared().GetString(key, QStringLiteral("true"));
  return text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void StoreSwitch(const QString& key, bool on) {
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetString(key, on ? QStringLiteral("True") : QStringLiteral("False"));
  store.Save();
}

void Toast(const QString& text) {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowToast(text);
}

}  // namespace

VornMusicManager::~VornMusicManager() {
  if (SoundSwitches::Current() == this) SetCurrent(nullptr);
  // The download routine waits on the request: it goes first.
  StopAllRoutines();
}

void VornMusicManager::SetMusicSource(engine::platform::AudioSource* source) { musicAudioSource = source; }

void VornMusicManager::SetEffectsSource(engine::platform::AudioSource* source) { effectsAudioSource = source; }

void VornMusicManager::Awake() {
  // Sources the scene did not set are made here: music loops, effects play once.
  if (!musicAudioSource) {
    musicAudioSource = new engine::platform::AudioSource(this);
    musicAudioSource->SetLooping(true);
    musicAudioSource->Wake();
  }
  if (!effectsAudioSource) {
    effectsAudioSource = new engine::platform::AudioSource(this);
    effectsAudioSource->Wake();
  }
  // A clip that arrives whole but does not decode is as lost as one that did not arrive.
  connect(musicAudioSource, &engine::platform::AudioSource::failed, this, [] { Toast(TrackErrorText); });
  interfaceSounds = std::make_unique<engine::platform::InterfaceSounds>(effectsAudioSource);
  SetCurrent(this);
}

void VornMusicManager::Start() {
  currentlySelectedTrackId = engine::SettingsStore::Shared().GetInt(CurrentMusicTrackKey, DefaultTrackId);
  // Offline, the start stays quiet: the music bar tells when it is opened.
  GetAllMusicTracks(nullptr, ListFailure::LogOnly);
  UpdateSoundVariables();
}

void VornMusicManager::GetAllMusicTracks(ReturnFunc returnFunc, ListFailure onFailure) {
  (void)StartRoutine(RequestingTracks(std::move(returnFunc), onFailure));
}

engine::Routine VornMusicManager::RequestingTracks(ReturnFunc returnFunc, ListFailure onFailure) {
  // Lives in the routine's frame, so it lasts through the wait and goes when the routine ends.
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(AppSettings::Current().Resolve(TracksPath)));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.Send();
  co_await request;
  // Stays empty both when the request fails and when the body does not parse, so the two share one
  // exit; the list fetched before is then kept.
  std::optional<MediaPage> page;
  if (FailureReport::Succeeded(request)) {
    QString error;
    page = engine::JsonReader::Read<MediaPage>(request.Body(), &error);
    if (!page) engine::Log::Error(QStringLiteral("music list is not a list: %1").arg(error));
  }
  if (!page) {
    if (onFailure == ListFailure::ShowDialogue) FailureReport::Show(request);
    else engine::Log::Warning(QStringLiteral("music list did not come (status %1)").arg(request.StatusCode()));
    if (returnFunc) returnFunc(false);
    co_return;
  }
  // Invalidates the Track pointers handed out earlier, as they point into this list. It is
  // replaced before the signal and the callback, whose receivers may read it.
  musicLibrary.music = std::move(*page);
  emit libraryChanged();
  if (returnFunc) returnFunc(true);
}

// The id and the source's state decide between stop and start: asking for track 16 while it sounds
// stops it, while another id, or silence, goes on to a download.
bool VornMusicManager::PlayTrackWithId(int id, RequestFunc req) {
  if (musicAudioSource && musicAudioSource->IsPlaying() && id == currentlySelectedTrackId) {
    musicAudioSource->Stop();
    if (req) req(nullptr);
    return false;
  }
  const Track* track = GetTrackModelWithId(id);
  if (!track) {
    engine::Log::Warning(QStringLiteral("music: no track %1 in the list").arg(id));
    if (req) req(nullptr);
    return false;
  }
  // Saved before the download, so the choice is kept even when the track does not arrive.
  currentlySelectedTrackId = id;
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetInt(CurrentMusicTrackKey, id);
  store.Save();
  // The old routine may still be waiting on the request that the new one deletes. The new routine
  // takes the address by value, so it does not depend on the list staying as it is.
  if (download) StopRoutine(download);
  download = StartRoutine(DownloadingTrack(track->file, std::move(req)));
  return true;
}

engine::Routine VornMusicManager::DownloadingTrack(QString address, RequestFunc req) {
  if (musicAudioSource) musicAudioSource->Stop();
  // Deleting the previous download aborts it.
  trackAudioRequest = std::make_unique<engine::WebRequest>(engine::WebRequest::Method::Get, QUrl(address));
  engine::WebRequest* request = trackAudioRequest.get();
  request->DownloadAudioClip();
  request->SetCache(engine::WebRequest::Cache::Off);
  // Handed over before sending, so that the row can follow the download from its start.
  if (req) req(request);
  request->Send();
  // A later play stops this routine before it replaces the request, so `request` outlives the wait.
  co_await *request;
  // A request can succeed and still hold no clip; its error text is then empty and the decode
  // error is logged instead.
  if (!request->IsSuccess() || !request->GetAudioClip()) {
    engine::Log::Error(QStringLiteral("music: track %1 did not come: %2")
                           .arg(address, request->ErrorText().isEmpty() ? request->DecodeError() : request->ErrorText()));
    Toast(TrackErrorText);
    co_return;
  }
  // The source may have been destroyed during the wait; the guarded pointer is then null.
  if (!musicAudioSource) co_return;
  musicAudioSource->SetClip(*request->GetAudioClip(), QStringLiteral("track.mp3"));
  musicAudioSource->Play();
}

void VornMusicManager::StopCurrentTrack() {
  if (musicAudioSource) musicAudioSource->Stop();
}

std::optional<int> VornMusicManager::GetCurrentlyPlayedTrackId() const {
  if (musicAudioSource && musicAudioSource->IsPlaying()) return currentlySelectedTrackId;
  return std::nullopt;
}

const Track* VornMusicManager::GetTrackModelWithId(int id) const {
  for (const Track& track : musicLibrary.music.results)
    if (track.id == id) return &track;
  return nullptr;
}

const Track* VornMusicManager::GetTrackModelWithIndex(int index) const {
  const auto& tracks = musicLibrary.music.results;
  return index >= 0 && index < tracks.size() ? &tracks[index] : nullptr;
}

void VornMusicManager::ToggleMusicSound(bool value) {
  isMusicOn = value;
  // Must precede UpdateSoundVariables, which reads the store again: the other way round, the old
  // value would overwrite the toggle.
  StoreSwitch(MusicSoundKey, value);
  UpdateSoundVariables();
}

void VornMusicManager::ToggleEffectsSound(bool value) {
  isEffectsOn = value;
  StoreSwitch(EffectsSoundKey, value);
  UpdateSoundVariables();
}

void VornMusicManager::UpdateSoundVariables() {
  isMusicOn = ReadSwitch(MusicSoundKey);
  isEffectsOn = ReadSwitch(EffectsSoundKey);
  ApplyVolumes();
  emit switchesChanged();
}

void VornMusicManager::ApplyVolumes() {
  // Music off silences the track without stopping it.
  if (musicAudioSource) musicAudioSource->SetVolume(isMusicOn ? 1.0 : 0.0);
  if (effectsAudioSource) effectsAudioSource->SetVolume(isEffectsOn ? 1.0 : 0.0);
  if (interfaceSounds) interfaceSounds->SetMasterVolume(isEffectsOn ? 1.0 : 0.0);
}

}  // namespace app
