// docs/protocol.md is all that a client is written from. Its examples are read here by the document's own
// words, with a reader that owes nothing to ours, and our writer must give the same bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

#include "platform/core/crypto.h"
#include "platform/net/change_format.h"
#include "platform/net/messages.h"
#include "platform/net/net_server.h"
#include "platform/net/synced.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

// Takes pairs separated by white space, so "F1 06" gives two bytes; std::stoi throws on a word
// that is not hexadecimal.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  std::istringstream in(hex);
  for (std::string pair; in >> pair;) bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  return bytes;
}

// Knows only what the table of types says.
class DocumentReader {
 public:
  // Works through its own copy of the bytes from front to back; each call takes what its type
  // needs and moves `next` on.
  explicit DocumentReader(std::string bytes) : bytes(std::move(bytes)) {}

  // Every byte read, and no more than there were.
  bool Done() const { return !overrun && next == bytes.size(); }
  size_t Read() const { return next; }

  // Past the end it gives 0 and sets `overrun` for good, so callers need not check each byte: Done
  // fails at the end.
  uint64_t Byte() {
    if (next == bytes.size()) {
      overrun = true;
      return 0;
    }
    return static_cast<uint8_t>(bytes[next++]);
  }

  // "Fixed-size numbers are little-endian."
  uint64_t Plain(size_t count) {
    // Holds up to eight bytes. The first is the lowest, so 01 00 is 1.
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= Byte() << 8 * i;
    return value;
  }

  uint64_t Uvar() {
    // The first byte picks the form. Up to 240 it is the value; 241 to 248 add one byte and reach
    // 240 + 7 * 256 + 255 = 2287; 249 adds two and goes on from 2288; 250 to 255 announce three to
    // eight plain bytes. F1 06 is 240 + 0 + 6 = 246.
    const uint64_t first = Byte();
    if (first <= 240) return first;
    if (first <= 248) return 240 + ((first - 241) << 8) + Byte();
    if (first == 249) {
      // Read in a statement of its own, since C++ does not fix which operand of a sum is evaluated
      // first.
      const uint64_t high = Byte();
      return 2288 + (high << 8) + Byte();
    }
    return Plain(first - 247);
  }

  // "0, −1, 1, −2 are 0, 1, 2, 3"
  int64_t ZigZag() {
    // Even codes are half their value, odd ones negative: 246 is 123, and 3 is -1 - 1 = -2.
    // Subtracting the one last keeps the largest code within int64_t.
    const uint64_t code = Uvar();
    return code % 2 == 0 ? static_cast<int64_t>(code / 2) : -static_cast<int64_t>(code / 2) - 1;
  }

