// docs/protocol.md is all that a client is written from. Its examples are read here by the document's own
// words, with a reader that owes nothing to ours, and our writer must give the same bytes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/net/messages.h"

namespace saltmere {
namespace {

std::vector<std::string> DocumentLines() {
  // The documents lie beside the assets, at the top of the source tree.
  const std::optional<std::string> text = ReadFile(AssetPath("../docs/protocol.md"));
  EXPECT_TRUE(text) << "docs/protocol.md is missing";
  std::istringstream in(text.value_or(""));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  std::istringstream in(hex);
  for (std::string pair; in >> pair;) bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  return bytes;
}

// Knows only what the table of types says.
class DocumentReader {
 public:
  explicit DocumentReader(std::string bytes) : bytes(std::move(bytes)) {}

  // Every byte read, and no more than there were.
  bool Done() const { return !overrun && next == bytes.size(); }

  uint64_t Byte() {
    if (next == bytes.size()) {
      overrun = true;
      return 0;
    }
    return static_cast<uint8_t>(bytes[next++]);
  }

  // "Fixed-size numbers are little-endian."
  uint64_t Plain(size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= Byte() << 8 * i;
    return value;
  }

  uint64_t Uvar() {
    const uint64_t first = Byte();
    if (first <= 240) return first;
    if (first <= 248) return 240 + ((first - 241) << 8) + Byte();
    if (first == 249) {
      const uint64_t high = Byte();
      return 2288 + (high << 8) + Byte();
    }
    return Plain(first - 247);
  }

  // "0, −1, 1, −2 are 0, 1, 2, 3"
  int64_t ZigZag() {
    const uint64_t code = Uvar();
    return code % 2 == 0 ? static_cast<int64_t>(code / 2) : -static_cast<int64_t>(code / 2) - 1;
  }

  // The value as the document's tables write it.
  std::string Value(const std::string& type) {
    if (type == "uvar") return std::to_string(Uvar());
    if (type == "int" || type == "long") return std::to_string(ZigZag());
    if (type == "bool") return Byte() != 0 ? "true" : "false";
    if (type == "float") {
      const auto bits = static_cast<uint32_t>(Plain(4));
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return fmt::format("{}", value);
    }
    if (type == "string") {
      const uint64_t prefix = Plain(2);
      if (prefix == 0) return "absent";
      std::string text;
      for (uint64_t i = 1; i < prefix && !overrun; ++i) text += static_cast<char>(Byte());
      return '"' + text + '"';
    }
    if (type.ends_with("[]")) {
      const uint64_t prefix = Uvar();
      if (prefix == 0) return "absent";
      std::vector<std::string> elements;
      for (uint64_t i = 1; i < prefix && !overrun; ++i)
        elements.push_back(Value(type.substr(0, type.size() - 2)));
      return fmt::format("[{}]", fmt::join(elements, ", "));
    }
    ADD_FAILURE() << "the document names no type " << type;
    overrun = true;
    return "";
  }

 private:
  std::string bytes;
  size_t next = 0;
  bool overrun = false;
};

// Our own writer, given a value as the document writes it.
std::string Written(const std::string& type, const std::string& value) {
  std::string bytes;
  WireWriter out(bytes);
  if (type == "uvar") out.VarUnsigned(std::stoull(value));
  if (type == "int") out.Write(static_cast<int>(std::stoll(value)));
  if (type == "long") out.Write(int64_t{std::stoll(value)});
  if (type == "bool") out.Write(value == "true");
  if (type == "float") out.Write(std::stof(value));
  if (type == "string") {
    out.Write(value == "absent" ? std::nullopt : std::optional(value.substr(1, value.size() - 2)));
  }
  if (type == "int[]") {
    std::vector<int> list;
    std::istringstream in(value.substr(1, value.size() - 2));
    for (std::string element; std::getline(in, element, ',');) list.push_back(std::stoi(element));
    out.Write(list);
  }
  return bytes;
}

struct Example {
  std::string type;
  std::string bytes;
  std::string value;
};

// The rows of the table headed "| type | bytes | value |".
std::vector<Example> ValueExamples(const std::vector<std::string>& lines) {
  const std::regex row(R"(^\| `([^`]+)` \| `([0-9A-F ]+)` \| (.+) \|$)");
  std::vector<Example> examples;
  auto line = std::find(lines.begin(), lines.end(), "| type | bytes | value |");
  if (line == lines.end()) return examples;
  for (line += 2; line != lines.end() && line->starts_with('|'); ++line) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(*line, match, row)) << *line;
    if (!match.empty()) examples.push_back({match[1], FromHex(match[2]), match[3]});
  }
  return examples;
}

