// The servers that a player can choose from, and the choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace saltmere {

class Preferences;

class ServerList {
 public:
  struct Entry {
    std::string name;
    std::string address;
  };

  static constexpr std::string_view LocalAddress = "localhost";
  // What a server is called where nobody has named it, as in a developer's build.
  static constexpr std::string_view UnnamedServer = "Test Sunucusu";

  // A developer is also offered the server on this machine.
  ServerList(Preferences& preferences, Entry server, bool development);

  const std::vector<Entry>& All() const { return all; }
  // The choice is kept by name, so it survives a change of the list; an unknown name means the first.
  int Selected() const;
  void Select(int index);
  const Entry& SelectedEntry() const { return all[Selected()]; }

  // -1 and "" for an address that is not listed.
  int IndexOf(std::string_view address) const;
  std::string NameOf(std::string_view address) const;

  // The server of the latest attempt, as the player knows it.
  std::string ConnectedName;

 private:
  int Find(std::string Entry::*field, std::string_view value) const;

  Preferences& preferences;
  std::vector<Entry> all;
};

}  // namespace saltmere
