#include "server/medialist/TuneSynth.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace server {

namespace {

double Frequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Adds one note at `start` (in samples): a sine with a soft second and third harmonic and an
// exponential decay, the sound of a music box.
void AddNote(std::vector<float>& out, qsizetype start, qsizetype length, int note, float gain) {
  if (note < 0) return;
  const double f = Frequency(note);
  const double attack = 0.008 * TuneSynth::kSampleRate;
  for (qsizetype i = 0; i < length && start + i < qsizetype(out.size()); ++i) {
    const double t = double(i) / TuneSynth::kSampleRate;
    const double envelope = std::min(1.0, double(i) / attack) * std::exp(-3.2 * t);
    const double phase = 2.0 * M_PI * f * t;
    const double wave = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
    out[size_t(start + i)] += float(gain * envelope * wave);
  }
}

void Put16(QByteArray& out, quint16 value) {
  const quint16 le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& out, quint32 value) {
  const quint32 le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&le), 4);
}

}  // namespace

QByteArray TuneSynth::Wav(const Tune& tune, double seconds) {
  const qsizetype total = qsizetype(std::max(0.1, seconds) * kSampleRate);
  std::vector<float> mix(size_t(total), 0.0f);
  const qsizetype eighth = qsizetype(60.0 / std::max(30, tune.bpm) / 2.0 * kSampleRate);
  if (!tune.melody.isEmpty() && eighth > 0) {
    for (qsizetype step = 0; step * eighth < total; ++step) {
      const qsizetype start = step * eighth;
      AddNote(mix, start, eighth * 4, tune.melody[step % tune.melody.size()], 0.32f);
      if (!tune.bass.isEmpty() && step % 8 == 0)
        AddNote(mix, start, eighth * 8, tune.bass[(step / 8) % tune.bass.size()], 0.22f);
    }
  }
  float peak = 0.0f;
  for (const float v : mix) peak = std::max(peak, std::fabs(v));
  const float scale = peak > 0.0f ? 0.7f / peak : 0.0f;
  const qsizetype fade = std::min<qsizetype>(total / 4, kSampleRate / 20);

  QByteArray wav;
  const quint32 dataBytes = quint32(total * 2);
  wav.reserve(int(44 + dataBytes));
  wav.append("RIFF");
  Put32(wav, 36 + dataBytes);
  wav.append("WAVEfmt ");
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, kSampleRate);
  Put32(wav, kSampleRate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav.append("data");
  Put32(wav, dataBytes);
  for (qsizetype i = 0; i < total; ++i) {
    float v = mix[size_t(i)] * scale;
    if (fade > 0 && i < fade) v *= float(i) / float(fade);
    if (fade > 0 && total - 1 - i < fade) v *= float(total - 1 - i) / float(fade);
    Put16(wav, quint16(qint16(std::clamp(v, -1.0f, 1.0f) * 32000.0f)));
  }
  return wav;
}

QList<Tune> TuneSynth::SampleTunes() {
  // C major, A minor, F major and G major moods; the first is the app's default track.
  return {
      {QStringLiteral("Morning Meadow"), 100,
       {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, -1},
       {48, 53, 48, 55}},
      {QStringLiteral("Plum Blossom Waltz"), 84,
       {69, 72, 76, 72, 71, 74, 77, 74, 69, 72, 76, 81, 79, 76, 71, -1},
       {45, 50, 52, 45}},
      {QStringLiteral("Quiet Crayons"), 72,
       {65, -1, 69, 72, 70, -1, 67, 69, 65, -1, 72, 77, 76, 72, 69, -1},
       {41, 46, 48, 41}},
      {QStringLiteral("Rainy Window"), 90,
       {67, 71, 74, 79, 78, 74, 71, 74, 67, 72, 76, 79, 78, 74, 72, 71},
       {43, 48, 50, 43}},
  };
}

}  // namespace server
