#pragma once

#include "app/coloring/RegionIndex.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace app {

// One step of the undo history: the pixels a fill or stroke changed, as spans of the colour
// layer and their values before the change. Undo and redo both exchange the stored values with
// the layer's, so a command holds one copy of its pixels, never a copy of the canvas. Values are
// kept as runs of one value and stretches of literal values: a region that was one flat colour
// shrinks to a few words, and a gradient costs one word per pixel plus a header now and then.
class SnapshotCommand {
 public:
  // Keeps the current values of `span` in `layer`; call it before painting the span. The spans
  // of one command must not overlap.
  void Record(const QImage& layer, const RegionSpan& span);
  // Keeps `values` (span.Length() words) as the earlier values of `span`.
  void Record(const RegionSpan& span, const uint32_t* values);

  // Keeps the values of the span at `pixels` and paints it in `color`, in one pass over memory:
  // the fast path of every solid fill.
  void RecordFill(const RegionSpan& span, uint32_t* pixels, uint32_t color);
  // Keeps the values of the span at `pixels` and then copies span.Length() words of `source`
  // over them: a gradient row painted from its precomputed strip. After BeginColumns, spans
  // within its columns are kept against the column strip. The span comes by value, in
  // registers: painters build it just before the call, and reading it back from memory at once
  // stalls on those writes.
  void RecordCopy(RegionSpan span, uint32_t* pixels, const uint32_t* source);

  // Starts a column strip for the columns [left, right): from here on RecordCopy compares each
  // span's earlier values with the strip and keeps a reference to it where they agree. A column's
  // strip value is taken from the first span that reaches it (in a region of many scattered
  // pieces, sometimes from the row between pieces). A later call starts a fresh strip: each
  // region of a swipe gets its own.
  void BeginColumns(int left, int right);

  // Room for `pixels` values and `spanCount` spans, so recording a fill never regrows its storage.
  void Reserve(int64_t pixels, size_t spanCount);

  // Puts the stored values into the layer and keeps the layer's in their place. Returns the
  // rectangle that changed.
  QRect Swap(QImage& layer);

  bool IsEmpty() const { return spans.empty(); }
  QRect Bounds() const;
  int64_t PixelCount() const { return pixelCount; }
  size_t MemoryBytes() const;
  // Drops spare capacity once the command is complete.
  void Seal();

 private:
  void Note(int32_t row, int32_t x0, int32_t x1);
  void Append(const uint32_t* values, int count);
  void AppendRun(uint32_t value, uint32_t count);
  void AppendLiteral(const uint32_t* values, uint32_t count);
  // Room for `count` literal values at the end of the stream, for the caller to fill.
  uint32_t* AppendLiteral(uint32_t count);
  // `count` values equal to columns[at..at + count).
  void AppendColumns(size_t at, uint32_t count);
  // Whether columns [x0, x1) lie in the open column strip.
  bool InColumns(int32_t x0, int32_t x1) const { return x0 >= stripLeft && x1 <= stripRight; }
  // Gives the open strip's columns in [x0, x1) that no span has reached yet the values of `line`
  // (the span's row).
  void ReachColumns(int32_t x0, int32_t x1, const uint32_t* line);
  // Keeps the values of the span {row, x0, x1} at `p` against the open column strip (the span
  // must lie in it). Spans go by their fields in these hot paths; see RecordCopy.
  void RecordAgainstColumns(int32_t row, int32_t x0, int32_t x1, const uint32_t* p);

  // Leaves new words uninitialised when the token stream grows: every one is written at once.
  template <typename T>
  struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };

  std::vector<RegionSpan> spans;
  // Tokens: a header (pixel count << 2 | kind), then one value for a run, `count` values for a
  // literal stretch, or the index in `columns` of the first value for a column reference.
  // Tokens run on across span ends.
  std::vector<uint32_t, UninitialisedAllocator<uint32_t>> data;
  size_t lastHeader = SIZE_MAX;
  // Every column strip of the command, one after another. A strip's words are written once, when
  // a span first reaches their column, and never change after, so references stay valid.
  std::vector<uint32_t, UninitialisedAllocator<uint32_t>> columns;
  // The open strip, while recording: its columns [stripLeft, stripRight) start at
  // columns[stripBase]; the columns written so far are [knownLeft, knownRight) but for `holes`,
  // gaps between pieces of a region that no span has reached yet.
  size_t stripBase = 0;
  int32_t stripLeft = 0, stripRight = 0, knownLeft = 0, knownRight = 0;
  std::vector<ColumnRun> holes;
  // The changed rectangle as [left, right) × [top, bottom]; empty while right <= left.
  int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
  int64_t pixelCount = 0;
};

}  // namespace app
