// Lists the players who behave like programs, for the administrators to review. It punishes nobody.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/store_file.h"

namespace saltmere {

class BotWatch {
 public:
  static constexpr int CodeRegular = 1;
  static constexpr int CodeMarathon = 2;
  static constexpr int CodeFlood = 3;

  // One for each player and code; the name and the reason are those of the latest flag.
  struct Suspect {
    int id = 0;
    std::string name;
    int code = 0;
    std::string reason;
    int count = 0;
    Ticks first = 0;
    Ticks last = 0;

    RECORD_FIELDS(id, name, code, reason, count, first, last);
  };

  // The file, and what the staff are sent of it.
  struct SuspectList {
    std::vector<Suspect> list;

    RECORD_FIELDS(list);
  };

  BotWatch(SaveFolder& saves, const FrameClock& clock);

  // For each accepted move order given by hand. Those who have the admin panel are not watched.
  void OnManualMove(int id, std::string_view name, bool hasAdminPanel);
  void Flag(int id, std::string_view name, int code, std::string reason);
  void Clear(int id);
  void ClearAll();
  // For an account with a new id, and a deleted one. Both save at once.
  void Rekey(int oldId, int newId);
  void Forget(int id);

  void Tick() { file.Tick(clock.Time()); }
  void SaveNow() { file.SaveIfDirty(); }

  const std::vector<Suspect>& All() const { return file->list; }
  // Grows with every change of the list.
  int Version() const { return version; }
  std::string ListJson() const;
  // Empty for a text that is no list.
  static std::vector<Suspect> FromJson(std::string_view text);

 private:
  struct PState {
    std::vector<float> gaps;
    double lastMove = -1;
    double streakStart = 0;
    double lastMarathonFlag = -1e9;
  };

  void TestRegularity(int id, std::string_view name, const std::vector<float>& gaps);
  void TestMarathon(int id, std::string_view name, PState& state);
  void Changed();

  const FrameClock& clock;
  StoreFile<SuspectList> file;
  std::unordered_map<int, PState> states;
  int version = 0;
};

}  // namespace saltmere
