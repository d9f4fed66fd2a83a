// Records to and from JSON text.
//
// Keys are written in declared order, 64-bit integers are exact, and a number that is not finite is
// written as 0. An empty std::optional is left out. On reading, a missing or null key keeps its default,
// an unknown key is passed over (one form of FromJson names them), a null among a list's records is skipped,
// a number beyond its field's range stops at the end of that range, and a value of the wrong kind fails the
// whole text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/numbers.h"
#include "platform/core/record.h"
#include "platform/core/refusal.h"

namespace saltmere {

enum class JsonStyle { Compact, Indented };

class JsonWriter {
 public:
  explicit JsonWriter(JsonStyle style) : style(style) {}

  void Bool(bool value);
  void Integer(int64_t value);
  void Number(float value);
  void Number(double value);
  void String(std::string_view value);
  void Key(std::string_view name);
  void Open(char bracket);
  void Close(char bracket);

  std::string Take() { return std::move(text); }

 private:
  void BeginValue();
  void NewLine();

  JsonStyle style;
  std::string text;
  int depth = 0;
  bool firstInScope = true;
  bool afterKey = false;
};

// One value of a parsed text. Asking for the wrong kind records the failure and gives nothing.
class JsonReader {
 public:
  // Hands the top value to `read`, and says what was wrong with the text, if anything.
  static Refusal Parse(std::string_view text, const std::function<void(JsonReader)>& read);

  bool IsNull() const;
  bool Bool() const;
  int64_t Integer() const;
  double Number() const;
  std::string String() const;
  // Whether the value is an object, as it is expected to be.
  bool ExpectObject() const;
  // An object's keys, in the text's order; none for any other value.
  std::vector<std::string> Keys() const;
  bool IsList() const;
  // Null when the key is missing.
  JsonReader Member(std::string_view name) const;
  size_t Size() const;
  JsonReader Element(size_t index) const;

 private:
  JsonReader(const void* value, std::string_view key, Refusal* failure)
      : value(value), key(key), failure(failure) {}
  bool Expect(bool holds, std::string_view kind) const;

  const void* value;
  std::string_view key;
  Refusal* failure;
};

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class T>
void WriteJson(JsonWriter& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    out.Integer(static_cast<int64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    out.Number(value);
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    out.String(value);
  } else if constexpr (Record<T>) {
    out.Open('{');
    ForEachField(value, [&]<class Field>(std::string_view name, const Field& field) {
      if constexpr (!IsOptional<Field>) {
        out.Key(name);
        WriteJson(out, field);
      } else if (field) {
        out.Key(name);
        WriteJson(out, *field);
      }
    });
    out.Close('}');
  } else {
    out.Open('[');
    for (const typename T::value_type& element : value) WriteJson(out, element);
    out.Close(']');
  }
}

template <class T>
void ReadJson(JsonReader in, T& value);

// In a list of such records a null reads as a new record, so that the others keep their positions.
template <class T>
concept KnownByPosition = T::NullKeepsPlace;

template <class T>
void ReadJsonList(JsonReader in, std::vector<T>& list) {
  list.clear();
  for (size_t i = 0, size = in.Size(); i < size; ++i) {
    if (Record<T> && !KnownByPosition<T> && in.Element(i).IsNull()) continue;
    T element{};
    ReadJson(in.Element(i), element);
    list.push_back(std::move(element));
  }
}

template <class T, size_t Size>
void ReadJsonList(JsonReader in, std::array<T, Size>& list) {
  for (size_t i = 0, size = in.Size(); i < size && i < Size; ++i) ReadJson(in.Element(i), list[i]);
}

template <class T>
void ReadJson(JsonReader in, T& value) {
  if (in.IsNull()) return;
  if constexpr (std::is_same_v<T, bool>) {
    value = in.Bool();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    ReadJson(in, number);
    value = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    value = static_cast<T>(Clamp(in.Integer(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_floating_point_v<T>) {
    value =
        static_cast<T>(Clamp(in.Number(), std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = in.String();
  } else if constexpr (IsOptional<T>) {
    value = typename T::value_type{};
    ReadJson(in, *value);
  } else if constexpr (Record<T>) {
    if (!in.ExpectObject()) return;
    ForEachField(value, [&](std::string_view name, auto& field) { ReadJson(in.Member(name), field); });
  } else {
    ReadJsonList(in, value);
  }
}

template <class T>
std::string ToJson(const T& value, JsonStyle style = JsonStyle::Compact) {
  JsonWriter out(style);
  WriteJson(out, value);
  return out.Take();
}

// Changes the value only when the whole text is sound; otherwise says why not.
template <class T>
[[nodiscard]] Refusal FromJson(std::string_view text, T& value) {
  T read{};
  Refusal failure = JsonReader::Parse(text, [&](JsonReader in) { ReadJson(in, read); });
  if (!failure) value = std::move(read);
  return failure;
}

template <class T>
concept IsRecordList = requires { typename T::value_type; } && Record<typename T::value_type>;

// Walks the text beside the record that reads it, and names each key that no field takes, by its path.
template <class T>
void CollectUnknownKeys(JsonReader in, const std::string& path, std::set<std::string>& unknown) {
  if constexpr (IsOptional<T>) {
    CollectUnknownKeys<typename T::value_type>(in, path, unknown);
  } else if constexpr (Record<T>) {
    T sample{};
    const std::string prefix = path.empty() ? "" : path + '.';
    for (const std::string& key : in.Keys()) {
      bool known = false;
      ForEachField(sample, [&]<class Field>(std::string_view name, const Field&) {
        if (name != key) return;
        known = true;
        CollectUnknownKeys<Field>(in.Member(name), prefix + key, unknown);
      });
      if (!known) unknown.insert(prefix + key);
    }
  } else if constexpr (IsRecordList<T>) {
    if (!in.IsList()) return;
    for (size_t i = 0, size = in.Size(); i < size; ++i)
      CollectUnknownKeys<typename T::value_type>(in.Element(i), path + "[]", unknown);
  }
}

// As FromJson, and names each key of the text that the record has no field for, as "market[].prize", once.
template <class T>
[[nodiscard]] Refusal FromJson(std::string_view text, T& value, std::set<std::string>& unknownKeys) {
  T read{};
  std::set<std::string> unknown;
  Refusal failure = JsonReader::Parse(text, [&](JsonReader in) {
    ReadJson(in, read);
    CollectUnknownKeys<T>(in, "", unknown);
  });
  if (failure) return failure;
  value = std::move(read);
  unknownKeys = std::move(unknown);
  return failure;
}

template <class T>
std::optional<T> ParseJson(std::string_view text) {
  T value{};
  if (FromJson(text, value)) return std::nullopt;
  return value;
}

}  // namespace saltmere