  // The value as the document's tables write it.
  std::string Value(const std::string& type) {
    // Types are told apart by the document's names, and the result is text so that it can be
    // compared with a table's cell directly. Vectors and arrays call back into this method for
    // their elements.
    if (type == "uvar") return std::to_string(Uvar());
    if (type == "int" || type == "long") return std::to_string(ZigZag());
    if (type == "bool") return Byte() != 0 ? "true" : "false";
    if (type == "byte") return std::to_string(Byte());
    if (type == "float") {
      const auto bits = static_cast<uint32_t>(Plain(4));
      float value = 0;
      // Copies the bits unchanged into a float; a cast would convert the number instead.
      std::memcpy(&value, &bits, sizeof value);
      return fmt::format("{}", value);
    }
    if (type == "double") {
      const uint64_t bits = Plain(8);
      double value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return fmt::format("{}", value);
    }
    if (type == "vector") {
      // x and y are read before the call, because the order in which function arguments are
      // evaluated is not fixed.
      const std::string x = Value("float");
      const std::string y = Value("float");
      return fmt::format("({}, {}, {})", x, y, Value("float"));
    }
    if (type == "string") {
      // The prefix is the length plus one, which leaves 0 for an absent string and 1 for an empty
      // one. The loop also stops at an overrun, so a prefix larger than the input ends early.
      const uint64_t prefix = Plain(2);
      if (prefix == 0) return "absent";
      std::string text;
      for (uint64_t i = 1; i < prefix && !overrun; ++i) text += static_cast<char>(Byte());
      return '"' + text + '"';
    }
    if (type.ends_with("[]")) {
      // Counts elements as a string counts bytes, plus one, but as a uvar.
      const uint64_t prefix = Uvar();
      if (prefix == 0) return "absent";
      std::vector<std::string> elements;
      for (uint64_t i = 1; i < prefix && !overrun; ++i)
        elements.push_back(Value(type.substr(0, type.size() - 2)));
      return fmt::format("[{}]", fmt::join(elements, ", "));
    }
    // Fails the test at once, and marks the reader so that Done fails too.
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
  // The C++ type passed to the writer selects the encoding, so each branch must convert to exactly
  // the type meant. A type without a branch gives no bytes, which then differ from the example's.
  std::string bytes;
  WireWriter out(bytes);
  if (type == "uvar") out.VarUnsigned(std::stoull(value));
  if (type == "int") out.Write(static_cast<int>(std::stoll(value)));
  if (type == "long") out.Write(int64_t{std::stoll(value)});
  if (type == "bool") out.Write(value == "true");
  if (type == "float") out.Write(std::stof(value));
  if (type == "string") {
    // Drops the quotation marks; the word absent without them stands for no string at all, which
    // is not the same as "".
    out.Write(value == "absent" ? std::nullopt : std::optional(value.substr(1, value.size() - 2)));
  }
  if (type == "int[]") {
    std::vector<int> list;
    // Drops the brackets and splits at the commas; std::stoi skips the space after each. "[]"
    // gives an empty list.
    std::istringstream in(value.substr(1, value.size() - 2));
    for (std::string element; std::getline(in, element, ',');) list.push_back(std::stoi(element));
    out.Write(list);
  }
  return bytes;
}

// One row, with its bytes already decoded from hexadecimal and its value still in the document's
// notation.
struct Example {
  std::string type;
  std::string bytes;
  std::string value;
};

// The rows of the table headed "| type | bytes | value |".
std::vector<Example> ValueExamples(const std::vector<std::string>& lines) {
  // The type and the bytes stand in backticks, and the hexadecimal digits must be capitals.
  const std::regex row(R"(^\| `([^`]+)` \| `([0-9A-F ]+)` \| (.+) \|$)");
  std::vector<Example> examples;
  auto line = std::find(lines.begin(), lines.end(), "| type | bytes | value |");
  if (line == lines.end()) return examples;
  // Steps over the heading and the rule beneath it; the first line without a leading bar ends the
  // table.
  for (line += 2; line != lines.end() && line->starts_with('|'); ++line) {
    std::smatch match;
    // A malformed row fails the test, so that no example drops out unnoticed.
    EXPECT_TRUE(std::regex_match(*line, match, row)) << *line;
    if (!match.empty()) examples.push_back({match[1], FromHex(match[2]), match[3]});
  }
  return examples;
}

TEST(ProtocolDocument, EachExampleOfAValueReadsAsTheTypesAreDescribedAndIsWhatWeWrite) {
  const std::vector<Example> examples = ValueExamples(ProtocolLines());
  ASSERT_FALSE(examples.empty()) << "no table of examples";
  // A million is above 67,823, the most that the 249 form holds, so it takes the first byte 250
  // and three more.
  const auto million = std::find_if(examples.begin(), examples.end(), [](const Example& example) {
    return example.type == "uvar" && example.value == "1000000";
  });
  EXPECT_NE(million, examples.end()) << "the long form of a uvar has an example";

  // Each row is checked both ways: the independent reader must get the value from the bytes and
  // use them up, and the project's writer must get the bytes from the value.
  for (const auto& [type, bytes, value] : examples) {
    DocumentReader reader(bytes);
    EXPECT_EQ(reader.Value(type), value) << type << " " << value;
    EXPECT_TRUE(reader.Done()) << type << " " << value;
    // Compared as hexadecimal, so that a failure shows readable bytes.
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
  // A row is known by its shape: a number, a name in backticks, a side, then the cell of fields.
  const std::regex row(R"(^\| (\d+) \| `(\w+)` \| (client|server) \| (.*) \|$)");
  const std::regex field(R"(`\w+` (bool|int|string))");
  const std::regex name(R"(`\w+`)");
  std::map<uint16_t, Message> messages;
  // True only within the table whose heading promises fields. Rows elsewhere may have the same
  // shape, with backticked words that are not fields, so the count below is not checked for them.
  bool listsFields = false;
  for (const std::string& line : lines) {
    if (!line.starts_with('|')) listsFields = false;
    if (line == "| type | message | from | fields |") listsFields = true;
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    // Keyed by the number on the wire; a later row with the same number replaces the earlier one.
    Message& message = messages[std::stoi(match[1])] = {match[3], match[2], {}};
    // Needs a name of its own: the regex iterators below point into this string while they run.
    const std::string fields = match[4];
    for (std::sregex_iterator each(fields.begin(), fields.end(), field), end; each != end; ++each) {
      message.fields.push_back((*each)[1]);
    }
    // Counts every backticked word; the braces stand for the iterator that marks the end. More
    // names than typed fields means that a type is missing or not one of the three known here.
    const auto names = std::distance(std::sregex_iterator(fields.begin(), fields.end(), name), {});
    if (listsFields) {
      EXPECT_EQ(static_cast<size_t>(names), message.fields.size()) << "a field without its type: " << line;
    }
  }
  return messages;
}

// One line of the example: the side that sends, its whole framed message, and the remark after it.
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
    // "client" and "server" are both six letters long, so the bytes begin after the sixth.
    Exchange& message = exchange.emplace_back(Exchange{line.substr(0, 6), "", ""});
    size_t at = 6;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
      if (line[at] == '"') {
        const size_t close = line.find('"', at + 1);
        // Quoted text goes in as the UTF-8 bytes that the document itself holds, without the
        // marks.
        message.bytes += line.substr(at + 1, close - at - 1);
        at = close + 1;
        continue;
      }
      // For the last word find gives npos, and the huge count that results is cut to the end of
      // the line.
      const std::string word = line.substr(at, line.find(' ', at) - at);
      // The first word that is not a pair of digits begins the note, so a note must not open with
      // a two-letter word such as "be", which would be read as a byte.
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
  const std::vector<std::string> lines = ProtocolLines();
  const std::map<uint16_t, Message> messages = LoginMessages(lines);
  const std::vector<Exchange> exchange = LoginExchange(lines);
  ASSERT_EQ(exchange.size(), 4u) << "a version check and a login, each with its answer";

  for (const auto& [from, bytes, note] : exchange) {
    DocumentReader reader(bytes);
    // The length leaves out its own four bytes. In 04 00 00 00 01 00 F1 06 it is 4: two bytes of
    // type and two of the field, which reads as 123.
    EXPECT_EQ(reader.Plain(4), bytes.size() - 4) << "the length of what follows";
    const auto type = static_cast<uint16_t>(reader.Plain(2));
    // Stops the test here, since the lookup below would throw for an unknown type.
    ASSERT_TRUE(messages.contains(type)) << type;
    const Message& message = messages.at(type);
    EXPECT_EQ(message.from, from) << message.name;

    std::vector<std::string> values;
    for (const std::string& field : message.fields) values.push_back(reader.Value(field));
    EXPECT_TRUE(reader.Done()) << message.name;
    std::istringstream words(note);
    for (std::string word; words >> word;) {
      // Each number that the note mentions must be among the values read, so "build 123" needs a
      // field of 123; other words are passed over.
      if (!std::isdigit(word[0])) continue;
      EXPECT_NE(std::find(values.begin(), values.end(), word), values.end()) << note;
    }

    std::string written;
    {
      // The inner scope ends the writer before its output is compared.
      MessageWriter out(written, type, message.name.c_str());
      for (size_t i = 0; i < values.size(); ++i) out.Raw(Written(message.fields[i], values[i]));
    }
    EXPECT_EQ(ToHex(written), ToHex(bytes)) << message.name;
  }
}

// The fields of a tower's one block, in order, with their types, and its lists with their elements', as the
// paragraphs on the target fields and on towers give them.
struct ClassFields {
  // The order matters: a field's index here is its bit in an update's mask.
  std::vector<std::pair<std::string, std::string>> fields;
  // Holds the type of one element, to which the reader adds the brackets.
  std::vector<std::pair<std::string, std::string>> lists;
};

ClassFields TowerFields(const std::vector<std::string>& lines) {
  const auto paragraph = [&](const std::string& start) {
    auto line =
        std::find_if(lines.begin(), lines.end(), [&](const auto& each) { return each.starts_with(start); });
    EXPECT_NE(line, lines.end()) << start;
    // Joins the lines up to the next blank one with spaces, so that a name at the end of a line
    // still meets its type on the next.
    std::string text;
    for (; line != lines.end() && !line->empty(); ++line) text += *line + ' ';
    return text;
  };
  // The word boundary keeps a type from matching the start of a longer word, such as int in
  // "integer".
  const std::regex field(R"(`(\w+)` (string|int|long|float|double|bool|byte|vector|colour|id)\b)");
  const std::regex list(R"(`(\w+)` \((\w+)\))");
  ClassFields tower;
  // The target fields must come first: they take bits 0 to 8, and the tower's own follow from 9.
  for (const std::string& text : {paragraph("Every class but treasure begins with the **target** fields"),
                                  paragraph("**Class 5, a tower**")}) {
    for (std::sregex_iterator each(text.begin(), text.end(), field), end; each != end; ++each) {
      tower.fields.emplace_back((*each)[1], (*each)[2]);
    }
    for (std::sregex_iterator each(text.begin(), text.end(), list), end; each != end; ++each) {
      tower.lists.emplace_back((*each)[1], (*each)[2]);
    }
  }
  return tower;
}

// One row of a message. A name in backticks is a field or list of the class; a bare one belongs to
// the framing.
struct Part {
  std::string name;
  std::string bytes;
  std::string value;
};

// The rows of the table under `heading`: "| `hp` | `F1 06` | 123 |".
std::vector<Part> MessageExample(const std::vector<std::string>& lines, const std::string& heading) {
  // The first cell keeps its backticks, by which the readers tell class fields from framing.
  const std::regex row(R"(^\| (.+?) \| `([0-9A-F ]+)` \| (.+) \|$)");
  std::vector<Part> parts;
  auto line = std::find(lines.begin(), lines.end(), heading);
  EXPECT_NE(line, lines.end()) << heading;
  if (line == lines.end()) return parts;
  for (line += 2; line != lines.end() && line->starts_with('|'); ++line) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(*line, match, row)) << *line;
    if (!match.empty()) parts.push_back({match[1], FromHex(match[2]), match[3]});
  }
  return parts;
}

