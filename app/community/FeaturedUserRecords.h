/*
 * Holds the featured artists as the backend's JSON gives them. Each record names its fields once
 * in JsonFields(), pairing a JSON key with a member, and the JSON code visits them through the
 * `Fields` object passed in. A new field needs both the member and its line there.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "engine/json/JsonRecord.h"

namespace app {

// An artist the backend features on the main menu.
struct FeaturedUser {
  QString full_name;
  qint32 id = 0;
  bool is_feature = false;
  qint32 popular = 0;
  QString preview_hd;
  QString preview_sd;
  QString short_name;
  QString username;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("full_name", full_name);
    f("id", id);
    f("is_feature", is_feature);
    f("popular", popular);
    f("preview_hd", preview_hd);
    f("preview_sd", preview_sd);
    f("short_name", short_name);
    f("username", username);
  }
};

struct FeaturedUsers {
  qint32 count = 0;
  // Optional, so a list without a further page can be told from one with an empty address.
  std::optional<QString> next;
  std::optional<QString> previous;
  QList<FeaturedUser> results;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

}  // namespace app
