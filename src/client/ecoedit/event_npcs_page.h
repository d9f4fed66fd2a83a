// The page of the timed events. There is one for the ships and one for the monsters.
#pragma once

#include "client/ecoedit/reward_tables.h"
#include "platform/core/clock.h"

namespace saltmere {

class DamagePage;
struct EcoLine;

// What the server says of each saved event. Both pages share it.
class EventStatuses {
 public:
  explicit EventStatuses(Session& session);

  // Asks again every few seconds.
  void KeepFresh();
  const std::string* Of(const std::string& id) const;

 private:
  Session& session;
  Interval asking{3};
  std::map<std::string, std::string> ecoEvStatus;
};

class EventNpcsPage final : public EconomyPage {
 public:
  struct Neighbours {
    RewardTables& tables;
    DamagePage& damage;
    EventStatuses& statuses;
  };
  EventNpcsPage(EconomyEditor& editor, AdminMode mode, Neighbours neighbours)
      : EconomyPage(editor, mode), others(neighbours), monsters(mode == AdminMode::EventMonsters) {}

 private:
  // One without a kind is a heading.
  struct Candidate {
    std::string label;
    int kind = -1;
    int design = -1;
  };

  void DrawPage(const Rect& area) override;
  void DrawLeftColumn(const Rect& area);
  std::vector<Candidate> Candidates() const;
  void DrawCandidates(const Rect& area);
  void Add(const Candidate& candidate);
  std::vector<LootDB::EventNpc*> Events() const;
  void DrawEvents(const Rect& area);
  void Select(const std::string& id);
  void DrawEventNpcBody(const Rect& area, LootDB::EventNpc& event);
  void DrawActions(const EcoLine& top, LootDB::EventNpc& event);
  std::string StatusText(const std::string& id) const;
  void Remove(std::string id);

  Neighbours others;
  bool monsters;
  std::string ecoEvSel;
  bool ecoEvAdding = false;
  std::string ecoEvSearch;
  Vec2 ecoEvListScroll;
  Vec2 ecoEvBodyScroll;
  // As it was last drawn.
  float bodyHeight = 0;
};

}  // namespace saltmere
