#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace server {

// A short melody over a bass line, as MIDI note numbers in eighth notes (-1 is a rest).
struct Tune {
  QString name;
  int bpm = 96;
  QList<int> melody;
  QList<int> bass;  // one note per bar of eight eighths
};

// Renders a tune as a gentle plucked-bell sound into a 16-bit mono WAV file in memory, repeating
// it to fill the length asked for, with a short fade at both ends so it loops without clicks.
class TuneSynth {
 public:
  static constexpr int kSampleRate = 22050;
  static QByteArray Wav(const Tune& tune, double seconds);
  static QList<Tune> SampleTunes();
};

}  // namespace server
