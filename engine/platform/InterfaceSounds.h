#pragma once

#include <QObject>
#include <QPointer>

#include "engine/platform/AudioSource.h"

namespace engine::platform {

// The sound of the app's buttons: a short click through an audio source each time a press on a
// button is released over it (the press that clicks it), in every window of the app. The master
// volume 0 silences it.
class InterfaceSounds : public QObject {
  Q_OBJECT

 public:
  // Watches the app's input from now on; `source` gets the click clip and plays it.
  explicit InterfaceSounds(AudioSource* source, QObject* parent = nullptr);
  ~InterfaceSounds() override;

  double MasterVolume() const { return masterVolume; }
  void SetMasterVolume(double value);
  // Clicks sounded since this was made.
  int Clicks() const { return clicks; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<AudioSource> source;
  double masterVolume = 1.0;
  int clicks = 0;
};

}  // namespace engine::platform
