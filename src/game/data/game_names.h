// The names that an administrator gives to the game's things. GameData applies them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace saltmere {

namespace LootDB {
struct NameOv;
}

class GameNames {
 public:
  enum Category { Stock, Cannon, Sail, Design, Crew, Npc, Monster };
  // The editor's title for each.
  static constexpr std::array Categories{"Eşyalar",    "Toplar",  "Yelkenler", "Gemi Tasarımları",
                                         "Mürettebat", "NPC'ler", "Canavarlar"};
  static constexpr int MaxLen = 40;

  // A row of the editor: the key, and the built-in name that is shown beside it.
  struct Entry {
    std::string key;
    std::string def;
  };

  static std::vector<Entry> Entries(int category);
  // The built-in name of a key such as "cannon:3"; nothing for a key that names nothing.
  static std::optional<std::string> Default(std::string_view key);
  // The overrides that rename something, cleaned and each key once.
  static std::vector<LootDB::NameOv> Sanitize(std::span<const LootDB::NameOv> overrides);

  explicit GameNames(std::span<const LootDB::NameOv> overrides);

  // The name in force; an index that does not exist reads as the first.
  const std::string& Name(Category category, int index) const;
  bool IsOverridden(Category category, int index) const;

  // For the built-in names of NPC kinds and species, alone or as whole words in a text.
  std::string Disp(std::string_view name) const;
  std::string ReplaceIn(std::string_view text) const;

 private:
  struct Slot {
    std::string name;
    bool overridden = false;
  };
  struct Replacement {
    std::u32string builtIn;
    std::u32string shown;
  };

  std::array<std::vector<Slot>, Categories.size()> slots;
  std::map<std::string, std::string, std::less<>> display;
  // The longest first, as one name may hold another.
  std::vector<Replacement> replacements;
};

}  // namespace saltmere