// Reads the example's bytes as one message, each part by the type that the document gives it, and says which
// fields came under each mask.
std::vector<std::vector<size_t>> ReadExample(const std::vector<Part>& parts, const ClassFields& tower) {
  // The parts of the frame and of the messages `Spawn` and `Update`, and of a change.
  const std::map<std::string, std::string> framing = {
      {"id", "uvar"},         {"class", "byte"},          {"position", "vector"}, {"heading", "float"},
      {"parts", "uvar"},      {"network time", "double"}, {"mask", "uvar"},       {"list mask", "uvar"},
      {"operations", "uvar"}, {"operation", "byte"},      {"element", "vector"}};
  // All parts are joined and read by one reader, so a part that takes too many or too few bytes
  // shows in its own size check and shifts those after it.
  std::string bytes;
  for (const Part& part : parts) bytes += part.bytes;
  DocumentReader reader(bytes);
  std::vector<std::vector<size_t>> masks;
  uint64_t mask = 0;
  for (const Part& part : parts) {
    const size_t start = reader.Read();
    std::string value;
    if (part.name == "length") {
      value = std::to_string(reader.Plain(4));
      EXPECT_EQ(value, std::to_string(bytes.size() - 4)) << "the length of what follows";
    } else if (part.name == "type") {
      value = std::to_string(reader.Plain(2));
    } else if (framing.contains(part.name)) {
      value = reader.Value(framing.at(part.name));
      // Each mask opens a new group, and the fields that follow are filed under it. The list mask
      // is read as a plain number and opens none.
      if (part.name == "mask") {
        mask = std::stoull(value);
        masks.emplace_back();
      }
    } else {
      // Strips the backticks.
      const std::string name = part.name.substr(1, part.name.size() - 2);
      const auto isNamed = [&](const auto& each) { return each.first == name; };
      const auto field = std::find_if(tower.fields.begin(), tower.fields.end(), isNamed);
      const auto list = std::find_if(tower.lists.begin(), tower.lists.end(), isNamed);
      if (field != tower.fields.end()) {
        value = reader.Value(field->second);
        // Counts from the first target field. By the order in Tower, `hp` is bit 6, `ownerFleet`
        // 15 and `ownerTag` 16.
        const auto bit = static_cast<size_t>(field - tower.fields.begin());
        // A spawn carries no mask, so its fields are read without this check.
        if (!masks.empty()) {
          EXPECT_TRUE(mask >> bit & 1) << name << " is not in the mask before it";
          masks.back().push_back(bit);
        }
      } else if (list != tower.lists.end()) {
        value = reader.Value(list->second + "[]");
      } else {
        ADD_FAILURE() << "no such part: " << part.name;
      }
    }
    EXPECT_EQ(value, part.value) << part.name;
    // Catches a row whose bytes are split wrongly even when its value reads correctly.
    EXPECT_EQ(reader.Read() - start, part.bytes.size()) << part.name;
  }
  EXPECT_TRUE(reader.Done());
  return masks;
}

