#pragma once

namespace app {

// The order a paged list of artworks or challenges is asked for in. The challenge and gallery
// services each turn it into their own query text.
enum class Ordering { recent = 0, votesCount = 1, rating = 2, trending = 3, like = 4, position = 5, none = 6 };

}  // namespace app
