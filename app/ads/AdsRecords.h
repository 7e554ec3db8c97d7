#pragma once

#include <QString>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace app {

// One house advert: its banner image and the link followed when it is tapped.
struct Ad {
  int id = 0;
  QString file;
  QString url;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("file", file);
    f("url", url);
  }
};

// A named group of house adverts, in display order.
struct Ads {
  int id = 0;
  QString name;
  std::vector<Ad> images;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("name", name);
    f("images", images);
  }
};

// The adverts endpoint answers a bare array of groups; it is read as this record's `ads`.
struct AdsResponse {
  std::vector<Ads> ads;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("ads", ads);
  }
};

// The groups the main menu's strip shows, in this order.
enum class AdTypes { topAndroid = 0, topInner = 1 };

}  // namespace app
