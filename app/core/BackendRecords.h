#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "engine/json/JsonRecord.h"

namespace app {

// The body of a failed backend answer. Absent fields stay empty; GetError picks the one the user
// is shown.
struct VornHttpError {
  std::optional<QString> error;
  std::optional<QString> invalid;
  std::optional<QString> parse_error;
  std::optional<QStringList> non_field_errors;
  std::optional<QString> authentication_failed;
  std::optional<QString> permission_denied;
  std::optional<QString> not_found;
  std::optional<QString> method_not_allowed;
  std::optional<QString> not_acceptable;
  std::optional<QString> detail;

  // The first field that is set, in the order of the fields above; an empty `non_field_errors`
  // list is passed over; "Unknown Error" when nothing is set.
  QString GetError() const {
    if (error) return *error;
    if (invalid) return *invalid;
    if (parse_error) return *parse_error;
    if (non_field_errors && !non_field_errors->isEmpty()) return non_field_errors->first();
    if (authentication_failed) return *authentication_failed;
    if (permission_denied) return *permission_denied;
    if (not_found) return *not_found;
    if (method_not_allowed) return *method_not_allowed;
    if (not_acceptable) return *not_acceptable;
    if (detail) return *detail;
    return QStringLiteral("Unknown Error");
  }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("error", error);
    f("invalid", invalid);
    f("parse_error", parse_error);
    f("non_field_errors", non_field_errors);
    f("authentication_failed", authentication_failed);
    f("permission_denied", permission_denied);
    f("not_found", not_found);
    f("method_not_allowed", method_not_allowed);
    f("not_acceptable", not_acceptable);
    f("detail", detail);
  }
};

// How an account operation ended, as its callers are told.
enum class VornResponseStatus { success = 0, fail = 1 };

}  // namespace app
