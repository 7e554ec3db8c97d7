#include "app/artworks/ScreenToTex.h"

#include <vector>

#include "app/core/VornUtils.h"

namespace app {

namespace {

std::function<ScreenToTex::View()>& Camera() {
  static std::function<ScreenToTex::View()> camera;
  return camera;
}

std::function<int()>& HeightSource() {
  static std::function<int()> height;
  return height;
}

// a × b / 255 with rounding, for 8-bit channels.
inline uint32_t Mul(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

void ScreenToTex::SetCamera(std::function<View()> camera) { Camera() = std::move(camera); }
bool ScreenToTex::HasCamera() { return bool(Camera()); }
void ScreenToTex::SetScreenHeight(std::function<int()> height) { HeightSource() = std::move(height); }
int ScreenToTex::ScreenHeight() { return HeightSource() ? HeightSource()() : VornUtils::ScreenHeight(); }
int ScreenToTex::IconSize(int screenHeight) { return VornUtils::GetImageSizeAccordingToScreenSize(screenHeight); }

engine::Texture ScreenToTex::GetCurrentScreen() {
  if (!Camera()) return {};
  return engine::Texture(Compose(Camera()(), IconSize(ScreenHeight())), engine::FilterMode::Point);
}

std::function<QImage()> ScreenToTex::DeferredCurrentScreen(std::function<QImage()> colorLayer) {
  if (!Camera()) return {};
  View view = Camera()();
  // Shared until composed, the live layer would be copied by the canvas's next stroke.
  if (colorLayer) view.colorLayer = QImage();
  return [view = std::move(view), colorLayer = std::move(colorLayer), size = IconSize(ScreenHeight())]() mutable {
    if (colorLayer) view.colorLayer = colorLayer();
    return Compose(view, size);
  };
}

QImage ScreenToTex::Compose(const View& view, int size) {
  if (size <= 0) return {};
  QImage out(size, size, QImage::Format_RGBA8888);
  const QImage layer = view.colorLayer.convertToFormat(QImage::Format_RGBA8888);
  const QImage lines = view.lineArt.convertToFormat(QImage::Format_RGBA8888);
  // Source columns once per capture: a division per pixel would cost more than the blend.
  std::vector<int> layerColumns(static_cast<size_t>(size));
  std::vector<int> lineColumns(static_cast<size_t>(size));
  for (int x = 0; x < size; ++x) {
    layerColumns[size_t(x)] = 4 * int(int64_t(x) * layer.width() / size);
    lineColumns[size_t(x)] = 4 * int(int64_t(x) * lines.width() / size);
  }
  for (int y = 0; y < size; ++y) {
    uchar* o = out.scanLine(y);
    const uchar* l = layer.isNull() ? nullptr : layer.constScanLine(int(int64_t(y) * layer.height() / size));
    const uchar* a = lines.isNull() ? nullptr : lines.constScanLine(int(int64_t(y) * lines.height() / size));
    for (int x = 0; x < size; ++x) {
      uint32_t r = 255, g = 255, b = 255;
      if (l) {
        const uchar* p = l + layerColumns[size_t(x)];
        const uint32_t alpha = p[3];
        // Most pixels are fully painted or not painted at all; only edges need the blend.
        if (alpha == 255) {
          r = p[0];
          g = p[1];
          b = p[2];
        } else if (alpha != 0) {
          r = Mul(p[0], alpha) + Mul(r, 255 - alpha);
          g = Mul(p[1], alpha) + Mul(g, 255 - alpha);
          b = Mul(p[2], alpha) + Mul(b, 255 - alpha);
        }
      }
      if (a) {
        const uchar* p = a + lineColumns[size_t(x)];
        const uint32_t alpha = p[3];
        // Multiply blend at the line art's opacity: white leaves colours, black darkens them.
        if (alpha != 0) {
          r = Mul(Mul(r, p[0]), alpha) + Mul(r, 255 - alpha);
          g = Mul(Mul(g, p[1]), alpha) + Mul(g, 255 - alpha);
          b = Mul(Mul(b, p[2]), alpha) + Mul(b, 255 - alpha);
        }
      }
      o[4 * x] = uchar(r);
      o[4 * x + 1] = uchar(g);
      o[4 * x + 2] = uchar(b);
      o[4 * x + 3] = 255;
    }
  }
  return out;
}

}  // namespace app
