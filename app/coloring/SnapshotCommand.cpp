#include "app/coloring/SnapshotCommand.h"

#include "app/coloring/CanvasPixels.h"

#include <algorithm>

namespace plumvale {

void SnapshotCommand::Append(const uint32_t* values, int count) {
  int i = 0;
  // A run that continues across the end of the previous span is extended rather than restarted.
  if (!data.empty() && i < count && data[data.size() - 2] == values[0]) {
    const int n = CanvasPixels::RunLength(values, count, values[0]);
    data.back() += uint32_t(n);
    i = n;
  }
  while (i < count) {
    const uint32_t value = values[i];
    const int n = CanvasPixels::RunLength(values + i, count - i, value);
    data.push_back(value);
    data.push_back(uint32_t(n));
    i += n;
  }
}

void SnapshotCommand::Record(const RegionSpan& span, const uint32_t* values) {
  if (span.Length() <= 0) return;
  Q_ASSERT(!raw);
  spans.push_back(span);
  Append(values, span.Length());
  bounds |= QRect(span.x0, span.row, span.Length(), 1);
  pixelCount += span.Length();
}

void SnapshotCommand::Record(const QImage& layer, const RegionSpan& span) {
  Record(span, CanvasPixels::Row(layer, span.row) + span.x0);
}

QRect SnapshotCommand::Swap(QImage& layer) {
  SnapshotCommand current;
  current.spans.reserve(spans.size());
  size_t run = 0;
  uint32_t left = raw || data.empty() ? 0 : data[1];
  size_t rawPos = 0;
  for (const RegionSpan& span : spans) {
    uint32_t* p = CanvasPixels::Row(layer, span.row) + span.x0;
    current.Record(span, p);
    if (raw) {
      std::copy_n(data.data() + rawPos, span.Length(), p);
      rawPos += size_t(span.Length());
      continue;
    }
    int x = 0;
    while (x < span.Length()) {
      const int n = std::min<int>(int(left), span.Length() - x);
      if (n == 0) break;
      std::fill_n(p + x, n, data[run]);
      x += n;
      left -= uint32_t(n);
      if (left == 0 && run + 2 < data.size()) {
        run += 2;
        left = data[run + 1];
      }
    }
  }
  current.Seal();
  *this = std::move(current);
  return bounds;
}

void SnapshotCommand::Seal() {
  if (!raw && data.size() > size_t(pixelCount)) {
    std::vector<uint32_t> values;
    values.reserve(size_t(pixelCount));
    for (size_t i = 0; i < data.size(); i += 2) values.insert(values.end(), data[i + 1], data[i]);
    data = std::move(values);
    raw = true;
  }
  spans.shrink_to_fit();
  data.shrink_to_fit();
}

size_t SnapshotCommand::MemoryBytes() const {
  return sizeof(*this) + spans.capacity() * sizeof(RegionSpan) + data.capacity() * sizeof(uint32_t);
}

}  // namespace plumvale