// The tower's fields and list by the project's own classes, set as the spawn shows them.
struct Tower : SyncBlock {
  // The declarations must keep the document's order, and the values must be those of its spawn
  // example, for the bytes to agree.
  Synced<std::string> displayName{this, "Kule"};
  Synced<int> maxHp{this, 5000};
  Synced<float> eventScale{this, 1};
  Synced<bool> eventVisible{this};
  Synced<int> eventDot{this};
  Synced<uint8_t> eventDotSize{this};
  Synced<int> hp{this, 5000};
  Synced<double> killShowAt{this};
  Synced<int> hpBeforeKill{this};
  // Parts the nine target fields from the tower's own nine; in an update the mask is written again
  // at this point.
  SyncSection section{this};
  Synced<std::string> towerId{this, "ada-1"};
  Synced<int> map{this, 3};
  Synced<int> slot{this, 1};
  Synced<int> level{this, 2};
  Synced<float> scaleMul{this, 1.5f};
  Synced<Vec3> blastOffset{this, {0, 4, 0}};
  Synced<int> ownerFleet{this, 7};
  Synced<std::string> ownerTag{this, "DENIZ"};
  Synced<int> job{this};
  SyncedList<Vec3> muzzles{this};
};

TEST(ProtocolDocument, TheTowersSpawnAndUpdateReadAsTheObjectsAreDescribedAndAreWhatWeWrite) {
  const std::vector<std::string> lines = ProtocolLines();
  const ClassFields tower = TowerFields(lines);
  ASSERT_EQ(tower.fields.size(), 18u) << "nine target fields and nine of the tower's own";
  ASSERT_EQ(tower.lists.size(), 1u);

  const std::vector<Part> spawn = MessageExample(lines, "| a tower's `Spawn` | bytes | value |");
  EXPECT_TRUE(ReadExample(spawn, tower).empty()) << "a spawn has no masks";
  std::vector<std::string> order;
  // Framing parts have no backticks, so only the class's own fields and lists are collected.
  for (const Part& part : spawn) {
    if (part.name.starts_with('`')) order.push_back(part.name.substr(1, part.name.size() - 2));
  }
  std::vector<std::string> described;
  for (const auto* names : {&tower.fields, &tower.lists}) {
    for (const auto& [name, type] : *names) described.push_back(name);
  }
  EXPECT_EQ(order, described) << "a spawn holds every field and list, in order";

  const std::vector<Part> update = MessageExample(lines, "| its `Update` | bytes | value |");
  const std::vector<std::vector<size_t>> masks = ReadExample(update, tower);
  // Both groups stand under masks that cover the whole tower, but each may hold only the fields of
  // its own section: below 9 in the first, from 9 on in the second.
  ASSERT_EQ(masks.size(), 2u) << "the mask stands again before the tower's own fields";
  EXPECT_THAT(masks[0], testing::Each(testing::Lt(9u)));
  EXPECT_THAT(masks[1], testing::Each(testing::Ge(9u)));

  Tower written;
  std::string bytes;
  {
    MessageWriter out(bytes, NetMessage::Spawn, "Spawn");
    out.WriteAll(NetId{5}, uint8_t{5}, Vec3{100, 0, -50}, 90.0f);
    // Added before the state is written, so the spawn carries one muzzle.
    written.muzzles.Add({1, 6, 0});
    written.WriteState(out, ListReaders::Observers);
  }
  std::string expected;
  for (const Part& part : spawn) expected += part.bytes;
  EXPECT_EQ(ToHex(bytes), ToHex(expected));

  // The update must hold only what changes from here on, not the muzzle that the spawn has already
  // shown.
  written.ForgetChanges();
  written.hp = 4200;
  // Going back to 0 and to an empty tag are changes like any other and must appear in the update.
  written.ownerFleet = 0;
  written.ownerTag = "";
  written.muzzles.Add({-1, 6, 0});
  bytes.clear();
  {
    MessageWriter out(bytes, NetMessage::Update, "Update");
    // The order is fixed: the network time, the object's id, which parts follow, then the fields
    // and last the lists.
    out.Write(12.5);
    out.Write(NetId{5});
    // The tower stands alone here, so its fields and lists are those of block 0.
    out.VarUnsigned(Change::FieldsOf(0) | Change::ListsOf(0));
    written.WriteFieldChanges(out);
    written.WriteListChanges(out, ListReaders::Observers);
  }
  expected.clear();
  for (const Part& part : update) expected += part.bytes;
  EXPECT_EQ(ToHex(bytes), ToHex(expected));
}