TEST(ProtocolDocument, EachExampleOfAValueReadsAsTheTypesAreDescribedAndIsWhatWeWrite) {
  const std::vector<Example> examples = ValueExamples(DocumentLines());
  ASSERT_FALSE(examples.empty()) << "no table of examples";
  const auto million = std::find_if(examples.begin(), examples.end(), [](const Example& example) {
    return example.type == "uvar" && example.value == "1000000";
  });
  EXPECT_NE(million, examples.end()) << "the long form of a uvar has an example";

  for (const auto& [type, bytes, value] : examples) {
    DocumentReader reader(bytes);
    EXPECT_EQ(reader.Value(type), value) << type << " " << value;
    EXPECT_TRUE(reader.Done()) << type << " " << value;
    EXPECT_EQ(ToHex(Written(type, value)), ToHex(bytes)) << type << " " << value;
  }
}

struct Message {
  std::string from;
  std::string name;
  // Of each field, its type.
  std::vector<std::string> fields;
};

// The rows of the table of login messages: "| 1 | `VersionCheck` | client | `version` int: the build number
// |".
std::map<uint16_t, Message> LoginMessages(const std::vector<std::string>& lines) {
  const std::regex row(R"(^\| (\d+) \| `(\w+)` \| (client|server) \| (.*) \|$)");
  const std::regex field(R"(`\w+` (bool|int|string))");
  std::map<uint16_t, Message> messages;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    Message& message = messages[std::stoi(match[1])] = {match[3], match[2], {}};
    const std::string fields = match[4];
    for (std::sregex_iterator each(fields.begin(), fields.end(), field), end; each != end; ++each) {
      message.fields.push_back((*each)[1]);
    }
  }
  return messages;
}

struct Exchange {
  std::string from;
  std::string bytes;
  std::string note;
};

// Lines of a fenced block such as `client  04 00 00 00  01 00  F1 06    build 123`: pairs of digits and
// quoted UTF-8 text, then a note.
std::vector<Exchange> LoginExchange(const std::vector<std::string>& lines) {
  std::vector<Exchange> exchange;
  bool fenced = false;
  for (const std::string& line : lines) {
    if (line.starts_with("```")) fenced = !fenced;
    if (!fenced || (!line.starts_with("client ") && !line.starts_with("server "))) continue;
    Exchange& message = exchange.emplace_back(Exchange{line.substr(0, 6), "", ""});
    size_t at = 6;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
      if (line[at] == '"') {
        const size_t close = line.find('"', at + 1);
        message.bytes += line.substr(at + 1, close - at - 1);
        at = close + 1;
        continue;
      }
      const std::string word = line.substr(at, line.find(' ', at) - at);
      if (word.size() != 2 || !std::isxdigit(word[0]) || !std::isxdigit(word[1])) {
        message.note = line.substr(at);
        break;
      }
      message.bytes += FromHex(word);
      at += 2;
    }
  }
  return exchange;
}

TEST(ProtocolDocument, TheLoginExampleFramesTheFieldsThatItsTableListsAsWeWriteThem) {
  const std::vector<std::string> lines = DocumentLines();
  const std::map<uint16_t, Message> messages = LoginMessages(lines);
  const std::vector<Exchange> exchange = LoginExchange(lines);
  ASSERT_EQ(exchange.size(), 4u) << "a version check and a login, each with its answer";

  for (const auto& [from, bytes, note] : exchange) {
    DocumentReader reader(bytes);
    EXPECT_EQ(reader.Plain(4), bytes.size() - 4) << "the length of what follows";
    const auto type = static_cast<uint16_t>(reader.Plain(2));
    ASSERT_TRUE(messages.contains(type)) << type;
    const Message& message = messages.at(type);
    EXPECT_EQ(message.from, from) << message.name;

    std::vector<std::string> values;
    for (const std::string& field : message.fields) values.push_back(reader.Value(field));
    EXPECT_TRUE(reader.Done()) << message.name;
    std::istringstream words(note);
    for (std::string word; words >> word;) {
      if (!std::isdigit(word[0])) continue;
      EXPECT_NE(std::find(values.begin(), values.end(), word), values.end()) << note;
    }

    std::string written;
    {
      MessageWriter out(written, type, message.name.c_str());
      for (size_t i = 0; i < values.size(); ++i) out.Raw(Written(message.fields[i], values[i]));
    }
    EXPECT_EQ(ToHex(written), ToHex(bytes)) << message.name;
  }
}

}  // namespace
}  // namespace saltmere
