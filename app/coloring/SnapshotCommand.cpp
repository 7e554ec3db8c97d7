#include "app/coloring/SnapshotCommand.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {
// Gaps a column strip keeps open for later spans to fill; see ReachColumns.
constexpr size_t MaxHoles = 8;

// Runs shorter than this are cheaper to keep as literal values than as a token of their own.
constexpr int ShortestRun = 16;

// A token's header is its pixel count shifted past two bits of kind.
constexpr uint32_t RunKind = 0;
constexpr uint32_t LiteralKind = 1;
constexpr uint32_t ColumnsKind = 2;
constexpr int KindBits = 2;
constexpr uint32_t MaxCount = (uint32_t(1) << (32 - KindBits)) - 1;

uint32_t Kind(uint32_t header) { return header & ((1u << KindBits) - 1); }
uint32_t Count(uint32_t header) { return header >> KindBits; }
uint32_t Header(uint32_t count, uint32_t kind) { return count << KindBits | kind; }

// The length of the stretch from p[0] that agrees with s[0..n), in whole blocks of 16 and then a
// last, shorter block: a block that differs anywhere ends the stretch.
int AgreeingLength(const uint32_t* p, const uint32_t* s, int n) {
  int i = 0;
  while (i + 16 <= n && CanvasPixels::SameBlock(p + i, s + i)) i += 16;
  if (i + 16 > n && std::memcmp(p + i, s + i, size_t(n - i) * sizeof(uint32_t)) == 0) i = n;
  return i;
}

// The length of the stretch from p[0] that differs from s, block by block, given that its first
// block does.
int DifferingLength(const uint32_t* p, const uint32_t* s, int n) {
  int i = std::min(16, n);
  while (i + 16 <= n && !CanvasPixels::SameBlock(p + i, s + i)) i += 16;
  if (i < n && i + 16 > n && std::memcmp(p + i, s + i, size_t(n - i) * sizeof(uint32_t)) != 0) i = n;
  return i;
}

// Shrinking storage copies it: worth it only when much of it is spare.
template <typename Vector>
void ShrinkIfWasteful(Vector& v) {
  if (v.capacity() - v.size() > v.size() / 8 + 64) v.shrink_to_fit();
}
}  // namespace

void SnapshotCommand::AppendRun(uint32_t value, uint32_t count) {
  if (lastHeader != SIZE_MAX && Kind(data[lastHeader]) == RunKind && data[lastHeader + 1] == value &&
      Count(data[lastHeader]) + uint64_t(count) <= MaxCount) {
    data[lastHeader] += Header(count, 0);
    return;
  }
  lastHeader = data.size();
  data.push_back(Header(count, RunKind));
  data.push_back(value);
}

uint32_t* SnapshotCommand::AppendLiteral(uint32_t count) {
  if (lastHeader == SIZE_MAX || Kind(data[lastHeader]) != LiteralKind ||
      Count(data[lastHeader]) + uint64_t(count) > MaxCount) {
    lastHeader = data.size();
    data.push_back(Header(0, LiteralKind));
  }
  data[lastHeader] += Header(count, 0);
  const size_t at = data.size();
  data.resize(at + count);
  return data.data() + at;
}

void SnapshotCommand::AppendLiteral(const uint32_t* values, uint32_t count) {
  CanvasPixels::Copy(AppendLiteral(count), values, int(count));
}

