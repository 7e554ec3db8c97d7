// Costs of the drawing canvas's fills against what they must beat: a memset of the region's
// bytes, a masked scan of the whole canvas (a canvas-sized quad drawn through a region mask on a
// CPU) and a scanline flood fill. Ratios are printed after the run, all from this one process.
#include "app/artworks/ScreenToTex.h"
#include "app/artworks/VornImagesManager.h"
#include "app/coloring/CanvasPixels.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/EraserStroke.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/RegionIndex.h"
#include "app/coloring/RegionPainter.h"
#include "app/coloring/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include "engine/core/FrameLoop.h"
#include "engine/io/DataFolder.h"
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace app;

namespace {

constexpr int Size = 2048;
constexpr uint32_t Line = CanvasPixels::Pack(0, 0, 0, 255);

// A page-like region map: Voronoi cells around a jittered grid of `cells` × `cells` sites, each
// its own colour, separated by two-pixel black lines. A 10 × 10 grid gives regions of about 1%
// of the canvas.
struct Page {
  QImage map;
  std::vector<uint32_t> bottomUp;
  RegionIndex index;
  int region = -1;  // the region closest to the wanted share of the canvas
};

Page MakePage(int cells, double wantedShare) {
  std::mt19937 rng(uint32_t(cells) * 7919u);
  const double step = double(Size) / cells;
  std::vector<QPointF> sites;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i)
      sites.push_back({(i + 0.2 + 0.6 * (rng() % 1000) / 1000.0) * step, (j + 0.2 + 0.6 * (rng() % 1000) / 1000.0) * step});
  std::vector<int> owner(size_t(Size) * Size);
  for (int y = 0; y < Size; ++y) {
    const int gy = std::min(cells - 1, int(y / step));
    for (int x = 0; x < Size; ++x) {
      const int gx = std::min(cells - 1, int(x / step));
      int best = 0;
      double bestDistance = 1e300;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int cx = gx + dx, cy = gy + dy;
          if (cx < 0 || cy < 0 || cx >= cells || cy >= cells) continue;
          const QPointF s = sites[size_t(cy * cells + cx)];
          const double d = (s.x() - x) * (s.x() - x) + (s.y() - y) * (s.y() - y);
          if (d < bestDistance) {
            bestDistance = d;
            best = cy * cells + cx;
          }
        }
      owner[size_t(y) * Size + size_t(x)] = best;
    }
  }
  Page page;
  page.map = QImage(Size, Size, CanvasPixels::LayerFormat);
  for (int y = 0; y < Size; ++y) {
    uint32_t* row = CanvasPixels::Row(page.map, y);
    for (int x = 0; x < Size; ++x) {
      const int o = owner[size_t(y) * Size + size_t(x)];
      const bool edge = (x + 1 < Size && owner[size_t(y) * Size + size_t(x + 1)] != o) ||
                        (y + 1 < Size && owner[size_t(y + 1) * Size + size_t(x)] != o) ||
                        (x > 0 && owner[size_t(y) * Size + size_t(x - 1)] != o) ||
                        (y > 0 && owner[size_t(y - 1) * Size + size_t(x)] != o);
      row[x] = edge ? Line : CanvasPixels::Pack(uint8_t(o), uint8_t(o >> 8), 128, 255);
    }
  }
  page.bottomUp.resize(size_t(Size) * Size);
  for (int y = 0; y < Size; ++y)
    std::memcpy(page.bottomUp.data() + size_t(Size - 1 - y) * Size, CanvasPixels::Row(page.map, y), Size * 4);
  page.index = RegionIndex::Build(page.bottomUp, Size, Size, RegionIndex::RowOrder::BottomUp);
  const double wanted = wantedShare * Size * Size;
  double bestGap = 1e300;
  for (int r = 0; r < page.index.RegionCount(); ++r) {
    if (page.index.Color(r) == Line) continue;
    const double gap = std::abs(double(page.index.PixelCount(r)) - wanted);
    if (gap < bestGap) {
      bestGap = gap;
      page.region = r;
    }
  }
  return page;
}

const Page& PageFor(int cells) {
  static std::map<int, Page> pages;
  auto it = pages.find(cells);
  if (it == pages.end()) it = pages.emplace(cells, MakePage(cells, 1.0 / (cells * cells))).first;
  return it->second;
}

// Grid sizes: 32 × 32 cells (regions of about 0.1%), 10 × 10 (1%), 3 × 3 (11%).
void Grids(benchmark::internal::Benchmark* b) { b->Arg(32)->Arg(10)->Arg(3); }

