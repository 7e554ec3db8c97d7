#include "app/coloring/SnapshotCommand.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {
// Runs shorter than this are cheaper to keep as literal values than as a token of their own.
constexpr int ShortestRun = 16;
constexpr uint32_t LiteralFlag = 1;
}  // namespace

void SnapshotCommand::AppendRun(uint32_t value, uint32_t count) {
  if (lastHeader != SIZE_MAX && !(data[lastHeader] & LiteralFlag) && data[lastHeader + 1] == value) {
    data[lastHeader] += count << 1;
    return;
  }
  lastHeader = data.size();
  data.push_back(count << 1);
  data.push_back(value);
}

void SnapshotCommand::AppendLiteral(const uint32_t* values, uint32_t count) {
  if (lastHeader == SIZE_MAX || !(data[lastHeader] & LiteralFlag)) {
    lastHeader = data.size();
    data.push_back(LiteralFlag);
  }
  data[lastHeader] += count << 1;
  data.insert(data.end(), values, values + count);
}

void SnapshotCommand::Append(const uint32_t* p, int n) {
  int i = 0;
  while (i < n) {
    const int run = CanvasPixels::RunLength(p + i, n - i, p[i]);
    if (run >= ShortestRun || i + run == n) {
      AppendRun(p[i], uint32_t(run));
      i += run;
      continue;
    }
    // A literal stretch goes on block by block until a block of one value starts a run.
    int j = i + ShortestRun;
    while (j + ShortestRun <= n && !CanvasPixels::Uniform(p + j, ShortestRun)) j += ShortestRun;
    j = std::min(j, n);
    AppendLiteral(p + i, uint32_t(j - i));
    i = j;
  }
}

void SnapshotCommand::Record(const RegionSpan& span, const uint32_t* values) {
  if (span.Length() <= 0) return;
  spans.push_back(span);
  Append(values, span.Length());
  bounds |= QRect(span.x0, span.row, span.Length(), 1);
  pixelCount += span.Length();
}

void SnapshotCommand::RecordFill(const RegionSpan& span, uint32_t* p, uint32_t color) {
  const int n = span.Length();
  if (n <= 0) return;
  spans.push_back(span);
  bounds |= QRect(span.x0, span.row, n, 1);
  pixelCount += n;
  int i = 0;
  while (i < n) {
    const uint32_t value = p[i];
    // Whole blocks of the run are painted as soon as they are read, while still in cache.
    int painted = 0;
    while (i + painted + 16 <= n && CanvasPixels::BlockEquals(p + i + painted, value)) {
      CanvasPixels::StoreBlock(p + i + painted, color);
      painted += 16;
    }
    const int run = painted + CanvasPixels::RunLength(p + i + painted, n - i - painted, value);
    if (run >= ShortestRun || i + run == n) {
      AppendRun(value, uint32_t(run));
      CanvasPixels::Fill(p + i + painted, run - painted, color);
      i += run;
      continue;
    }
    int j = i + ShortestRun;
    while (j + ShortestRun <= n && !CanvasPixels::Uniform(p + j, ShortestRun)) j += ShortestRun;
    j = std::min(j, n);
    AppendLiteral(p + i, uint32_t(j - i));
    CanvasPixels::Fill(p + i, j - i, color);
    i = j;
  }
}

void SnapshotCommand::Record(const QImage& layer, const RegionSpan& span) {
  Record(span, CanvasPixels::Row(layer, span.row) + span.x0);
}

QRect SnapshotCommand::Swap(QImage& layer) {
  SnapshotCommand current;
  current.spans.reserve(spans.size());
  current.data.reserve(data.size());
  size_t token = 0;
  uint32_t left = data.empty() ? 0 : data[0] >> 1;
  uint32_t used = 0;  // pixels of the current token already written
  for (const RegionSpan& span : spans) {
    uint32_t* p = CanvasPixels::Row(layer, span.row) + span.x0;
    current.Record(span, p);
    int x = 0;
    while (x < span.Length() && left > 0) {
      const int n = std::min<int>(int(left), span.Length() - x);
      const bool literal = data[token] & LiteralFlag;
      if (literal)
        std::memcpy(p + x, data.data() + token + 1 + used, size_t(n) * sizeof(uint32_t));
      else
        CanvasPixels::Fill(p + x, n, data[token + 1]);
      x += n;
      left -= uint32_t(n);
      used += uint32_t(n);
      if (left == 0) {
        token += literal ? 1 + (data[token] >> 1) : 2;
        used = 0;
        left = token < data.size() ? data[token] >> 1 : 0;
      }
    }
  }
  current.Seal();
  *this = std::move(current);
  return bounds;
}

void SnapshotCommand::Reserve(int64_t pixels, size_t spanCount) {
  spans.reserve(spans.size() + spanCount);
  data.reserve(data.size() + size_t(std::max<int64_t>(0, pixels)) + 2 * spanCount);
}

void SnapshotCommand::Seal() {
  spans.shrink_to_fit();
  data.shrink_to_fit();
}

size_t SnapshotCommand::MemoryBytes() const {
  return sizeof(*this) + spans.capacity() * sizeof(RegionSpan) + data.capacity() * sizeof(uint32_t);
}

}  // namespace app
