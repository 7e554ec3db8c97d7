#pragma once

#include <cstddef>

#include "engine/gfx/Color32.h"
#include "engine/gfx/Texture.h"

namespace app {

// The region colours of a page: its region map's pixels, row after row from the bottom row, the
// colour of pixel (x, y) at y × width + x. Read from the map itself, which it shares, rather than
// kept as a second copy of 16 MB.
class RegionColors {
 public:
  RegionColors() = default;
  explicit RegionColors(const engine::Texture& regionMap) : map(regionMap) {}

  size_t size() const { return size_t(map.Width()) * size_t(map.Height()); }
  bool empty() const { return size() == 0; }
  engine::Color32 operator[](size_t i) const {
    const int width = map.Width();
    return map.GetPixel32(int(i % size_t(width)), int(i / size_t(width)));
  }
  const engine::Texture& Map() const { return map; }

 private:
  engine::Texture map;
};

}  // namespace app
