#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

// Reads JSON text into records by field name. Keys the record does not list are ignored; an
// absent or null key leaves its member as it was (the default for a fresh record); a value of the
// wrong JSON type is skipped without touching the other members.
class JsonReader {
 public:
  // A fresh record filled from `text`; none when the text is not a JSON object.
  template <JsonRecord T>
  static std::optional<T> Read(const QByteArray& text, QString* error = nullptr) {
    T record{};
    if (!ReadInto(text, record, error)) return std::nullopt;
    return record;
  }

  template <JsonRecord T>
  static std::optional<T> Read(const QString& text, QString* error = nullptr) {
    return Read<T>(text.toUtf8(), error);
  }

  // Fills the members of `record` that `text` names, leaving the others as they are. False, with
  // `record` untouched, when the text is not a JSON object.
  template <JsonRecord T>
  static bool ReadInto(const QByteArray& text, T& record, QString* error = nullptr) {
    std::optional<QJsonObject> object = ParseObject(text, error);
    if (!object) return false;
    FromObject(*object, record);
    return true;
  }

  template <JsonRecord T>
  static void FromObject(const QJsonObject& object, T& record) {
    ObjectFields fields{object};
    record.JsonFields(fields);
  }

 private:
  struct ObjectFields {
    const QJsonObject& object;
    template <class U>
    void operator()(const char* name, U& member) {
      auto it = object.constFind(QLatin1String(name));
      if (it != object.constEnd()) Assign(it.value(), member);
    }
  };

  static std::optional<QJsonObject> ParseObject(const QByteArray& text, QString* error);

  // Stores `value` in `out` when it has the member's JSON type; returns whether it did.
  template <class U>
  static bool Assign(const QJsonValue& value, U& out) {
    if (value.isNull() || value.isUndefined()) {
      if constexpr (std::is_same_v<U, QJsonValue>) out = value;
      return false;
    }
    if constexpr (std::is_same_v<U, bool>) {
      if (!value.isBool()) return false;
      out = value.toBool();
      return true;
    } else if constexpr (std::is_enum_v<U>) {
      std::underlying_type_t<U> raw{};
      if (!Assign(value, raw)) return false;
      out = static_cast<U>(raw);
      return true;
    } else if constexpr (std::is_integral_v<U>) {
      if (!value.isDouble()) return false;
      // A number with a fraction or beyond the member's range is a wrong value, not a rounded one.
      constexpr qint64 kNoValue = std::numeric_limits<qint64>::min();
      const qint64 whole = value.toInteger(kNoValue);
      if (whole == kNoValue) return false;
      if constexpr (sizeof(U) < sizeof(qint64) || std::is_unsigned_v<U>) {
        if (whole < 0 && std::is_unsigned_v<U>) return false;
        if constexpr (sizeof(U) < sizeof(qint64)) {
          if (whole < static_cast<qint64>(std::numeric_limits<U>::min()) ||
              whole > static_cast<qint64>(std::numeric_limits<U>::max()))
            return false;
        }
      }
      out = static_cast<U>(whole);
      return true;
    } else if constexpr (std::is_floating_point_v<U>) {
      if (!value.isDouble()) return false;
      out = static_cast<U>(value.toDouble());
      return true;
    } else if constexpr (std::is_same_v<U, QString>) {
      if (!value.isString()) return false;
      out = value.toString();
      return true;
    } else if constexpr (std::is_same_v<U, QJsonValue>) {
      out = value;
      return true;
    } else if constexpr (std::is_same_v<U, QJsonObject>) {
      if (!value.isObject()) return false;
      out = value.toObject();
      return true;
    } else if constexpr (std::is_same_v<U, QJsonArray>) {
      if (!value.isArray()) return false;
      out = value.toArray();
      return true;
    } else if constexpr (jsonfields::IsOptional<U>::value) {
      typename U::value_type inner = out ? *out : typename U::value_type{};
      if (!Assign(value, inner)) return false;
      out = std::move(inner);
      return true;
    } else if constexpr (std::is_same_v<U, QStringList> || jsonfields::IsSequence<U>::value) {
      if (!value.isArray()) return false;
      const QJsonArray array = value.toArray();
      U items;
      items.reserve(array.size());
      for (const QJsonValue& element : array) {
        // An element of the wrong type keeps its place as a default element, so that the
        // positions of the others do not shift.
        typename U::value_type item{};
        Assign(element, item);
        items.push_back(std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (JsonRecord<U>) {
      if (!value.isObject()) return false;
      FromObject(value.toObject(), out);
      return true;
    } else {
      static_assert(sizeof(U) == 0, "JsonReader: unsupported member type");
    }
  }
};

}  // namespace engine
