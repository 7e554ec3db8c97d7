/*
 * Checks which reported renderer names make WantsSoftware choose software rendering.
 */
#include <gtest/gtest.h>

#include "engine/ui/SceneGraphBackend.h"

using engine::ui::SceneGraphBackend;

TEST(SceneGraphBackendTest, SoftwareOnlyForCpuRasterisersOrNoOpenGlUnlessOverridden) {
  // Upper and lower case count alike, and a name of blanks counts as none. The AMD row mentions
  // LLVM yet stays on hardware, so that word alone must not decide. With the override set the
  // answer is false, even for llvmpipe or an empty name.
  const struct {
    const char* renderer;
    bool overridden;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", false, true},
      {"softpipe", false, true},
      {"Software Rasterizer", false, true},
      {"Mesa DRI swrast", false, true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", false, true},
      {"", false, true},  // no context could be made: the hardware renderer would fail too
      {"   ", false, true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false, false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false, false},
      {"Mali-G52 MC2", false, false},
      {"virgl (Mesa Intel(R) UHD Graphics 620)", false, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true, false},  // the person's choice wins
      {"", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SceneGraphBackend::WantsSoftware(QString::fromLatin1(c.renderer), c.overridden), c.software)
        << '"' << c.renderer << "\" overridden " << c.overridden;
}