// Of the rows of the table of a change's parts, those that give a pose's bytes: "| 1 | the heading ... | 2
// |".
std::map<uint64_t, size_t> PoseBytes(const std::vector<std::string>& lines) {
  // Matches only rows with a one-digit bit and a plain number of bytes.
  const std::regex row(R"(^\| (\d) \| .+ \| (\d+) \|$)");
  std::map<uint64_t, size_t> bytes;
  auto line = std::find(lines.begin(), lines.end(), "| bit | part | bytes |");
  EXPECT_NE(line, lines.end()) << "the table of a change's parts";
  if (line == lines.end()) return bytes;
  for (line += 2; line != lines.end() && line->starts_with('|'); ++line) {
    std::smatch match;
    // Rows that do not match are passed over without a failure, unlike in the tables of examples;
    // the caller checks that three remain.
    if (std::regex_match(*line, match, row)) bytes[std::stoull(match[1])] = std::stoul(match[2]);
  }
  return bytes;
}

// An object of two blocks, as a ship is: its own, with nothing in it, and one with a field and a list.
struct Deck : NetComponent {
  explicit Deck(NetObject& object) : NetComponent(object) {}
  Synced<int> gold{this};
  SyncedList<int> stock{this};
};

// The deck is its second block, so changes to its field and list show as the bits 0x60 of the
// parts, not as those of block 0.
struct Sloop : NetObject {
  Sloop() : NetObject(1) {}
  Deck deck{*this};
};

