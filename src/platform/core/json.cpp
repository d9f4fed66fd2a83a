/*
 * Writes JSON text piece by piece, and reads it through nlohmann::json, which the header keeps
 * behind a void pointer. In the writer each value and key passes BeginValue, which places commas
 * and line breaks from the depth and two flags, so Open and Close must pair and a Key must be
 * followed by its value. In the reader, Parse owns the document and one Refusal; each JsonReader
 * points into both and must not outlive the callback. The first value of a wrong kind fills the
 * Refusal, while reading goes on with empty values.
 */
#include "platform/core/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/json_number.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using nlohmann::json;

constexpr int IndentWidth = 4;

const json& Value(const void* value) { return *static_cast<const json*>(value); }

// The shortest text that reads back as the same number, with ".0" after a whole one.
template <class Real>
void AppendReal(std::string& text, Real value) {
  char digits[32];
  const char* end = std::to_chars(digits, std::end(digits), std::isfinite(value) ? value : Real{0}).ptr;
  const std::string_view number(digits, end - digits);
  text += number;
  // An exponent already marks a real number, and "1e+20.0" would not be JSON.
  if (number.find_first_of(".e") == number.npos) text += ".0";
}

// Where char is signed, the bytes of a UTF-8 letter are negative and would count as control
// characters without the cast.
bool NeedsEscape(char byte) { return byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < ' '; }

void AppendQuoted(std::string& text, std::string_view value) {
  text += '"';
  // Runs of plain bytes go in whole.
  while (!value.empty()) {
    const size_t plain = std::ranges::find_if(value, NeedsEscape) - value.begin();
    text.append(value.substr(0, plain));
    value.remove_prefix(plain);
    if (value.empty()) break;
    const char byte = value.front();
    value.remove_prefix(1);
    switch (byte) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '\t': text += "\\t"; break;
      default: text += fmt::format("\\u{:04x}", static_cast<int>(byte));
    }
  }
  text += '"';
}

// The library's message without its code and without the quoted input, which may hold a secret.
std::string Describe(const json::exception& error) {
  std::string_view message = error.what();
  message.remove_prefix(message.find("] ") + 2);
  return std::string(message.substr(0, message.find("; last read")));
}

}  // namespace

void AppendJsonNumber(std::string& text, double value) { AppendReal(text, value); }

void JsonWriter::Bool(bool value) {
  BeginValue();
  text += value ? "true" : "false";
}

void JsonWriter::Integer(int64_t value) {
  BeginValue();
  char digits[24];
  text.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

void JsonWriter::Number(float value) {
  BeginValue();
  AppendReal(text, value);
}

void JsonWriter::Number(double value) {
  BeginValue();
  AppendJsonNumber(text, value);
}

void JsonWriter::String(std::string_view value) {
  BeginValue();
  // One bad byte must not make the whole file unreadable.
  if (IsValidUtf8(value)) return AppendQuoted(text, value);
  AppendQuoted(text, EncodeUtf8(DecodeUtf8(value)));
}

void JsonWriter::Key(std::string_view name) {
  String(name);
  text += style == JsonStyle::Indented ? ": " : ":";
  // Set only after String, whose own BeginValue would otherwise use it up and leave out the comma
  // before the key.
  afterKey = true;
}

void JsonWriter::Open(char bracket) {
  BeginValue();
  text += bracket;
  ++depth;
  firstInScope = true;
}

void JsonWriter::Close(char bracket) {
  // Lowered first, so that the bracket lines up with the line that opened it. An empty scope gets
  // no line break and stays "{}" or "[]".
  --depth;
  if (!firstInScope) NewLine();
  text += bracket;
  // The closed scope is itself a value of the outer one, so what follows it there needs a comma.
  firstInScope = false;
}

void JsonWriter::BeginValue() {
  if (std::exchange(afterKey, false)) return;
  if (!std::exchange(firstInScope, false)) text += ',';
  if (depth > 0) NewLine();
}

void JsonWriter::NewLine() {
  if (style == JsonStyle::Indented) text.append("\n").append(static_cast<size_t>(depth) * IndentWidth, ' ');
}

Refusal JsonReader::Parse(std::string_view text, const std::function<void(JsonReader)>& read) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    return Describe(error);
  }
  // ReadJson passes over a null as if it were missing, so this text would otherwise pass as a
  // record of defaults.
  if (document.is_null()) return "the text holds only null";
  Refusal failure;
  read(JsonReader(&document, "", &failure));
  return failure;
}

bool JsonReader::Expect(bool holds, std::string_view kind) const {
  // Only the first failure is kept. The key is the nearest member's name, not a path.
  if (!holds && !*failure) *failure = fmt::format("expected {} at \"{}\"", kind, key);
  return holds;
}

// A null pointer stands for a missing key. Bool, Integer, Number, String and Size follow the
// pointer unchecked, so ask this first.
bool JsonReader::IsNull() const { return !value || Value(value).is_null(); }

bool JsonReader::Bool() const {
  // On a wrong kind the && stops before get, which would throw.
  return Expect(Value(value).is_boolean(), "true or false") && Value(value).get<bool>();
}

int64_t JsonReader::Integer() const {
  const json& number = Value(value);
  // A number above LongMax stops there; the cast alone could turn it negative.
  if (number.is_number_unsigned())
    return static_cast<int64_t>(std::min<uint64_t>(number.get<uint64_t>(), LongMax));
  // A real number, or a value of a wrong kind, goes through Number, which records the failure and
  // gives 0.
  return number.is_number_integer() ? number.get<int64_t>() : ToLong(Number());
}

double JsonReader::Number() const {
  return Expect(Value(value).is_number(), "a number") ? Value(value).get<double>() : 0;
}

std::string JsonReader::String() const {
  return Expect(Value(value).is_string(), "a text") ? Value(value).get<std::string>() : std::string();
}

bool JsonReader::ExpectObject() const { return Expect(Value(value).is_object(), "an object"); }

std::vector<std::string> JsonReader::Keys() const {
  std::vector<std::string> keys;
  if (IsNull() || !Value(value).is_object()) return keys;
  for (const auto& [key, member] : Value(value).items()) keys.push_back(key);
  return keys;
}

bool JsonReader::IsList() const { return !IsNull() && Value(value).is_array(); }

JsonReader JsonReader::Member(std::string_view name) const {
  const auto found = Value(value).find(name);
  // The name is kept as a view, so its text must outlive the reader.
  return {found == Value(value).end() ? nullptr : &*found, name, failure};
}

size_t JsonReader::Size() const {
  return Expect(Value(value).is_array(), "a list") ? Value(value).size() : 0;
}

// The index is not checked and must be below Size(). An element has no key of its own, so its
// failures name the list's.
JsonReader JsonReader::Element(size_t index) const { return {&Value(value)[index], key, failure}; }

}  // namespace saltmere
