#include "server/medialist/TutorialFrames.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace server {

QList<QImage> TutorialFrames::Fill(const QImage& lineArt, const QImage& regionMap, const QImage& coloured,
                                   const Options& options) {
  if (lineArt.isNull() || regionMap.isNull() || coloured.isNull()) return {};
  const QSize size(options.edge, options.edge);
  // Region colours must stay exact, so the map and the artwork are scaled without blending.
  const QImage map = regionMap.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
  const QImage done = coloured.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
  const QImage bare = lineArt.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);

  // Regions in reading order of their first pixel, except the largest (the background), which
  // is filled last, as a person colouring the picture would.
  QHash<QRgb, int> order;
  QHash<QRgb, qint64> area;
  for (int y = 0; y < map.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(map.constScanLine(y));
    for (int x = 0; x < map.width(); ++x) {
      if (!order.contains(line[x])) order.insert(line[x], int(order.size()));
      ++area[line[x]];
    }
  }
  if (order.isEmpty()) return {};
  QRgb largest = order.constBegin().key();
  for (auto it = area.constBegin(); it != area.constEnd(); ++it)
    if (it.value() > area.value(largest)) largest = it.key();
  const int steps = std::max(1, options.fillSteps);
  const int count = int(order.size());
  QHash<QRgb, int> stepOf;
  for (auto it = order.constBegin(); it != order.constEnd(); ++it) {
    const int rank = it.key() == largest ? count - 1 : (it.value() < order.value(largest) ? it.value() : it.value() - 1);
    stepOf.insert(it.key(), count > 1 ? rank * steps / count : 0);
  }

  std::vector<int> pixelStep(size_t(map.width()) * size_t(map.height()));
  for (int y = 0; y < map.height(); ++y) {
    const QRgb* regions = reinterpret_cast<const QRgb*>(map.constScanLine(y));
    for (int x = 0; x < map.width(); ++x) pixelStep[size_t(y) * size_t(map.width()) + size_t(x)] = stepOf.value(regions[x]);
  }

  QList<QImage> frames;
  for (int i = 0; i < options.holdStart; ++i) frames.append(bare);
  QImage frame = bare;
  for (int step = 0; step < steps; ++step) {
    for (int y = 0; y < map.height(); ++y) {
      const QRgb* source = reinterpret_cast<const QRgb*>(done.constScanLine(y));
      QRgb* out = reinterpret_cast<QRgb*>(frame.scanLine(y));
      const int* stepRow = pixelStep.data() + size_t(y) * size_t(map.width());
      for (int x = 0; x < map.width(); ++x)
        if (stepRow[x] == step) out[x] = source[x];
    }
    frames.append(frame);
  }
  for (int i = 0; i < options.holdEnd; ++i) frames.append(done);
  return frames;
}

}  // namespace server