// What the server sends a player of its sloop, frame by frame, as bytes on the wire.
class SloopOnTheWire {
 public:
  SloopOnTheWire() {
    LinkPair link = MakeMemoryLink("127.0.0.1");
    clientEnd = std::move(link.clientEnd);
    Connection& connection = *server.Accept(std::move(link.serverEnd));
    connection.Admit();
    server.SetPlayer(connection, sloop);
    // Uses up the first frame, so that later updates hold only what the test changes.
    NextUpdate();
  }

  // The body of the frame's `Update`, after the network time; empty when there is none.
  std::string NextUpdate() {
    // Moves the clock on by one sending interval before the server flushes.
    time.Advance(1.0 / NetPeer::SendRate);
    clock.BeginFrame();
    server.Receive();
    server.Flush();
    std::string bytes;
    clientEnd->Receive(bytes);
    // Walks the framed messages by their lengths and stops at the first update; whatever else the
    // frame sent is skipped.
    for (DocumentReader in(bytes); in.Read() < bytes.size();) {
      const size_t length = in.Plain(4);
      const uint64_t type = in.Plain(2);
      const size_t body = in.Read();
      // The length counts the two bytes of the type, and the network time takes the next eight, so
      // length - 10 bytes remain.
      if (type == static_cast<uint64_t>(NetMessage::Update)) return bytes.substr(body + 8, length - 2 - 8);
      // Starts at 2 because the type, which the length includes, is already read.
      for (size_t i = 2; i < length; ++i) in.Byte();
    }
    return "";
  }

