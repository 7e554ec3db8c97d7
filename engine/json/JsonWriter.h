/*
 * Turns a record into JSON text by appending to one byte array that is passed by reference through
 * the calls. Write() starts WriteRecord, which hands a MemberWriter to the record's own
 * JsonFields; that calls it back for each listed member, and the value goes on to WriteValue.
 * WriteValue picks its branch at compile time from the member's type and recurses for enums,
 * optionals, sequences and nested records.
 */
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

// Writes records as compact JSON text: every member in declaration order under its listed name.
// A text that holds nothing (an empty QString or an empty optional text) is written as "";
// other empty optionals as null.
class JsonWriter {
 public:
  template <JsonRecord T>
  static QByteArray Write(const T& record) {
    QByteArray out;
    WriteRecord(out, record);
    return out;
  }

  template <JsonRecord T>
  static QString WriteText(const T& record) {
    return QString::fromUtf8(Write(record));
  }

 private:
  struct MemberWriter {
    QByteArray& out;
    // Each object gets its own MemberWriter, so a nested record cannot disturb the comma state of
    // the one around it.
    bool first = true;
    template <class U>
    void operator()(const char* name, const U& member) {
      if (!first) out += ',';
      first = false;
      WriteString(out, QString::fromLatin1(name));
      out += ':';
      WriteValue(out, member);
    }
  };

  template <class T>
  static void WriteRecord(QByteArray& out, const T& record) {
    out += '{';
    MemberWriter members{out};
    // JsonFields serves reading and writing; the writer only reads the members it is handed.
    const_cast<T&>(record).JsonFields(members);
    out += '}';
  }

  template <class U>
  static void WriteValue(QByteArray& out, const U& value) {
    // The order of the branches matters: bool is also an integral type and would come out as 1 or
    // 0 further down, and optional text must match before the general optional, which writes null.
    if constexpr (std::is_same_v<U, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<U>) {
      WriteValue(out, static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U>) {
      out += QByteArray::number(value);
    } else if constexpr (std::is_floating_point_v<U>) {
      // The flag keeps the member's precision known after widening: 0.1f as a double is about
      // 0.100000001490116, and those digits would be written without it.
      WriteNumber(out, static_cast<double>(value), std::is_same_v<U, float>);
    } else if constexpr (std::is_same_v<U, QString>) {
      WriteString(out, value);
    } else if constexpr (std::is_same_v<U, QJsonValue> || std::is_same_v<U, QJsonObject> ||
                         std::is_same_v<U, QJsonArray>) {
      WriteRaw(out, QJsonValue(value));
    } else if constexpr (std::is_same_v<U, std::optional<QString>>) {
      WriteString(out, value.value_or(QString()));
    } else if constexpr (requires { typename U::value_type; value.has_value(); }) {
      if (value) WriteValue(out, *value);
      else out += "null";
    } else if constexpr (std::is_same_v<U, QStringList> || jsonfields::IsSequence<U>::value) {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        WriteValue(out, item);
      }
      out += ']';
    } else if constexpr (JsonRecord<U>) {
      WriteRecord(out, value);
    } else {
      // The condition depends on U, so it fails only when this branch is instantiated for a type
      // that matched nothing above.
      static_assert(sizeof(U) == 0, "JsonWriter: unsupported member type");
    }
  }

  static void WriteString(QByteArray& out, const QString& text);
  static void WriteNumber(QByteArray& out, double value, bool singlePrecision);
  static void WriteRaw(QByteArray& out, const QJsonValue& value);
};

}  // namespace engine
