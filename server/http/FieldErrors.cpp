#include "server/http/FieldErrors.h"

#include <QJsonArray>

namespace server {

void FieldErrors::Add(const QString& field, const QString& message) {
  for (auto& entry : entries) {
    if (entry.first == field) {
      entry.second.append(message);
      return;
    }
  }
  entries.append({field, {message}});
}

bool FieldErrors::Has(const QString& field) const {
  for (const auto& entry : entries)
    if (entry.first == field) return true;
  return false;
}

ApiResponse FieldErrors::ToResponse(const QString& errorText) const {
  QJsonObject body;
  for (const auto& entry : entries) body.insert(entry.first, QJsonArray::fromStringList(entry.second));
  QString text = errorText;
  if (text.isEmpty() && !entries.isEmpty()) {
    const auto& first = entries.first();
    if (first.first == QLatin1String("non_field_errors")) {
      text = first.second.first();
    } else {
      // "email: Enter a valid email address." reads well in the app's popup, which shows
      // only this text; the bare message would not say which field it is about.
      QString label = first.first;
      label.replace(QLatin1Char('_'), QLatin1Char(' '));
      if (!label.isEmpty()) label[0] = label[0].toUpper();
      text = label + QStringLiteral(": ") + first.second.first();
    }
  }
  body.insert(QStringLiteral("error"), text);
  return ApiResponse::Json(body, StatusCode::BadRequest);
}

}  // namespace server
