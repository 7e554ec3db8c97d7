#pragma once

#include <QImage>
#include <QList>

namespace server {

// The frames of a tutorial video: a picture filled one group of regions at a time, from the bare
// line art to the finished artwork, with a short pause at both ends.
class TutorialFrames {
 public:
  struct Options {
    int edge = 480;       // frame side in pixels
    int fillSteps = 36;   // frames in which regions appear
    int holdStart = 6;    // frames of bare line art
    int holdEnd = 12;     // frames of the finished artwork
  };
  // All three are scaled to the frame size; the map and the artwork without blending.
  static QList<QImage> Fill(const QImage& lineArt, const QImage& regionMap, const QImage& coloured, const Options& options);
};

}  // namespace server