void SetRegionCounters(benchmark::State& state, const Page& page) {
  state.counters["pixels"] = double(page.index.PixelCount(page.region));
  state.SetBytesProcessed(int64_t(state.iterations()) * page.index.PixelCount(page.region) * 4);
}

void BM_Memset(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  std::vector<uint32_t> buffer(size_t(page.index.PixelCount(page.region)));
  int flip = 0;
  for (auto _ : state) {
    std::memset(buffer.data(), (flip++ & 1) ? 0x40 : 0x80, buffer.size() * 4);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  SetRegionCounters(state, page);
}
BENCHMARK(BM_Memset)->Apply(Grids);

// The same bytes written where the region lies: one memset per span of the canvas's rows.
void BM_MemsetRegionRows(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  QImage layer = CanvasPixels::NewLayer(Size, Size);
  uint32_t* base = reinterpret_cast<uint32_t*>(layer.bits());
  int flip = 0;
  for (auto _ : state) {
    const int byte = (flip++ & 1) ? 0x40 : 0x80;
    for (const RegionSpan& s : page.index.Spans(page.region))
      std::memset(base + size_t(s.row) * Size + size_t(s.x0), byte, size_t(s.Length()) * 4);
    benchmark::ClobberMemory();
  }
  SetRegionCounters(state, page);
}
BENCHMARK(BM_MemsetRegionRows)->Apply(Grids);

// The canvas's tap fill: the region's spans painted, their earlier values kept for undo.
void BM_TapFill(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  QImage layer = CanvasPixels::NewLayer(Size, Size);
  int flip = 0;
  for (auto _ : state) {
    SnapshotCommand undo;
    const uint32_t colour = (flip++ & 1) ? CanvasPixels::Pack(200, 10, 10, 255) : CanvasPixels::Pack(10, 10, 200, 255);
    benchmark::DoNotOptimize(RegionPainter::FillSolid(layer, page.index, page.region, colour, &undo));
    benchmark::DoNotOptimize(undo.PixelCount());
  }
  SetRegionCounters(state, page);
}
BENCHMARK(BM_TapFill)->Apply(Grids);

// A canvas-sized quad through a region mask on a CPU: every pixel's region colour is compared.
void BM_MaskedScan(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  QImage layer = CanvasPixels::NewLayer(Size, Size);
  const uint32_t target = page.index.Color(page.region);
  int flip = 0;
  for (auto _ : state) {
    const uint32_t colour = (flip++ & 1) ? CanvasPixels::Pack(200, 10, 10, 255) : CanvasPixels::Pack(10, 10, 200, 255);
    for (int y = 0; y < Size; ++y) {
      const uint32_t* mask = page.bottomUp.data() + size_t(Size - 1 - y) * Size;
      uint32_t* out = CanvasPixels::Row(layer, y);
      for (int x = 0; x < Size; ++x) out[x] = mask[x] == target ? colour : out[x];
    }
    benchmark::ClobberMemory();
  }
  SetRegionCounters(state, page);
}
BENCHMARK(BM_MaskedScan)->Apply(Grids);

// A classic scanline flood fill over the region map from a seed inside the region.
void BM_ScanlineFloodFill(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  QImage layer = CanvasPixels::NewLayer(Size, Size);
  const uint32_t target = page.index.Color(page.region);
  const RegionSpan seed = page.index.Spans(page.region)[page.index.Spans(page.region).size() / 2];
  std::vector<uint8_t> visited(size_t(Size) * Size);
  std::vector<QPoint> stack;
  int flip = 0;
  for (auto _ : state) {
    const uint32_t colour = (flip++ & 1) ? CanvasPixels::Pack(200, 10, 10, 255) : CanvasPixels::Pack(10, 10, 200, 255);
    std::fill(visited.begin(), visited.end(), 0);
    stack.assign(1, QPoint(seed.x0, seed.row));
    auto inside = [&](int x, int y) {
      return page.map.constScanLine(y) && CanvasPixels::Row(page.map, y)[x] == target && !visited[size_t(y) * Size + size_t(x)];
    };
    while (!stack.empty()) {
      const QPoint p = stack.back();
      stack.pop_back();
      int x = p.x();
      const int y = p.y();
      if (!inside(x, y)) continue;
      while (x > 0 && inside(x - 1, y)) --x;
      bool up = false, down = false;
      uint32_t* out = CanvasPixels::Row(layer, y);
      for (; x < Size && inside(x, y); ++x) {
        visited[size_t(y) * Size + size_t(x)] = 1;
        out[x] = colour;
        if (y > 0) {
          const bool in = inside(x, y - 1);
          if (in && !up) stack.push_back({x, y - 1});
          up = in;
        }
        if (y + 1 < Size) {
          const bool in = inside(x, y + 1);
          if (in && !down) stack.push_back({x, y + 1});
          down = in;
        }
      }
    }
    benchmark::ClobberMemory();
  }
  SetRegionCounters(state, page);
}
BENCHMARK(BM_ScanlineFloodFill)->Apply(Grids);

// Gradient fills of the region, alternating two gradients so each paints over the other; with
// `keepUndo` off, the share of the fill that is undo shows.
void GradientFills(benchmark::State& state, bool keepUndo) {
  const Page& page = PageFor(int(state.range(0)));
  QImage layer = CanvasPixels::NewLayer(Size, Size);
  const ColorGradient gradients[2] = {ColorGradient::Even({Qt::red, Qt::yellow, Qt::blue}),
                                      ColorGradient::Even({Qt::green, Qt::magenta})};
  const RegionSpan touch = page.index.Spans(page.region)[page.index.Spans(page.region).size() / 2];
  int flip = 0;
  for (auto _ : state) {
    SnapshotCommand undo;
    const GradientExtent extent = RegionPainter::FindGradientExtent(page.index, page.region, touch.x0);
    benchmark::DoNotOptimize(RegionPainter::FillGradient(layer, page.index, page.region, extent,
                                                         gradients[flip++ & 1], keepUndo ? &undo : nullptr));
  }
  SetRegionCounters(state, page);
}

void BM_GradientFill(benchmark::State& state) { GradientFills(state, true); }
BENCHMARK(BM_GradientFill)->Apply(Grids);

void BM_GradientFillNoUndo(benchmark::State& state) { GradientFills(state, false); }
BENCHMARK(BM_GradientFillNoUndo)->Apply(Grids);

// Undo then redo of a gradient fill over another gradient: each swap keeps the values it takes
// out against a column strip of its own, as the fill did.
void BM_GradientUndoRedo(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  QImage layer = CanvasPixels::NewLayer(Size, Size);
  const RegionSpan touch = page.index.Spans(page.region)[page.index.Spans(page.region).size() / 2];
  const GradientExtent extent = RegionPainter::FindGradientExtent(page.index, page.region, touch.x0);
  RegionPainter::FillGradient(layer, page.index, page.region, extent, ColorGradient::Even({Qt::red, Qt::blue}), nullptr);
  SnapshotCommand undo;
  RegionPainter::FillGradient(layer, page.index, page.region, extent, ColorGradient::Even({Qt::green, Qt::magenta}), &undo);
  undo.Seal();
  for (auto _ : state) {
    benchmark::DoNotOptimize(undo.Swap(layer));
    benchmark::DoNotOptimize(undo.Swap(layer));
  }
  state.counters["undo_KB"] = double(undo.MemoryBytes()) / 1024;
  SetRegionCounters(state, page);
}
BENCHMARK(BM_GradientUndoRedo)->Apply(Grids);

void BM_RegionIndexBuild(benchmark::State& state) {
  const Page& page = PageFor(int(state.range(0)));
  for (auto _ : state) {
    RegionIndex index = RegionIndex::Build(page.bottomUp, Size, Size, RegionIndex::RowOrder::BottomUp);
    benchmark::DoNotOptimize(index.RegionCount());
  }
  state.counters["regions"] = page.index.RegionCount();
  state.counters["index_MB"] = double(page.index.MemoryBytes()) / (1 << 20);
}
BENCHMARK(BM_RegionIndexBuild)->Apply(Grids)->Unit(benchmark::kMillisecond);

// Ten fills of about 1% regions each, kept in the undo history; the counter is its memory.
void BM_UndoMemoryTenFills(benchmark::State& state) {
  const Page& page = PageFor(10);
  std::vector<int> regions;
  for (int r = 0; r < page.index.RegionCount() && regions.size() < 10; ++r)
    if (page.index.Color(r) != Line) regions.push_back(r);
  size_t bytes = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QImage layer = CanvasPixels::NewLayer(Size, Size);
    // A painted layer under the fills, so earlier values are not all one run.
    for (size_t i = 0; i < regions.size(); ++i)
      RegionPainter::FillSolid(layer, page.index, regions[i], CanvasPixels::Pack(uint8_t(i * 20), 60, 90, 255), nullptr);
    UndoHistory history;
    state.ResumeTiming();
    pixels = 0;
    for (size_t i = 0; i < regions.size(); ++i) {
      SnapshotCommand undo;
      const GradientExtent extent = RegionPainter::FindGradientExtent(page.index, regions[i], page.index.Spans(regions[i])[0].x0);
      RegionPainter::FillGradient(layer, page.index, regions[i], extent, ColorGradient::Even({Qt::red, Qt::blue}), &undo);
      pixels += undo.PixelCount();
      history.Add(std::move(undo));
    }
    bytes = history.MemoryBytes();
  }
  state.counters["undo_MB"] = double(bytes) / (1 << 20);
  state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_UndoMemoryTenFills)->Iterations(5);

