#pragma once

#include <cstdint>

namespace engine {

// A colour as four 8-bit channels, red, green, blue and alpha, in that order in memory: the
// element type of a texture's pixel array.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Color32&, const Color32&) = default;
};

static_assert(sizeof(Color32) == 4, "pixel arrays are copied to and from RGBA8888 rows");

}  // namespace engine
