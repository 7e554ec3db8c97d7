#include "app/artworks/ColourLayerRestorer.h"

#include <QHash>
#include <algorithm>

namespace app {

namespace {

// Whether a pixel of the line art, over white, is dark enough to be a line: the icon's colour
// there is the line's, not the area's.
bool IsLine(const QImage& lines, int x, int y) {
  const QRgb p = lines.pixel(x, y);
  const int alpha = qAlpha(p);
  auto overWhite = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
  return std::min({overWhite(qRed(p)), overWhite(qGreen(p)), overWhite(qBlue(p))}) < 160;
}

bool IsWhite(QRgb colour) { return qRed(colour) >= 250 && qGreen(colour) >= 250 && qBlue(colour) >= 250; }

}  // namespace

QImage ColourLayerRestorer::Restore(const QImage& iconImage, const QImage& regionMap, const QImage& lineArt) {
  if (iconImage.isNull() || regionMap.isNull()) return {};
  const QImage icon = iconImage.convertToFormat(QImage::Format_RGB32);
  const QImage regions = regionMap.convertToFormat(QImage::Format_RGB32);
  const QImage lines = lineArt.convertToFormat(QImage::Format_ARGB32);
  const int width = regions.width(), height = regions.height();

  // The icon sampled the layer at (x * width / size, y * height / size): the same pixel of the
  // region map tells which area each icon pixel shows.
  QHash<QRgb, QHash<QRgb, int>> votes;
  for (int y = 0; y < icon.height(); ++y) {
    const int regionY = int(qint64(y) * height / icon.height());
    const int lineY = lines.isNull() ? 0 : int(qint64(y) * lines.height() / icon.height());
    for (int x = 0; x < icon.width(); ++x) {
      if (!lines.isNull() && IsLine(lines, int(qint64(x) * lines.width() / icon.width()), lineY)) continue;
      const QRgb area = regions.pixel(int(qint64(x) * width / icon.width()), regionY) | 0xff000000u;
      ++votes[area][icon.pixel(x, y) | 0xff000000u];
    }
  }
  QHash<QRgb, QRgb> painted;
  for (auto area = votes.cbegin(); area != votes.cend(); ++area) {
    auto best = area->cbegin();
    for (auto it = area->cbegin(); it != area->cend(); ++it)
      if (it.value() > best.value()) best = it;
    if (!IsWhite(best.key())) painted.insert(area.key(), best.key());
  }

  QImage layer(width, height, QImage::Format_ARGB32);
  layer.fill(qRgba(255, 255, 255, 0));
  for (int y = 0; y < height; ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(regions.constScanLine(y));
    QRgb* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
    QRgb lastArea = 0, lastColour = 0;
    bool lastPainted = false;
    for (int x = 0; x < width; ++x) {
      const QRgb area = in[x] | 0xff000000u;
      if (x == 0 || area != lastArea) {
        lastArea = area;
        const auto found = painted.constFind(area);
        lastPainted = found != painted.constEnd();
        if (lastPainted) lastColour = *found;
      }
      if (lastPainted) out[x] = lastColour;
    }
  }
  return layer;
}

std::optional<QImage> ColourLayerRestorer::FromFiles(const SavedImage& artwork, QString* error) {
  // The files have no extension: the format is named.
  const QImage icon(artwork.GetIconImagePath(), "PNG");
  const QImage regions(artwork.GetRegionImagePath(), "PNG");
  const QImage lines(artwork.GetMainOutlinePath(), "PNG");
  if (icon.isNull() || regions.isNull()) {
    if (error)
      *error = QStringLiteral("%1 does not read").arg(icon.isNull() ? artwork.GetIconImagePath() : artwork.GetRegionImagePath());
    return std::nullopt;
  }
  return Restore(icon, regions, lines);
}

}  // namespace app