void BM_EraserStroke(benchmark::State& state) {
  QImage layer = CanvasPixels::NewLayer(Size, Size, CanvasPixels::Pack(30, 200, 30, 255));
  for (auto _ : state) {
    EraserStroke stroke(Size, 32);
    for (int i = 0; i <= 100; ++i) stroke.MoveTo(layer, QPointF(200 + i * 16, 1024 + 300 * std::sin(i / 10.0)));
    SnapshotCommand undo = stroke.Finish();
    undo.Swap(layer);
  }
}
BENCHMARK(BM_EraserStroke)->Unit(benchmark::kMillisecond);

// The GUI thread's share of saving an artwork: what the canvas's save does in the frame that
// saves. The encoding and writing run on the store's thread; each iteration waits for them
// untimed. Only the canvas's public operations are used, so older builds run the same code.
struct SaveRig {
  QTemporaryDir folder;
  engine::FrameLoop loop;
  std::unique_ptr<VornImagesManager> store;
  std::unique_ptr<DrawingCanvas> canvas;
  ColoringPageConfig config;
  int fills = 0;
  SaveRig() {
    engine::DataFolder::SetOverride(folder.path());
    ScreenToTex::SetScreenHeight([] { return 1920; });
    store = std::make_unique<VornImagesManager>();
    store->Wake();
    const Page& page = PageFor(10);
    config.name = QStringLiteral("57");
    config.UniqueId = QStringLiteral("Plumvale_57");
    config.RegionTexture = engine::Texture(page.map, engine::FilterMode::Point);
    QImage lines(Size, Size, QImage::Format_RGBA8888);
    lines.fill(Qt::transparent);
    config.OutlineTexture = engine::Texture(lines, engine::FilterMode::Point);
    canvas = std::make_unique<DrawingCanvas>();
    canvas->Wake();
    canvas->SetActivePage(config);
  }
  ~SaveRig() { store->WaitForWrites(); }
  // A tap fill of the 1% region, in a colour of its own each time.
  void Fill() {
    const Page& page = PageFor(10);
    const RegionSpan span = page.index.Spans(page.region)[0];
    const QPointF point(span.x0 - Size / 2 + 0.5, Size / 2 - span.row - 0.5);
    canvas->SetCurrentBrush(LineConfig::ColoringFill);
    canvas->GetLineConfig()->SetCurrentColor(QColor::fromHsv(fills++ % 360, 200, 200));
    canvas->PointerDown(point);
    canvas->PointerUp(point);
  }
};

