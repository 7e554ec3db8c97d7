#pragma once

#include <vector>

namespace bench {

constexpr double FrameSeconds = 1.0 / 60.0;
// The frame loop's share of a frame, and a whole frame at 60 frames a second.
constexpr double LoopBudgetMs = 4.0;
constexpr double FrameBudgetMs = 16.0;

// The costs of the frames of one phase of a benchmark: the frame loop's own
// (FrameLoop::LastFrameMs) and the whole frame's (Qt's events and rendering of the window too).
struct FrameSamples {
  std::vector<double> loopMs;
  std::vector<double> wholeMs;
  // The GUI thread's own CPU time in the whole frame: on a loaded machine the wall time also
  // counts the time the thread waited for a core.
  std::vector<double> cpuMs;

  static double Max(const std::vector<double>& ms);
  static double Mean(const std::vector<double>& ms);
  // The sample at rank p * size of the sorted samples (the largest for p near 1).
  static double Percentile(std::vector<double> ms, double p);
  static int Over(const std::vector<double>& ms, double limitMs);
};

}  // namespace bench
