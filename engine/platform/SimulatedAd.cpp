/*
 * Imitates banner and interstitial adverts with QML placeholders drawn over the service's overlay.
 * Load answers later by signal, Show builds the placeholder on first use and places it, and taps
 * on it return through slots as closed or leftApplication. The service and the placeholder are
 * held by QPointer because either can disappear first, so they are checked before use. Once
 * Destroy has run, Load and Show do nothing.
 */
#include "engine/platform/SimulatedAd.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/ui/Instantiate.h"

namespace engine::platform {
namespace {

// Both QML sources must declare closeRequested and creativeTapped, because MakePlaceholder
// connects them by name at run time. The banner has no close button and does not emit the first.
const char* const BannerQml = R"(import QtQuick
Rectangle {
  signal closeRequested()
  signal creativeTapped()
  color: "#fff4d6"; border.color: "#e0b84a"
  Rectangle { x: 6; anchors.verticalCenter: parent.verticalCenter; width: 22; height: 16; radius: 3; color: "#e0b84a"
    Text { anchors.centerIn: parent; text: "Ad"; font.pixelSize: 10; font.bold: true; color: "#3d2f0a" } }
  Text { anchors.centerIn: parent; text: "Advertisement \u2013 sample banner"; font.pixelSize: 14; color: "#6b5315" }
  MouseArea { anchors.fill: parent; onClicked: parent.creativeTapped() }
})";

// The close button is declared after the full-size MouseArea, so it lies on top and gets its taps
// first. In the other order a tap on it would count as a tap on the advert.
const char* const InterstitialQml = R"(import QtQuick
Rectangle {
  signal closeRequested()
  signal creativeTapped()
  color: "#f7efe0"; z: 3000
  MouseArea { anchors.fill: parent; onClicked: parent.creativeTapped() }
  Column { anchors.centerIn: parent; spacing: 12
    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "ADVERTISEMENT"; font.pixelSize: 26; font.bold: true; color: "#6b5315" }
    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "A sample advert. No network was used."; font.pixelSize: 15; color: "#6b5315" } }
  Rectangle { objectName: "adClose"; anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 12
    width: 48; height: 48; radius: 24; color: "#6b5315"
    Text { anchors.centerIn: parent; text: "\u2715"; font.pixelSize: 22; color: "white" }
    MouseArea { anchors.fill: parent; onClicked: parent.parent.closeRequested() } }
})";

}  // namespace

SimulatedAd::SimulatedAd(SimulatedAds* owner, Format kind, QString unit, AdPosition at)
    : service(owner), format(kind), adUnitId(std::move(unit)), position(at) {}

SimulatedAd::~SimulatedAd() {
  // The pointer is null if the item is already gone, and deleting null does nothing.
  delete placeholder.data();
}

void SimulatedAd::Load(const AdRequest&) {
  if (destroyed) return;
  isLoaded = false;
  // A second Load during the latency makes the first answer stale: its generation no longer
  // matches, so only the newer call emits a signal.
  const quint64 generation = ++loadGeneration;
  // The outcome is settled when Load is called. Changing failEveryLoad while the latency runs
  // affects only later loads.
  const bool fail = !service || service->failEveryLoad || !service->IsInitialized();
  const QString message = !service ? QStringLiteral("The advertising service is gone.")
                          : !service->IsInitialized() ? QStringLiteral("The advertising service is not initialised.")
                                                      : QStringLiteral("No fill: adverts are turned off.");
  // The countdown lives behind a shared pointer because the ticker's lambda is not mutable and
  // could not change a plain captured number. With 0.5 seconds and 60 ticks a second, the answer
  // comes after about 30 ticks.
  auto remaining = std::make_shared<double>(service ? service->latencySeconds : 0.0);
  auto answer = [this, generation, fail, message] {
    if (generation != loadGeneration || destroyed) return;
    if (fail) {
      emit failedToLoad(message);
      return;
    }
    isLoaded = true;
    emit loaded();
  };
  FrameLoop* loop = FrameLoop::Current();
  if (!loop) {
    // Without a loop the latency is skipped, but queuing the answer still keeps the signal from
    // arriving inside Load.
    QMetaObject::invokeMethod(this, answer, Qt::QueuedConnection);
    return;
  }
  loop->AddTicker(this, [remaining, answer](double, double unscaledDt) {
    *remaining -= unscaledDt;
    if (*remaining > 0) return true;
    answer();
    return false;
  });
}