void BM_SaveArtworkGuiThread(benchmark::State& state) {
  SaveRig rig;
  const bool continued = state.range(0) == 1;
  rig.Fill();
  rig.canvas->SaveIfChanged();
  rig.store->WaitForWrites();
  for (auto _ : state) {
    state.PauseTiming();
    if (!continued) rig.canvas->SetActivePage(rig.config);  // a fresh page: the save makes a new artwork
    rig.Fill();
    state.ResumeTiming();
    rig.canvas->SaveIfChanged();
    state.PauseTiming();
    rig.store->WaitForWrites();
    state.ResumeTiming();
  }
  state.SetLabel(continued ? "continued (2 files)" : "new artwork (4 files)");
}
BENCHMARK(BM_SaveArtworkGuiThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first fill after a save, while the save's files are still being written: at once (arg 0),
// and a frame (16 ms) later, as the next touch comes at the earliest. A canvas that shares its
// layer with the queued save pays for a copy of the whole layer in that fill.
void BM_FirstFillAfterSave(benchmark::State& state) {
  SaveRig rig;
  const int gap = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    rig.store->WaitForWrites();
    rig.Fill();
    rig.canvas->SaveIfChanged();
    if (gap > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gap));
    state.ResumeTiming();
    rig.Fill();
  }
}
BENCHMARK(BM_FirstFillAfterSave)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(20);

