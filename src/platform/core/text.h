// UTF-8 text. Lengths and limits count UTF-16 units, and a cut never splits a character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saltmere {

bool IsValidUtf8(std::string_view text);
// Bytes that are no character become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

int TextLength(std::string_view text);
// The longest beginning of the text that has at most maxLength units.
std::string CutText(std::string_view text, int maxLength);

bool IsWhiteSpace(char32_t character);
bool IsControl(char32_t character);
bool IsLetter(char32_t character);
bool IsLetterOrDigit(char32_t character);

std::string Trim(std::string_view text);
// Empty, or white space alone.
bool IsBlank(std::string_view text);

// The simple mappings of no language: i and I are a pair, ı and İ stay as they are.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// Here i pairs with İ and ı with I.
std::string ToLowerTurkish(std::string_view text);
std::string ToUpperTurkish(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// What a reader takes for the same name folds to the same text: compatibility forms (fullwidth
// letters, the long s, the Kelvin sign), case and the four Turkish i's all meet. Only for comparing;
// what is shown keeps its own letters.
std::string FoldIdentity(std::string_view text);
// The bytes that FoldIdentity has read on this thread: what a bound on the folding of typed text saves.
uint64_t FoldedBytes();

bool Contains(std::string_view text, std::string_view piece);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

// Parsing is the same on every machine, allows white space around the number and a sign before it,
// and refuses what is out of range, hexadecimal or not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Chat text without what a reader cannot see yet changes how a line reads: controls, line and paragraph
// separators, zero-width spaces and byte order marks, bidirectional embeddings, overrides and isolates,
// and combining marks piled beyond a few on one letter. What emoji are built of stays.
std::string DropInvisibleControls(std::string_view text);

}  // namespace saltmere
