#include "platform/core/name_identity.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>
#include <unicode/uspoof.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

struct CloseChecker {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// Made once, for it reads its tables when made; once set up it only reads, from any thread.
const USpoofChecker* Checker() {
  static const std::unique_ptr<USpoofChecker, CloseChecker> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USpoofChecker, CloseChecker> made(uspoof_open(&status));
    uspoof_setChecks(made.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS, &status);
    uspoof_setRestrictionLevel(made.get(), USPOOF_HIGHLY_RESTRICTIVE);
    if (U_FAILURE(status)) {
      Log::Error("Saltmere: ad denetcisi kurulamadi: {}", u_errorName(status));
      made.reset();
    }
    return made;
  }();
  return checker.get();
}

struct CloseSet {
  void operator()(USet* set) const { uset_close(set); }
};

using CharacterSet = std::unique_ptr<USet, CloseSet>;

// What Unicode recommends for identifiers, and the digits, the space, '-' and '_' that names have always
// allowed, with the signs of the keyboard where they are asked for; never what shows nothing, whichever
// version of the tables the library brings.
CharacterSet MakeNameCharacters(NameSigns signs) {
  UErrorCode status = U_ZERO_ERROR;
  const USet* recommended = uspoof_getRecommendedSet(&status);
  CharacterSet made(U_SUCCESS(status) ? uset_cloneAsThawed(recommended) : nullptr);
  const CharacterSet ignorable(uset_openEmpty());
  uset_applyIntPropertyValue(ignorable.get(), UCHAR_DEFAULT_IGNORABLE_CODE_POINT, 1, &status);
  if (!made || U_FAILURE(status)) {
    Log::Error("Saltmere: ad karakterleri kurulamadi: {}", u_errorName(status));
    return nullptr;
  }
  uset_addRange(made.get(), '0', '9');
  for (const UChar32 sign : {' ', '-', '_'}) uset_add(made.get(), sign);
  if (signs == NameSigns::Keyboard) {
    for (UChar32 sign = '!'; sign <= '~'; ++sign) uset_add(made.get(), sign);
  }
  uset_removeAll(made.get(), ignorable.get());
  uset_freeze(made.get());
  return made;
}

// Made once and frozen, so that any thread may read it.
const USet* NameCharacters(NameSigns signs) {
  static const CharacterSet plain = MakeNameCharacters(NameSigns::Plain);
  static const CharacterSet keyboard = MakeNameCharacters(NameSigns::Keyboard);
  return (signs == NameSigns::Keyboard ? keyboard : plain).get();
}

std::string MapName(std::string_view name, utf8proc_option_t form) {
  const std::string valid = IsValidUtf8(name) ? std::string(name) : EncodeUtf8(DecodeUtf8(name));
  utf8proc_uint8_t* mapped = nullptr;
  const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                                   static_cast<utf8proc_ssize_t>(valid.size()), &mapped,
                                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | form));
  std::string result = length < 0 ? valid : std::string(reinterpret_cast<const char*>(mapped), length);
  std::free(mapped);
  return result;
}

// A mark twice over one letter shows as once, so two names would look alike and differ in their keys. The
// first may hide in a composed letter: ğ and a breve are a g and two.
bool RepeatsAMark(std::string_view name) {
  const std::u32string characters = DecodeUtf8(MapName(name, UTF8PROC_DECOMPOSE));
  const auto twice = std::ranges::adjacent_find(characters, [](char32_t a, char32_t b) {
    return a == b && u_charType(static_cast<UChar32>(a)) == U_NON_SPACING_MARK;
  });
  return twice != characters.end();
}

// A modifier letter reads as a sign ("ʻʻʻ"), not as a letter to know a name by.
bool ShowsALetter(char32_t character) {
  switch (u_charType(static_cast<UChar32>(character))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_OTHER_LETTER: return true;
    default: return false;
  }
}

int32_t Length(std::string_view text) { return static_cast<int32_t>(text.size()); }

std::string Skeleton(const std::string& text) {
  const USpoofChecker* checker = Checker();
  if (!checker) return text;
  std::string skeleton(text.size() * 2 + 16, '\0');
  for (int tries = 0; tries < 2; ++tries) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeletonUTF8(checker, 0, text.data(), Length(text), skeleton.data(),
                                                  Length(skeleton), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      skeleton.resize(static_cast<size_t>(length));
      continue;
    }
    if (U_FAILURE(status)) return text;
    skeleton.resize(static_cast<size_t>(length));
    return skeleton;
  }
  return text;
}

}  // namespace

std::string ComposeName(std::string_view name) { return MapName(name, UTF8PROC_COMPOSE); }

// The skeleton is taken of folded text, so every Turkish and width form of a letter meets before the
// confusables are looked up; folding it again makes one of what the skeleton leaves apart by case alone.
std::string IdentityKey(std::string_view name) {
  std::string key = FoldIdentity(Skeleton(FoldIdentity(name)));
  std::erase(key, ' ');
  return key;
}

std::vector<std::string> SightKeys(std::string_view name) {
  const std::string written = ComposeName(name);
  // The locale-free casing keeps a dotless ı small and a dotted İ a capital, yet a Turkish eye reads "KIT"
  // in capitals for "Kıt": without this, "КІТ" or "KlT" would pass beside it.
  const std::string capitals = ToUpper(Replace(written, "ı", "I"));
  const std::string small = ToLower(Replace(written, "İ", "i"));
  std::vector<std::string> keys;
  for (const std::string& form : {written, capitals, small}) {
    std::string key = Skeleton(form);
    std::erase(key, ' ');
    if (std::ranges::find(keys, key) == keys.end()) keys.push_back(std::move(key));
  }
  return keys;
}

void SightIndex::Add(std::string_view name) {
  for (std::string& key : SightKeys(name)) ++holders[std::move(key)];
}

void SightIndex::Remove(std::string_view name) {
  for (const std::string& key : SightKeys(name)) {
    const auto entry = holders.find(key);
    if (entry != holders.end() && --entry->second == 0) holders.erase(entry);
  }
}

bool SightIndex::ReadsAsHeld(std::string_view name, std::string_view own) const {
  const std::vector<std::string> owned = own.empty() ? std::vector<std::string>() : SightKeys(own);
  return std::ranges::any_of(SightKeys(name), [&](const std::string& key) {
    const auto entry = holders.find(key);
    return entry != holders.end() && entry->second > std::ranges::count(owned, key);
  });
}

bool MixesScripts(std::string_view name) {
  const USpoofChecker* checker = Checker();
  // Without the checker no new name can be told safe; signing in does not ask.
  if (!checker) return true;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_checkUTF8(checker, name.data(), Length(name), nullptr, &status);
  return U_FAILURE(status) || failed != 0;
}

NameFault FaultOf(std::string_view name, NameSigns signs) {
  const USet* allowed = NameCharacters(signs);
  if (!allowed || uset_spanUTF8(allowed, name.data(), Length(name), USET_SPAN_CONTAINED) != Length(name) ||
      RepeatsAMark(name))
    return NameFault::Character;
  if (!std::ranges::any_of(DecodeUtf8(name), ShowsALetter)) return NameFault::NoLetter;
  return MixesScripts(name) ? NameFault::MixedScripts : NameFault::None;
}

const char* FaultText(NameFault fault, const NameFaultTexts& texts) {
  switch (fault) {
    case NameFault::None: return nullptr;
    case NameFault::Character: return texts.character;
    case NameFault::NoLetter: return texts.noLetter;
    case NameFault::MixedScripts: return texts.mixedScripts;
  }
  return nullptr;
}

}  // namespace saltmere
