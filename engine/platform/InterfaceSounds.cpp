/*
 * Synthesizes a click as a WAV clip in memory and plays it when a button is released under the
 * pointer. An event filter on the application sees each release before the window delivers it, and
 * passes it on unchanged.
 */
#include "engine/platform/InterfaceSounds.h"

#include <QCoreApplication>
#include <QPointerEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace engine::platform {

namespace {

// 40 ms of a soft, quickly fading tick as a 16-bit mono WAV file.
QByteArray ClickClip() {
  constexpr int rate = 22050;
  // 22050 / 25 gives 882 samples, or 1764 bytes of 16-bit sound.
  constexpr int samples = rate / 25;
  QByteArray pcm(samples * 2, Qt::Uninitialized);
  for (int i = 0; i < samples; ++i) {
    const double t = double(i) / rate;
    // The factor 0.35 keeps the peak below 11469, well inside 16 bits, and the decay leaves under
    // 1% of it after 40 ms.
    const double value = std::sin(2 * std::numbers::pi * 1800 * t) * std::exp(-t * 120) * 0.35;
    qToLittleEndian<qint16>(qint16(value * 32767), pcm.data() + 2 * i);
  }
  QByteArray wav("RIFF");
  auto put32 = [&wav](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    wav.append(b, 4);
  };
  auto put16 = [&wav](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    wav.append(b, 2);
  };
  // A RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus 1764 makes
  // 1800.
  put32(quint32(36 + pcm.size()));
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(quint32(pcm.size()));
  return wav + pcm;
}

bool ClicksAButton(QPointerEvent& event) {
  for (const QEventPoint& point : event.points()) {
    // The grabber is the item that took the press, so a press begun elsewhere and released over a
    // button does not count.
    auto* item = qobject_cast<QQuickItem*>(event.exclusiveGrabber(point));
    if (item && item->inherits("QQuickAbstractButton") && item->isEnabled() &&
        item->contains(item->mapFromScene(point.scenePosition())))
      return true;
  }
  return false;
}

}  // namespace

InterfaceSounds::InterfaceSounds(AudioSource* clickSource, QObject* parent) : QObject(parent), source(clickSource) {
  if (source) source->SetClip(ClickClip(), QStringLiteral("click.wav"));
  QCoreApplication::instance()->installEventFilter(this);
}

InterfaceSounds::~InterfaceSounds() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// The value is only compared with 0 in eventFilter(); it does not scale the source's volume.
void InterfaceSounds::SetMasterVolume(double value) { masterVolume = value; }

bool InterfaceSounds::eventFilter(QObject* watched, QEvent* event) {
  const bool release = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd;
  // The grabber is still set while the window is about to deliver the release.
  if (release && masterVolume > 0 && source && qobject_cast<QQuickWindow*>(watched) &&
      ClicksAButton(*static_cast<QPointerEvent*>(event))) {
    ++clicks;
    source->Play();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace engine::platform
