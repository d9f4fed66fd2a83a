// The fields of one timed event: what appears, when, where and how.
#pragma once

#include "client/ecoedit/economy_editor.h"

namespace saltmere {

struct EcoLine;

// 20:00, which a list of times starts with.
inline constexpr int FirstEventTime = 20 * 60;

// The ship designs that an event can wear.
std::vector<int> EventDesigns();
std::string ChosenMapNames(const LootDB::EventNpc& event);

// From that line down; gives the y at which it ends.
float DrawEventForm(EconomyEditor& editor, LootDB::EventNpc& event, const EcoLine& first);

}  // namespace saltmere