void SnapshotCommand::AppendColumns(size_t at, uint32_t count) {
  lastHeader = data.size();
  data.push_back(Header(count, ColumnsKind));
  data.push_back(uint32_t(at));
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

void SnapshotCommand::Note(int32_t row, int32_t x0, int32_t x1) {
  spans.push_back({row, x0, x1});
  left = std::min(left, x0);
  right = std::max(right, x1);
  top = std::min(top, row);
  bottom = std::max(bottom, row);
  pixelCount += x1 - x0;
}

QRect SnapshotCommand::Bounds() const {
  if (right <= left) return {};
  return QRect(QPoint(left, top), QPoint(right - 1, bottom));
}

void SnapshotCommand::Record(const RegionSpan& span, const uint32_t* values) {
  if (span.Length() <= 0) return;
  Note(span.row, span.x0, span.x1);
  Append(values, span.Length());
}

void SnapshotCommand::RecordFill(const RegionSpan& span, uint32_t* p, uint32_t color) {
  const int n = span.Length();
  if (n <= 0) return;
  Note(span.row, span.x0, span.x1);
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

void SnapshotCommand::BeginColumns(int left, int right) {
  stripLeft = stripRight = knownLeft = knownRight = 0;
  holes.clear();
  if (right <= left) return;
  stripBase = columns.size();
  columns.resize(stripBase + size_t(right - left));
  stripLeft = knownLeft = knownRight = left;
  stripRight = right;
}

void SnapshotCommand::ReachColumns(int32_t x0, int32_t x1, const uint32_t* line) {
  const size_t origin = stripBase - size_t(stripLeft);
  auto take = [&](int32_t from, int32_t to) {
    CanvasPixels::Copy(columns.data() + origin + size_t(from), line + from, to - from);
  };
  if (knownRight <= knownLeft) {
    take(x0, x1);
    knownLeft = x0;
    knownRight = x1;
    return;
  }
  for (size_t h = 0; h < holes.size();) {
    const ColumnRun hole = holes[h];
    const int32_t from = std::max(hole.x0, x0), to = std::min(hole.x1, x1);
    if (from >= to) {
      ++h;
      continue;
    }
    take(from, to);
    if (from > hole.x0 && to < hole.x1) {
      holes[h].x1 = from;
      holes.push_back({to, hole.x1});
      ++h;
    } else if (from > hole.x0) {
      holes[h++].x1 = from;
    } else if (to < hole.x1) {
      holes[h++].x0 = to;
    } else {
      holes[h] = holes.back();
      holes.pop_back();
    }
  }
  // Past the known columns: a gap between them and the span stays a hole for a later span to
  // fill, while there are few holes. Past that (a region of many scattered pieces) the gap takes
  // the row's values, which lie outside the region and mostly just fail to agree later.
  auto gap = [&](int32_t from, int32_t to) {
    if (holes.size() < MaxHoles)
      holes.push_back({from, to});
    else
      take(from, to);
  };
  if (x0 < knownLeft) {
    take(x0, std::min(x1, knownLeft));
    if (x1 < knownLeft) gap(x1, knownLeft);
    knownLeft = x0;
  }
  if (x1 > knownRight) {
    take(std::max(x0, knownRight), x1);
    if (x0 > knownRight) gap(knownRight, x0);
    knownRight = x1;
  }
}

void SnapshotCommand::RecordAgainstColumns(int32_t row, int32_t x0, int32_t x1, const uint32_t* p) {
  Note(row, x0, x1);
  const int n = x1 - x0;
  // The strip's word for column x is columns[origin + x]; unsigned arithmetic wraps back into
  // range for every column of the strip.
  const size_t origin = stripBase - size_t(stripLeft);
  ReachColumns(x0, x1, p - x0);
  // Stretches that agree with the strip become references to it; stretches that differ (a strip
  // erased across a gradient, a fill over part of it) are kept as runs and literal values. Most
  // spans agree throughout, which the library's compare, with the widest loads the machine has,
  // finds fastest.
  const size_t at = origin + size_t(x0);
  const uint32_t* s = columns.data() + at;
  if (std::memcmp(p, s, size_t(n) * sizeof(uint32_t)) == 0) {
    AppendColumns(at, uint32_t(n));
    return;
  }
  int i = 0;
  while (i < n) {
    const int same = AgreeingLength(p + i, s + i, n - i);
    if (same > 0) AppendColumns(at + size_t(i), uint32_t(same));
    i += same;
    if (i == n) break;
    const int different = DifferingLength(p + i, s + i, n - i);
    Append(p + i, different);
    i += different;
  }
}

void SnapshotCommand::RecordCopy(RegionSpan span, uint32_t* p, const uint32_t* source) {
  const int n = span.Length();
  if (n <= 0) return;
  if (InColumns(span.x0, span.x1)) {
    RecordAgainstColumns(span.row, span.x0, span.x1, p);
    // A library copy: its wider stores beat the inline one over a whole span.
    std::memcpy(p, source, size_t(n) * sizeof(uint32_t));
    return;
  }
  Note(span.row, span.x0, span.x1);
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
  // A command kept against column strips was a gradient, and what it swaps out is most likely a
  // gradient too: the values going out are kept against a strip of their own.
  const bool byColumns = !columns.empty();
  if (byColumns) {
    current.data.reserve(2 * spans.size() + 2);
    current.BeginColumns(left, right);
  } else {
    current.data.reserve(data.size());
  }
  size_t token = 0;
  uint32_t remaining = data.empty() ? 0 : Count(data[0]);
  uint32_t used = 0;  // pixels of the current token already written
  uint32_t* base = reinterpret_cast<uint32_t*>(layer.bits());
  const qsizetype stride = layer.bytesPerLine() / 4;
  for (const RegionSpan& span : spans) {
    uint32_t* p = base + span.row * stride + span.x0;
    if (byColumns)
      current.RecordAgainstColumns(span.row, span.x0, span.x1, p);
    else
      current.Record(span, p);
    int x = 0;
    while (x < span.Length() && remaining > 0) {
      const int n = std::min<int>(int(remaining), span.Length() - x);
      const uint32_t kind = Kind(data[token]);
      if (kind == LiteralKind)
        CanvasPixels::Copy(p + x, data.data() + token + 1 + used, n);
      else if (kind == ColumnsKind)  // mostly a whole span: the library copy's wider stores pay
        std::memcpy(p + x, columns.data() + data[token + 1] + used, size_t(n) * sizeof(uint32_t));
      else
        CanvasPixels::Fill(p + x, n, data[token + 1]);
      x += n;
      remaining -= uint32_t(n);
      used += uint32_t(n);
      if (remaining == 0) {
        token += kind == LiteralKind ? 1 + Count(data[token]) : 2;
        used = 0;
        remaining = token < data.size() ? Count(data[token]) : 0;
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
  stripLeft = stripRight = knownLeft = knownRight = 0;
  holes = {};
  ShrinkIfWasteful(spans);
  ShrinkIfWasteful(data);
  ShrinkIfWasteful(columns);
}

size_t SnapshotCommand::MemoryBytes() const {
  return sizeof(*this) + spans.capacity() * sizeof(RegionSpan) +
         (data.capacity() + columns.capacity()) * sizeof(uint32_t);
}

}  // namespace app
