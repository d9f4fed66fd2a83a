// The one identity of a name, for players, fleets and tags alike.
#pragma once

#include <string>
#include <string_view>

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
// The skeleton of the name in its own case. Folding first hides the one look-alike that case makes: a
// capital I is an l or a 1 to the eye, but folds to an i. So a name is also taken when this key is another's
// ("AIi" beside "Ali", "W1N" beside "WIN"); lookups by name go by IdentityKey alone.
std::string SightKey(std::string_view name);
// Letters and digits of more scripts than Unicode's highly restrictive profile lets one name hold (Latin
// with Cyrillic, say, or Latin with Arabic digits), or digits of more than one system. One other script
// alone is a name like any. True for every name when the checker could not be set up.
bool MixesScripts(std::string_view name);

}  // namespace saltmere