void SimulatedAd::MakePlaceholder() {
  // An existing placeholder is reused, and without an engine or overlay nothing is drawn.
  if (placeholder || !service || !service->Engine() || !service->Overlay()) return;
  QQmlComponent component(service->Engine());
  component.setData(format == Format::Banner ? BannerQml : InterstitialQml, QUrl());
  auto made = ui::Instantiate<QQuickItem>(component, *service->Overlay());
  if (!made) {
    Log::Error(QStringLiteral("the advert stand-in could not be drawn: %1").arg(made.error));
    return;
  }
  QQuickItem* item = made.object;
  item->setObjectName(format == Format::Banner ? QStringLiteral("adBanner") : QStringLiteral("adInterstitial"));
  item->setZ(format == Format::Banner ? 2500 : 3000);
  // These signals exist only in the QML source, so there is no C++ member to connect to. The
  // string form needs CloseTapped and CreativeTapped to stay declared as slots.
  connect(item, SIGNAL(closeRequested()), this, SLOT(CloseTapped()));
  connect(item, SIGNAL(creativeTapped()), this, SLOT(CreativeTapped()));
  placeholder = item;
  // The window may be resized while the advert shows: it keeps to the bottom (or top) and the
  // full width, and a banner to the height for the new size.
  QQuickItem* overlay = service->Overlay();
  connect(overlay, &QQuickItem::widthChanged, this, &SimulatedAd::Place);
  connect(overlay, &QQuickItem::heightChanged, this, &SimulatedAd::Place);
  Place();
}

void SimulatedAd::Place() {
  // SetPosition may call this before the first Show, when there is no placeholder yet.
  if (!placeholder || !service || !service->Overlay()) return;
  QQuickItem* overlay = service->Overlay();
  if (format == Format::Interstitial) {
    placeholder->setPosition({0, 0});
    placeholder->setSize(overlay->size());
    return;
  }
  // HeightPixels counts physical pixels while items are sized in logical ones. On a 960 high
  // overlay at ratio 2 it returns 180, which becomes 90 here, so a bottom banner starts at y 870.
  const double height = HeightPixels() / (overlay->window() ? overlay->window()->devicePixelRatio() : 1.0);
  placeholder->setSize({overlay->width(), height});
  placeholder->setPosition({0, position == AdPosition::Bottom ? overlay->height() - height : 0});
}

void SimulatedAd::Show() {
  if (destroyed || !isLoaded) return;
  MakePlaceholder();
  Place();
  if (placeholder) placeholder->setVisible(true);
  if (format == Format::Interstitial) emit opened();
}

void SimulatedAd::Hide() {
  if (placeholder) placeholder->setVisible(false);
}

void SimulatedAd::Destroy() {
  // This flag is not reset, so an answer still on its way is dropped.
  destroyed = true;
  isLoaded = false;
  delete placeholder.data();
}

void SimulatedAd::SetPosition(AdPosition value) {
  position = value;
  Place();
}

int SimulatedAd::WidthPixels() const {
  QQuickItem* overlay = service ? service->Overlay() : nullptr;
  const double ratio = overlay && overlay->window() ? overlay->window()->devicePixelRatio() : 1.0;
  return overlay ? int(std::lround(overlay->width() * ratio)) : 540;
}

int SimulatedAd::HeightPixels() const {
  // Smart banners are 50 density-independent pixels tall on phones, 90 on screens taller than 720.
  QQuickItem* overlay = service ? service->Overlay() : nullptr;
  const double ratio = overlay && overlay->window() ? overlay->window()->devicePixelRatio() : 1.0;
  // With no overlay the height counts as 960 and the ratio as 1, so a banner reports 90 pixels.
  const double tall = overlay ? overlay->height() : 960;
  return int(std::lround((tall > 720 ? 90 : 50) * ratio));
}

void SimulatedAd::CloseTapped() {
  if (format != Format::Interstitial || !IsShowing()) return;
  placeholder->setVisible(false);
  // Show now does nothing until another Load succeeds.
  isLoaded = false;  // an interstitial is shown once
  emit closed();
}

void SimulatedAd::CreativeTapped() {
  if (!IsShowing()) return;
  emit leftApplication();
}

}  // namespace engine::platform
