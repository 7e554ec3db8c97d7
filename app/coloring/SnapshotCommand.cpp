#include "app/coloring/SnapshotCommand.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {
// Runs shorter than this are cheaper to keep as literal values than as a token of their own.
constexpr int ShortestRun = 16;
constexpr uint32_t LiteralFlag = 1;

// Shrinking storage copies it: worth it only when much of it is spare.
template <typename Vector>
void ShrinkIfWasteful(Vector& v) {
  if (v.capacity() - v.size() > v.size() / 8 + 64) v.shrink_to_fit();
}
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

uint32_t* SnapshotCommand::AppendLiteral(uint32_t count) {
  if (lastHeader == SIZE_MAX || !(data[lastHeader] & LiteralFlag)) {
    lastHeader = data.size();
    data.push_back(LiteralFlag);
  }
  data[lastHeader] += count << 1;
  const size_t at = data.size();
  data.resize(at + count);
  return data.data() + at;
}

void SnapshotCommand::AppendLiteral(const uint32_t* values, uint32_t count) {
  CanvasPixels::Copy(AppendLiteral(count), values, int(count));
}

void SnapshotCommand::Append(const uint32_t* p, int n) {
  // Runs are looked for block by block. Two spot checks reject a block that cannot be one value
  // before any vector compare, so varied pixels (a gradient, a texture) cost little beyond the
  // single copy of their literal stretch.
  int literalFrom = 0;
  int i = 0;
  while (i < n) {
    const uint32_t value = p[i];
    int run;
    if (n - i >= ShortestRun) {
      if (p[i + ShortestRun - 1] != value || p[i + ShortestRun / 2] != value ||
          !CanvasPixels::BlockEquals(p + i, value)) {
        i += ShortestRun;
        continue;
      }
      run = ShortestRun + CanvasPixels::RunLength(p + i + ShortestRun, n - i - ShortestRun, value);
    } else {
      run = CanvasPixels::RunLength(p + i, n - i, value);
      if (i + run < n) break;  // a short, mixed tail stays literal
    }
    if (i > literalFrom) AppendLiteral(p + literalFrom, uint32_t(i - literalFrom));
    AppendRun(value, uint32_t(run));
    i += run;
    literalFrom = i;
  }
  if (n > literalFrom) AppendLiteral(p + literalFrom, uint32_t(n - literalFrom));
}

void SnapshotCommand::Note(const RegionSpan& span) {
  spans.push_back(span);
  left = std::min(left, span.x0);
  right = std::max(right, span.x1);
  top = std::min(top, span.row);
  bottom = std::max(bottom, span.row);
  pixelCount += span.Length();
}

QRect SnapshotCommand::Bounds() const {
  if (right <= left) return {};
  return QRect(QPoint(left, top), QPoint(right - 1, bottom));
}

void SnapshotCommand::Record(const RegionSpan& span, const uint32_t* values) {
  if (span.Length() <= 0) return;
  Note(span);
  Append(values, span.Length());
}

void SnapshotCommand::RecordFill(const RegionSpan& span, uint32_t* p, uint32_t color) {
  const int n = span.Length();
  if (n <= 0) return;
  Note(span);
  // Most spans were one colour before the fill. That leading run is painted block by block as it
  // is read, while the block is still in cache.
  const uint32_t value = p[0];
  int i = 0;
  while (i + 16 <= n && CanvasPixels::BlockEquals(p + i, value)) {
    CanvasPixels::StoreBlock(p + i, color);
    i += 16;
  }
  while (i < n && p[i] == value) p[i++] = color;
  if (i == n) {
    AppendRun(value, uint32_t(n));
    return;
  }
  if (i >= ShortestRun) {
    AppendRun(value, uint32_t(i));
  } else {
    // Too short for a run of its own: its old values go back so the literal stretch holds them.
    CanvasPixels::Fill(p, i, value);
    i = 0;
  }
  Append(p + i, n - i);
  CanvasPixels::Fill(p + i, n - i, color);
}

void SnapshotCommand::RecordCopy(const RegionSpan& span, uint32_t* p, const uint32_t* source) {
  const int n = span.Length();
  if (n <= 0) return;
  Note(span);
  // Spans whose ends and middle agree are nearly always one colour (a first gradient over a
  // fresh region) and are looked at closely. Any other span is kept as it is, without looking
  // for runs inside it.
  const uint32_t value = p[0];
  if (p[n - 1] == value && p[n / 2] == value && p[n / 4] == value && p[n - 1 - n / 4] == value) {
    Append(p, n);
    CanvasPixels::Copy(p, source, n);
    return;
  }
  AppendLiteral(p, uint32_t(n));
  CanvasPixels::Copy(p, source, n);
}

void SnapshotCommand::Record(const QImage& layer, const RegionSpan& span) {
  Record(span, CanvasPixels::Row(layer, span.row) + span.x0);
}

QRect SnapshotCommand::Swap(QImage& layer) {
  SnapshotCommand current;
  current.spans.reserve(spans.size());
  current.data.reserve(data.size());
  size_t token = 0;
  uint32_t remaining = data.empty() ? 0 : data[0] >> 1;
  uint32_t used = 0;  // pixels of the current token already written
  uint32_t* base = reinterpret_cast<uint32_t*>(layer.bits());
  const qsizetype stride = layer.bytesPerLine() / 4;
  for (const RegionSpan& span : spans) {
    uint32_t* p = base + span.row * stride + span.x0;
    current.Record(span, p);
    int x = 0;
    while (x < span.Length() && remaining > 0) {
      const int n = std::min<int>(int(remaining), span.Length() - x);
      const bool literal = data[token] & LiteralFlag;
      if (literal)
        CanvasPixels::Copy(p + x, data.data() + token + 1 + used, n);
      else
        CanvasPixels::Fill(p + x, n, data[token + 1]);
      x += n;
      remaining -= uint32_t(n);
      used += uint32_t(n);
      if (remaining == 0) {
        token += literal ? 1 + (data[token] >> 1) : 2;
        used = 0;
        remaining = token < data.size() ? data[token] >> 1 : 0;
      }
    }
  }
  current.Seal();
  *this = std::move(current);
  return Bounds();
}

void SnapshotCommand::Reserve(int64_t pixels, size_t spanCount) {
  spans.reserve(spans.size() + spanCount);
  data.reserve(data.size() + size_t(std::max<int64_t>(0, pixels)) + 2 * spanCount);
}

void SnapshotCommand::Seal() {
  ShrinkIfWasteful(spans);
  ShrinkIfWasteful(data);
}

size_t SnapshotCommand::MemoryBytes() const {
  return sizeof(*this) + spans.capacity() * sizeof(RegionSpan) + data.capacity() * sizeof(uint32_t);
}

}  // namespace app
