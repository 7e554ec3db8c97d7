/*
 * Parses bytes into the JSON object that records are filled from, giving an empty result and an
 * optional message on failure.
 */
#include "engine/json/JsonReader.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace engine {

std::optional<QJsonObject> JsonReader::ParseObject(const QByteArray& text, QString* error) {
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    if (error)
      *error = QStringLiteral("not JSON: %1 at offset %2")
                   .arg(parseError.errorString())
                   .arg(parseError.offset);
    return std::nullopt;
  }
  // Valid JSON can still have another root: [1] parses without error and is turned down here.
  if (!document.isObject()) {
    if (error) *error = QStringLiteral("JSON text is not an object");
    return std::nullopt;
  }
  return document.object();
}

}  // namespace engine
