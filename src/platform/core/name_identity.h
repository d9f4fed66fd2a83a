// The one identity of a name, for players, fleets and tags alike.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace saltmere {

// Canonically composed, so that a letter typed as its base and marks is the letter: what a name is
// checked and stored as.
std::string ComposeName(std::string_view name);
// Names that a reader takes for one another have one key: composed, folded as FoldIdentity folds (case,
// the four Turkish i's, compatibility forms, invisible characters), then brought to the confusable
// skeleton of Unicode's security mechanisms and folded once more, so that a Cyrillic а is a Latin a and
// a zero an o. Spacing is no part of a name: a space left out or replaced by an invisible character
// still reads as the same name. Only for comparing; what is shown keeps its own letters.
std::string IdentityKey(std::string_view name);
// The skeletons of the name as written, in capitals and in small letters, each once. Folding first hides
// the look-alikes that case makes: a capital I is an l or a 1 to the eye but folds to an i ("AIi" beside
// "Ali"), and the capitals of Cyrillic М, Т and К read as Latin letters where their small forms read as
// nothing Latin, so "ЅАМІ" folds apart from "Sami" yet reads as "SAMI", which the game takes for Sami.
// Two names read as one when they share a key; lookups by name go by IdentityKey alone.
std::vector<std::string> SightKeys(std::string_view name);

// How many held names read as each key: what a new name may not read as.
class SightIndex {
 public:
  void Add(std::string_view name);
  void Remove(std::string_view name);
  // Whether the name reads as a held one other than `own`, so that a name being changed is not in its own
  // way.
  bool ReadsAsHeld(std::string_view name, std::string_view own = {}) const;

 private:
  std::unordered_map<std::string, int> holders;
};

// Letters and digits of more scripts than Unicode's highly restrictive profile lets one name hold (Latin
// with Cyrillic, say, or Latin with Arabic digits), or digits of more than one system. One other script
// alone is a name like any. True for every name when the checker could not be set up.
bool MixesScripts(std::string_view name);

// Why a name may not be taken as new, of a name composed.
enum class NameFault {
  None,
  // Something that Unicode does not recommend for identifiers, beyond the digits, the space, '-' and '_':
  // what shows nothing (the default-ignorable code points, the Hangul fillers among them), width and font
  // forms, symbols. Also every character when the set could not be made.
  Character,
  // Nothing to read it by but digits and signs.
  NoLetter,
  MixedScripts,
};
// Player names and tags hold no signs beyond '-' and '_'; a fleet's name may hold those of the keyboard,
// "Kara Bayrak!" or "Deniz (Kurtları)", which read as themselves in every script.
enum class NameSigns { Plain, Keyboard };
NameFault FaultOf(std::string_view name, NameSigns signs = NameSigns::Plain);

// How one kind of name is refused, fault by fault.
struct NameFaultTexts {
  const char* character;
  const char* noLetter;
  const char* mixedScripts;
};
// Null for NameFault::None.
const char* FaultText(NameFault fault, const NameFaultTexts& texts);

}  // namespace saltmere
