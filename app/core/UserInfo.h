#pragma once

#include <QString>

#include "engine/json/JsonRecord.h"

namespace app {

// The public face of a user inside challenge and gallery records.
struct UserInfo {
  QString full_name;
  int id = 0;
  QString short_name;
  QString username;
  QString photo;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("full_name", full_name);
    f("id", id);
    f("short_name", short_name);
    f("username", username);
    f("photo", photo);
  }
};

}  // namespace app