// A tap fill of the same region with no save around it, for comparison.
void BM_CanvasTapFill(benchmark::State& state) {
  SaveRig rig;
  for (auto _ : state) rig.Fill();
}
BENCHMARK(BM_CanvasTapFill)->Unit(benchmark::kMillisecond)->Iterations(200);

// Collects mean times by name so the ratios can be printed beside the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
      for (const auto& [name, counter] : run.counters) counters[run.benchmark_name() + ":" + name] = counter.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nSide-by-side ratios (same run):\n");
    for (const char* grid : {"32", "10", "3"}) {
      const std::string g = std::string("/") + grid;
      const double memset = Get("BM_Memset" + g);
      const double tap = Get("BM_TapFill" + g);
      if (memset <= 0 || tap <= 0) continue;
      const double pixels = counters["BM_TapFill" + g + ":pixels"];
      std::printf(
          "  region %7.0f px (%.2f%%): tap %.1f us = %.2f x memset (%.1f us), budget 2 x memset + 20 us = %.1f us\n",
          pixels, 100.0 * pixels / (Size * Size), tap * 1e6, tap / memset, memset * 1e6, (2 * memset + 20e-6) * 1e6);
      if (const double scan = Get("BM_MaskedScan" + g); scan > 0)
        std::printf("    masked full-canvas scan / tap = %.0f x\n", scan / tap);
      if (const double flood = Get("BM_ScanlineFloodFill" + g); flood > 0)
        std::printf("    scanline flood fill / tap = %.1f x\n", flood / tap);
      // Two baselines. The first, a memset of one contiguous buffer of the region's size, is the
      // one the budgets were first written against. It is not like for like: a region's pixels lie
      // in rows a whole canvas row (8 KB) apart, each on its own page, where a plain memset of the
      // same spans already costs more. The second is exactly that memset of the region's own spans.
      const double rows = Get("BM_MemsetRegionRows" + g);
      auto verdict = [](double value, double budget) { return value <= budget ? "met" : "missed"; };
      std::printf("    vs contiguous memset: budget 2 x memset + 20 us %s\n", verdict(tap, 2 * memset + 20e-6));
      if (rows > 0)
        std::printf("    tap = %.2f x a memset of the region's own rows (%.1f us); budget 2 x that + 20 us = %.1f us %s\n",
                    tap / rows, rows * 1e6, (2 * rows + 20e-6) * 1e6, verdict(tap, 2 * rows + 20e-6));
      if (const double gradient = Get("BM_GradientFill" + g); gradient > 0 && rows > 0) {
        std::printf("    gradient fill %.1f us = %.2f x memset (budget 3 x: %s), %.2f x memset of its rows (3 x: %s)\n",
                    gradient * 1e6, gradient / memset, verdict(gradient, 3 * memset), gradient / rows,
                    verdict(gradient, 3 * rows));
        if (const double bare = Get("BM_GradientFillNoUndo" + g); bare > 0)
          std::printf("      of which keeping the earlier values for undo: %.1f us (paint alone %.1f us = %.2f x its rows)\n",
                      (gradient - bare) * 1e6, bare * 1e6, bare / rows);
      }
      if (const double build = Get("BM_RegionIndexBuild" + g); build > 0)
        std::printf("    region index build = %.2f ms (budget 20 ms)\n", build * 1e3);
    }
    if (const double save = Get("BM_SaveArtworkGuiThread/0/iterations:20"); save > 0)
      std::printf("  save artwork, GUI thread: new %.3f ms, continued %.3f ms (budget 2 ms)\n"
                  "  first fill after a save: at once %.3f ms, a frame later %.3f ms; a tap fill without a save %.3f ms\n",
                  save * 1e3, Get("BM_SaveArtworkGuiThread/1/iterations:20") * 1e3,
                  Get("BM_FirstFillAfterSave/0/iterations:20") * 1e3, Get("BM_FirstFillAfterSave/16/iterations:20") * 1e3,
                  Get("BM_CanvasTapFill/iterations:200") * 1e3);
    if (counters.count("BM_UndoMemoryTenFills/iterations:5:undo_MB"))
      std::printf("  undo memory after 10 fills of 1%% regions = %.3f MB (budget 4 MB)\n",
                  counters["BM_UndoMemoryTenFills/iterations:5:undo_MB"]);
  }

 private:
  double Get(const std::string& name) const {
    const auto it = seconds.find(name);
    return it == seconds.end() ? 0 : it->second;
  }
  std::map<std::string, double> seconds;
  std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
