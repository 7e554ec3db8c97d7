#pragma once

#include <QString>

namespace app {

// Where tapping a house advert leads: an outside page, or a place in the app named by an
// "inner://" link: "inner://library", "inner://category_12", "inner://challenges_5",
// "inner://myWork", "inner://gallery". An inner link that names no such place, or lacks the id
// its place needs, leads nowhere.
struct AdLink {
  enum class Kind { Outside, Inner, Nowhere };

  static AdLink Parse(const QString& url);

  Kind kind = Kind::Nowhere;
  // For an inner link: the place ("library", "category", "challenges", "myWork", "gallery") and
  // the id of the category or challenge (-1 for the others).
  QString destination;
  int id = -1;
};

}  // namespace app
