// What finishing an artwork costs the GUI thread, side by side in one run, at the capture sizes
// of a phone (540 x 960), a desktop window (1280 x 800) and a phone of twice the density:
// - capture: the artwork's layers drawn into the captured picture when the finish popup comes up;
// - publish: what an upload takes from the GUI thread to get the picture's PNG, encoded then
//   (as before) or handed on from the encoding the pool did after the capture (now);
// - save: the photo-gallery stand-in writing the picture, from a fresh texture and from the
//   one that carries its PNG.
// Each figure is the median of a few runs in milliseconds; the ratios are before / now.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/sharing/FramePicture.h"
#include "app/sharing/ScreenToTexSharing.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/PictureWriter.h"

namespace {

// A coloured page like the sharing scene shows: flat areas under black lines.
QImage Artwork() {
  QImage picture(1024, 1024, QImage::Format_RGBA8888);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {QColor(0xe8, 0x3a, 0x3a), QColor(0x3a, 0x8d, 0xe8), QColor(0xf2, 0xc1, 0x2e),
                            QColor(0x4c, 0xb0, 0x6a), QColor(0x9b, 0x59, 0xb6)};
  p.setPen(QPen(Qt::black, 6));
  for (int i = 0; i < 40; ++i) {
    p.setBrush(colours[i % 5]);
    p.drawEllipse(QPointF(64 + (i * 173) % 900, 64 + (i * 311) % 900), 40 + (i * 37) % 120, 40 + (i * 53) % 120);
  }
  return picture;
}

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    ms.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

void BM_FinishingOnTheGuiThread(benchmark::State& state) {
  const int size = int(state.range(0));
  const QImage artwork = Artwork();
  const QImage frame = app::FramePicture::Draw(app::FramePicture::Style::Gold, 0.08, 512);
  // The framed capture: the artwork inset by the mat, the frame over the whole panel.
  const QRectF panel(0, 0, size, size);
  const std::vector<app::ScreenToTexSharing::Layer> layers = {
      {artwork, panel.adjusted(0.08 * size, 0.08 * size, -0.08 * size, -0.08 * size), 1.0, Qt::white},
      {frame, panel, 1.0, Qt::white}};
  QTemporaryDir folder;
  const engine::platform::PictureWriter writer(folder.path());
  double capture = 0, encodeBefore = 0, encodeNow = 0, saveBefore = 0, saveNow = 0;
  for (auto _ : state) {
    engine::Texture fresh;
    capture = MedianMs(9, [&] {
      fresh = engine::Texture(app::ScreenToTexSharing::Render(layers, panel, QSize(size, size), Qt::white));
    });
    const engine::Texture carried = *engine::Texture::Decode(fresh.EncodePng());
    encodeBefore = MedianMs(9, [&] { benchmark::DoNotOptimize(fresh.EncodePng()); });
    encodeNow = MedianMs(9, [&] { benchmark::DoNotOptimize(carried.EncodePng()); });
    saveBefore = MedianMs(9, [&] { writer.Write(fresh, QStringLiteral("Plumvale"), QStringLiteral("before")); });
    saveNow = MedianMs(9, [&] { writer.Write(carried, QStringLiteral("Plumvale"), QStringLiteral("now")); });
  }
  state.counters["capture_ms"] = capture;
  state.counters["publish_before_ms"] = encodeBefore;
  state.counters["publish_now_ms"] = encodeNow;
  state.counters["publish_ratio"] = encodeNow > 0 ? encodeBefore / encodeNow : 0;
  state.counters["save_before_ms"] = saveBefore;
  state.counters["save_now_ms"] = saveNow;
  state.counters["save_ratio"] = saveNow > 0 ? saveBefore / saveNow : 0;
}
// A phone's framed capture, a desktop window's, a phone of twice the density.
BENCHMARK(BM_FinishingOnTheGuiThread)->Arg(508)->Arg(604)->Arg(1016)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