  // Each member refers to those before it, so the order must stay: the clock reads `time`, the
  // server the clock, and the sloop is spawned by the server before the constructor's body hands
  // it to the player.
  FakeTime time{0};
  FrameClock clock{time};
  NetServer server{clock};
  std::unique_ptr<Link> clientEnd;
  Sloop& sloop = server.Spawn<Sloop>();
};

TEST(ProtocolDocument, TheTableOfAChangesPartsIsWhatTheServerWritesOfAPose) {
  const std::map<uint64_t, size_t> poseBytes = PoseBytes(ProtocolLines());
  ASSERT_EQ(poseBytes.size(), 3u) << "bits 0, 1 and 2 each give their bytes";

  SloopOnTheWire wire;
  Sloop& sloop = wire.sloop;
  // The steps run in order on one sloop, each from where the last left it, so moving or removing
  // one can change what the next sends.
  const struct {
    const char* what;
    std::function<void()> change;
    uint64_t parts;
  } changes[] = {
      {"a move",
       [&] {
         sloop.SetPosition({10, 0, 5});
       },
       0x01},
      {"a turn", [&] { sloop.SetHeading(30); }, 0x02},
      {"a move and a turn",
       [&] {
         sloop.SetPosition({12, 0, 5}), sloop.SetHeading(35);
       },
       0x03},
      {"a jump",
       [&] {
         sloop.Teleport({21, 0, 5}, 40);
       },
       0x07},
      {"a jump to where it stands",
       [&] {
         // Neither place nor heading differs, yet the jump must still be sent, with bit 2 alone;
         // the jump before it changed both and gave 1 + 2 + 4 = 7.
         sloop.Teleport({21, 0, 5}, 40);
       },
       0x04},
      {"an arrival after a teleport, as the document tells it",
       [&] {
         sloop.Teleport({500, 0, -20}, 90);
         sloop.deck.gold = 5;
         // The arrival sets all three pose bits and both of the deck's: 0x07 + 0x60 = 0x67.
         sloop.deck.stock.Add(7);
       },
       0x67},
  };
  for (const auto& [what, change, parts] : changes) {
    change();
    const std::string update = wire.NextUpdate();
    DocumentReader in(update);
    EXPECT_EQ(in.Uvar(), static_cast<uint64_t>(sloop.Id())) << what;
    EXPECT_EQ(in.Uvar(), parts) << what;
    // A jump's bytes stand in for those of bits 0 and 1.
    const size_t expected =
        parts & 4 ? poseBytes.at(2) : (parts & 1 ? poseBytes.at(0) : 0) + (parts & 2 ? poseBytes.at(1) : 0);
    const size_t start = in.Read();
    if (parts & 4) {
      // The height is written as a plain 0, since every position in the table has that height.
      EXPECT_EQ(in.Value("vector"), fmt::format("({}, {}, {})", sloop.Position().x, 0, sloop.Position().z));
      EXPECT_EQ(in.Value("float"), fmt::format("{}", sloop.Heading()));
    } else {
      // How a move or turn is packed is not decoded here; its bytes are only skipped, by the
      // number that the document gives.
      for (size_t i = 0; i < expected; ++i) in.Byte();
    }
    EXPECT_EQ(in.Read() - start, expected) << what;
    if (parts & 0x60) {
      // Gold is the first field of its block and stock the first list, so each mask is bit 0
      // alone.
      EXPECT_EQ(in.Value("uvar"), "1") << "the field mask";
      EXPECT_EQ(in.Value("int"), "5");
      EXPECT_EQ(in.Value("uvar"), "1") << "the list mask";
      // The count is written plus one, so 2 means a single operation.
      EXPECT_EQ(in.Value("uvar"), "2") << "one operation";
      EXPECT_EQ(in.Value("byte"), "1") << "add";
      EXPECT_EQ(in.Value("int"), "7");
    }
    // For a move or turn this is the real check of the table: a size given too small would leave
    // bytes over, and one too large would overrun.
    EXPECT_TRUE(in.Done()) << what;
  }
}

}  // namespace
}  // namespace saltmere
