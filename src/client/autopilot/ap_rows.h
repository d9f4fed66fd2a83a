// The rows of the autopilot window's form. Each edits what it is given, draws at `y` and moves it down.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace saltmere {

class ApDropdown;
class GameData;

struct ApRows {
  // An ordered list of targets, with a kill limit for each.
  struct TargetList {
    std::string key;
    const char* addLabel;
    std::vector<std::string> options;
    std::vector<std::string>& list;
    std::vector<int>& counts;
    std::string emptyText;
    std::function<std::string(const std::string&)> display;
  };

  // These two return whether it is on. A section without a switch always is.
  bool ApSection(std::string_view title, bool* on);
  bool ApTargetRow(std::string_view name, bool& on, int& priority);

  void PriorityRow(int& priority);
  void ApAutoBuyRow(std::string_view label, bool& on, int& packs, std::string_view id, int unitsPerPack);
  // The two drop-downs are known as `key` with 1 and 2. The second choice may be none.
  void ApAmmoRow(const std::string& label, std::span<const int> options, int& first, int& second,
                 const std::string& key);
  void ApTargetList(const TargetList& targets);
  void ApEventChecks(const std::vector<std::string>& keys, std::vector<std::string>& eventOff);
  void ApSubSep();
  void Note(std::string_view text, int size = 13);

  const GameData& data;
  ApDropdown& dropdown;
  // The content's width.
  float cw;
  float y = 0;
};

}  // namespace saltmere
