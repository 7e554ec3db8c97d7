#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/SoundSwitches.h"
#include "app/media/MediaRecords.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/InterfaceSounds.h"

Q_MOC_INCLUDE("engine/platform/AudioSource.h")

namespace app {

// The background music: the backend's track list, the music and effects sources and the two
// sound switches. A track is downloaded whole on every play and played from memory; the chosen
// track id and the switches are kept in the settings store. Nothing plays until a play is asked.
class VornMusicManager : public PLUMVALE_PERSISTENT_SINGLETON(VornMusicManager), public SoundSwitches {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(engine::platform::AudioSource* musicAudioSource READ MusicSource WRITE SetMusicSource)
  Q_PROPERTY(engine::platform::AudioSource* effectsAudioSource READ EffectsSource WRITE SetEffectsSource)
  Q_PROPERTY(bool isMusicOn READ IsMusicOn NOTIFY switchesChanged)
  Q_PROPERTY(bool isEffectsOn READ IsEffectsOn NOTIFY switchesChanged)

 public:
  static inline const QString CurrentMusicTrackKey = QStringLiteral("CurrentMusicTrack");
  static inline const QString MusicSoundKey = QStringLiteral("MusicSound");
  static inline const QString EffectsSoundKey = QStringLiteral("EffectsSound");
  static inline const QString TrackErrorText = QStringLiteral("error getting track");
  static constexpr int DefaultTrackId = 16;

  using ReturnFunc = std::function<void(bool ok)>;
  // Receives the track's download as soon as it exists, or null when the call stopped the music.
  using RequestFunc = std::function<void(engine::WebRequest* request)>;

  using PersistentSingleton::PersistentSingleton;
  ~VornMusicManager() override;

  void GetAllMusicTracks(ReturnFunc returnFunc, ListFailure onFailure = ListFailure::ShowDialogue);
  // Starts the track (true), or stops it when it is the one playing (false).
  bool PlayTrackWithId(int id, RequestFunc req = {});
  Q_INVOKABLE void StopCurrentTrack();
  // The chosen track while the music source plays.
  std::optional<int> GetCurrentlyPlayedTrackId() const;
  const Track* GetTrackModelWithId(int id) const;
  const Track* GetTrackModelWithIndex(int index) const;
  void ToggleMusicSound(bool value) override;
  void ToggleEffectsSound(bool value) override;
  void UpdateSoundVariables();

  const MusicLibrary& Library() const { return musicLibrary; }
  int CurrentlySelectedTrackId() const { return currentlySelectedTrackId; }
  engine::WebRequest* TrackAudioRequest() const { return trackAudioRequest.get(); }
  bool IsMusicOn() const { return isMusicOn; }
  bool IsEffectsOn() const { return isEffectsOn; }
  engine::platform::AudioSource* MusicSource() const { return musicAudioSource; }
  void SetMusicSource(engine::platform::AudioSource* source);
  engine::platform::AudioSource* EffectsSource() const { return effectsAudioSource; }
  const engine::platform::InterfaceSounds* ButtonSounds() const { return interfaceSounds.get(); }
  void SetEffectsSource(engine::platform::AudioSource* source);

 signals:
  void switchesChanged();
  // The list was replaced by a fresh answer.
  void libraryChanged();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine RequestingTracks(ReturnFunc returnFunc, ListFailure onFailure);
  engine::Routine DownloadingTrack(QString address, RequestFunc req);
  void ApplyVolumes();

  MusicLibrary musicLibrary;
  // The rows watch it through guarded pointers; replaced, and so deleted, by the next play.
  std::unique_ptr<engine::WebRequest> trackAudioRequest;
  QPointer<engine::platform::AudioSource> musicAudioSource;
  QPointer<engine::platform::AudioSource> effectsAudioSource;
  // The buttons' clicks, through the effects source.
  std::unique_ptr<engine::platform::InterfaceSounds> interfaceSounds;
  bool isMusicOn = true;
  bool isEffectsOn = true;
  int currentlySelectedTrackId = DefaultTrackId;
  RoutineId download = 0;
};

}  // namespace app
