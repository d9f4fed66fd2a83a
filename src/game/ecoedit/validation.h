// Makes a document that the editor sent fit to be put in force, and says what that changed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/economy_document.h"

namespace saltmere {

class GameData;

// What a save changed in the document that it was sent, for its answer, and every limit that it applied,
// found or not. A path names a list or a field as the document's keys do: `eventNpcs[].name`.
struct EconomyMending {
  struct Limit {
    // A rule is one that no span says, given in words.
    enum Kind { Value, Text, List, Rule };
    // What becomes of a value or a text outside: a value is brought to the nearer end or becomes 0, a
    // text is cut, or its record (for an element of a list, the element) dropped, or it is emptied, or
    // replaced by a new one.
    enum Otherwise { Nearest, Zero, Cut, Dropped, Emptied, Renewed };
    // Which values stand for the built-in one, whatever the limits.
    enum BuiltIn { None, ZeroOrLess, Negative };
    Kind kind = Value;
    // A value's two ends, both included; a text's or a list's, in UTF-16 units or in elements.
    double least = 0;
    double most = 0;
    Otherwise otherwise = Nearest;
    BuiltIn builtIn = None;
    // What such a value is written as: the one form of "keep the built-in value".
    double written = 0;
    std::string rule;
  };
  struct Cut {
    int sent = 0;
    int kept = 0;
  };
  // A market override that is kept but that the market does not read, by its place in `market`: one of a
  // product that is not built in, or one of a product that an earlier override has.
  struct Unread {
    int at = 0;
    int id = 0;
    bool repeated = false;
  };

  std::map<std::string, Limit> limits;
  // Lists that held more than they may, and were cut with records left. A list inside a record is
  // named by that record: a table by its key, `tables[chest].entries`, another by its place in its
  // list as sent, from 0, `eventNpcs[3].times`.
  std::map<std::string, Cut> shortened;
  // Fields of which at least one value of a record kept was brought within its limits, or a text cut.
  std::set<std::string> limited;
  // By list, named as in `shortened`: how many records or elements were dropped for naming nothing or
  // doing nothing, or for repeating the key of another that is kept.
  std::map<std::string, int> dropped;
  // The keys of the loot tables that name no source, dropped with them.
  std::set<std::string> unknownTables;
  // In the order of `market`.
  std::vector<Unread> unreadOffers;
};

// Never refuses: a value is brought within its limits, and a record that names nothing is dropped. The
// counters of coupons and admirals are always those of the document in force.
LootDB::Data ValidateEconomy(LootDB::Data sent, const GameData& inForce, EconomyMending* mending = nullptr);

}  // namespace saltmere
