// The small movable panel that keeps the active quests in view. Its place and switches are preferences.
#pragma once

#include <span>

#include "platform/gui/gui.h"

namespace saltmere {

struct ActiveQuest;
class Session;
// clang-format off
namespace QuestDB { struct Quest; }
// clang-format on

const Texture* QuestIcon(const QuestDB::Quest& quest);

class QuestTracker {
 public:
  explicit QuestTracker(Session& session);

  bool IsOpen() const { return trackerOpen; }
  void ToggleTracker();
  void DrawQuestTracker();

 private:
  void SaveTracker() const;
  Rect Place(float height);
  void Drag(const Rect& handle);
  void DrawHeader(const Rect& header);
  void DrawBody(const Rect& body, std::span<const ActiveQuest> quests, float contentHeight);

  Session& session;
  bool trackerOpen;
  bool trackerLocked;
  // A negative x stands for the default place.
  Vec2 trackerPos;
  Gui::Grab trackerDrag;
  Vec2 trackerGrab{};
  Vec2 trackerScroll{};
};

}  // namespace saltmere
