// Makes a document that the editor sent fit to be put in force, and says what that changed.
#pragma once

#include <map>
#include <set>
#include <string>

#include "game/data/economy_document.h"

namespace saltmere {

class GameData;

// What a save changed in the document that it was sent, for its answer, and every limit that it applied,
// found or not. A path names a list or a field as the document's keys do: `eventNpcs[].name`.
struct EconomyMending {
  struct Limit {
    enum Kind { Value, Text, List };
    // What becomes of a value or a text outside: a value is brought to the nearer end or becomes 0, a
    // text is cut, or its record dropped, or it is emptied, or replaced by a new one.
    enum Otherwise { Nearest, Zero, Cut, Dropped, Emptied, Renewed };
    // Which values stand for the built-in one, whatever the limits.
    enum BuiltIn { None, ZeroOrLess, Negative };
    Kind kind = Value;
    // A value's two ends, both included; a text's or a list's, in UTF-16 units or in elements.
    double least = 0;
    double most = 0;
    Otherwise otherwise = Nearest;
    BuiltIn builtIn = None;
  };
  struct Cut {
    int sent = 0;
    int kept = 0;
  };

  std::map<std::string, Limit> limits;
  // Lists that held more than they may.
  std::map<std::string, Cut> shortened;
  // Fields of which at least one value was brought within its limits, or a text cut.
  std::set<std::string> limited;
  // By list: how many records were dropped for naming nothing or doing nothing, or for
  // giving way to a later one of the same key.
  std::map<std::string, int> dropped;
  // The keys of the loot tables that name no source, dropped with them.
  std::set<std::string> unknownTables;
};

// Never refuses: a value is brought within its limits, and a record that names nothing is dropped. The
// counters of coupons and admirals are always those of the document in force.
LootDB::Data ValidateEconomy(LootDB::Data sent, const GameData& inForce, EconomyMending* mending = nullptr);

}  // namespace saltmere
