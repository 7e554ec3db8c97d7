#pragma once

#include "content/motifs/Sketch.h"

#include <functional>

// Compositions around a motif: the same subject framed, placed and backed in different ways, so that pictures sharing
// a motif never look alike, and every picture keeps large areas (the background) next to its details.
namespace content::motifs {

// Draws the subject as if on the whole 2048 grid; the layout scales, places and clips it.
using LayoutSubject = std::function<void(Sketch&)>;

int LayoutCount();
void DrawInLayout(Sketch& s, int layout, const LayoutSubject& subject);

}  // namespace content::motifs
