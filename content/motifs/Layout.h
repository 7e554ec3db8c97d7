#pragma once

#include "content/motifs/Sketch.h"

#include <functional>

// Compositions around a motif: the same subject framed, placed and backed in different ways, so that pictures sharing
// a motif never look alike, and every picture keeps large areas (the background) next to its details.
namespace content::motifs {

// Draws the subject as if on the whole 2048 grid; the layout scales, places and clips it.
using LayoutSubject = std::function<void(Sketch&)>;

struct LayoutChoice {
    int background = 0;  // of 7
    int place = 0;       // of 5
    int frame = 0;       // of 6
    bool mirrored = false;
};

// The layout of the round-th picture of a motif (its 0-based number among the family's motifs); shift separates
// families. The same motif never meets the same background, place or frame again in its first four rounds, and
// neighbouring motifs of one round differ in each as well.
LayoutChoice ChooseLayout(int motif, int round, int shift);
void DrawInLayout(Sketch& s, const LayoutChoice& layout, const LayoutSubject& subject);

}  // namespace content::motifs
