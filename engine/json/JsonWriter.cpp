#include "engine/json/JsonWriter.h"

#include <QJsonDocument>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

void JsonWriter::WriteString(QByteArray& out, const QString& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void JsonWriter::WriteNumber(QByteArray& out, double value, bool singlePrecision) {
  // JSON has no spelling for infinities or NaN; null keeps the text readable by any parser.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  // The shortest text that reads back to the same value, so 0.1f is written "0.1".
  const std::to_chars_result result =
      singlePrecision ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                      : std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr - buffer);
}

void JsonWriter::WriteRaw(QByteArray& out, const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Object:
      out += QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
      break;
    case QJsonValue::Array:
      out += QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
      break;
    case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; break;
    case QJsonValue::Double: {
      // Whole numbers keep all their digits; a double would round those beyond 2^53.
      constexpr qint64 kNoValue = std::numeric_limits<qint64>::min();
      const qint64 whole = value.toInteger(kNoValue);
      if (whole != kNoValue) out += QByteArray::number(whole);
      else WriteNumber(out, value.toDouble(), false);
      break;
    }
    case QJsonValue::String: WriteString(out, value.toString()); break;
    default: out += "null"; break;
  }
}

}  // namespace engine
