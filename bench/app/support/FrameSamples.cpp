/*
 * Reduces a phase's frame times to single figures; maximum, mean and percentile give 0 when there
 * are no samples.
 */
#include "bench/app/support/FrameSamples.h"

#include <algorithm>
#include <numeric>

namespace bench {

double FrameSamples::Max(const std::vector<double>& ms) { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }

double FrameSamples::Mean(const std::vector<double>& ms) {
  return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
}

double FrameSamples::Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  // Ten samples with p = 0.5 give index 5; p = 1 gives 10, which is clamped to 9.
  return ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))];
}

int FrameSamples::Over(const std::vector<double>& ms, double limitMs) {
  return int(std::count_if(ms.begin(), ms.end(), [limitMs](double v) { return v > limitMs; }));
}

}  // namespace bench
