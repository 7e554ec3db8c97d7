#pragma once

// A JSON record is a plain struct that lists its members, in declaration order, for the reader
// and the writer. The key of each member is the name it is listed under:
//
//   struct Scratch {
//     int id = 0;
//     QString name;
//     template <class Fields> void JsonFields(Fields& f) { f("id", id); f("name", name); }
//   };
//
// Member types the reader and writer understand: bool, integers, floating point, enums (as their
// integer value), QString, std::optional<T> (tells an absent or null value from an empty one),
// std::vector<T> and QList<T> (QStringList included), nested records, and QJsonValue,
// QJsonObject or QJsonArray for members kept as raw JSON.

#include <QList>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

// Stands in for the reader and writer when checking whether a type is a record.
struct JsonFieldProbe {
  template <class T>
  void operator()(const char*, T&) {}
};

template <class T>
concept JsonRecord = requires(T& record, JsonFieldProbe& probe) { record.JsonFields(probe); };

// Member kinds the reader and writer both tell apart.
namespace jsonfields {
template <class U>
struct IsSequence : std::false_type {};
template <class U>
struct IsSequence<std::vector<U>> : std::true_type {};
template <class U>
struct IsSequence<QList<U>> : std::true_type {};

template <class U>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
}  // namespace jsonfields

}  // namespace engine
