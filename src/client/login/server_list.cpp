#include "client/login/server_list.h"

#include <algorithm>

#include "platform/core/numbers.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr std::string_view PrefSel = "Saltmere.SunucuSecim";

}  // namespace

ServerList::ServerList(Preferences& preferences, Entry server, bool development)
    : preferences(preferences), all{std::move(server)} {
  if (all[0].name.empty()) all[0].name = UnnamedServer;
  if (development) all.push_back({"Yerel Sunucu (editör)", std::string(LocalAddress)});
}

int ServerList::Selected() const { return std::max(0, Find(&Entry::name, preferences.GetString(PrefSel))); }

void ServerList::Select(int index) {
  preferences.SetString(PrefSel, all[Clamp(index, 0, Count(all) - 1)].name);
  preferences.Flush();
}

int ServerList::IndexOf(std::string_view address) const { return Find(&Entry::address, Trim(address)); }

std::string ServerList::NameOf(std::string_view address) const {
  const int index = IndexOf(address);
  return index < 0 ? "" : all[index].name;
}

int ServerList::Find(std::string Entry::*field, std::string_view value) const {
  for (int i = 0; i < Count(all); ++i) {
    if (all[i].*field == value) return i;
  }
  return -1;
}

}  // namespace saltmere
