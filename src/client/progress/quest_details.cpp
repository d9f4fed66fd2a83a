/*
 * Draws one quest as a column running from the title down to the story, with a row of buttons held
 * at the bottom of the pane. A page object is built for each call and dropped after it. Its cursor
 * moves down as each part takes its lines, so the order of the calls is the layout. The ship's
 * entry for the quest decides which buttons appear. A click here sends a command and changes
 * nothing locally.
 */
#include "client/progress/quest_details.h"

#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/progress/protocol.h"
#include "game/progress/quest_status.h"

namespace saltmere {
namespace {

using namespace Sheet;
using QuestDB::Quest;

constexpr float Margin = 16;
constexpr float LineHeight = 22;
constexpr float ButtonHeight = 40;
constexpr float ButtonRoom = ButtonHeight + 12;
constexpr Color RankBlue{0.55f, 0.8f, 1, 1};

// Matches the end of the reward's text, so the icon depends on the wording that RewardLines gives.
// Null when the text ends in none of the three currency names.
const Texture* RewardIcon(std::string_view reward) {
  for (const Currency currency : {Currency::Gold, Currency::Coral, Currency::Gem}) {
    if (reward.ends_with(CurrencyName(currency))) return UiIcon(CurrencyIcon(currency));
  }
  return nullptr;
}

class QuestPage {
 public:
  QuestPage(const Rect& pane, Session& session, const Quest& quest)
      : pane(pane), session(session), ship(session.ship), quest(quest), index(FindQuest(ship, quest.id)) {}

  void Draw() {
    DrawPanel(pane);
    // NextLine keeps 16 off both sides; the negative inset gives them back, so the title spans the
    // whole pane.
    DrawFancyTitle(NextLine(26, 10).Inset(-Margin, 0), quest.title, 17);
    DrawObjective();
    DrawRewards();
    DrawRequirements();
    DrawStory();

    const Rect buttons = Line(pane, pane.height - ButtonRoom, ButtonHeight, Margin);
    if (entry.state == QuestClaimed) {
      GreenButton(Middle(buttons, 0, 240, ButtonHeight), "Tamamlandı ✓", false);
    } else if (entry.state == QuestActive) {
      DrawClaimButtons(buttons);
    } else {
      DrawAcceptButton(Middle(buttons, 0, 240, ButtonHeight));
    }
  }

 private:
  Rect NextLine(float height, float spaceAfter = 0) {
    const Rect line = Line(pane, down, height, Margin);
    down += height + spaceAfter;
    return line;
  }

  bool Finished() const { return entry.progress >= quest.GoalCount(); }

  void DrawObjective() {
    UiDraw::Label(NextLine(LineHeight), "Hedefler", 14, Heading, Anchor::MiddleLeft);
    FittedLabel(NextLine(LineHeight, 2), "- " + ObjectiveLine(ship.data, quest, entry), 13, Parchment,
                Anchor::MiddleLeft, Regular);
    if (entry.state == QuestActive) {
      DrawProgress(NextLine(10, 2), static_cast<float>(entry.progress) / quest.GoalCount(),
                   Finished() ? GreenBtnHi : Gold);
    }
    down += 8;
  }

  void DrawRewards() {
    UiDraw::Label(NextLine(LineHeight), "Ödül", 14, Heading, Anchor::MiddleLeft);
    for (const std::string& reward : RewardLines(ship.data, quest)) {
      const Rect line = NextLine(LineHeight);
      DrawIcon({line.x, line.y, LineHeight, LineHeight}, RewardIcon(reward), 1);
      const bool advances = reward.starts_with("Korsanlık") || reward.ends_with("TP");
      UiDraw::Label(line.Moved(28, 0), reward, 13, advances ? RankBlue : Heading, Anchor::MiddleLeft);
    }
    down += 6;
  }

  void DrawRequirements() {
    if (quest.IsExam()) {
      FittedLabel(NextLine(LineHeight),
                  fmt::format("Gereken tecrübe: {} TP (sende {})", N0(quest.minXp), N0(ship.xp)), 12,
                  ship.xp < quest.minXp ? Bad : Good, Anchor::MiddleLeft);
    }
    // An index below zero means the ship has no entry for the quest. One already taken shows no
    // lock, whatever QuestLockReason says.
    if (const Refusal reason = QuestLockReason(ship, quest); reason && index < 0) {
      FittedLabel(NextLine(LineHeight), "🔒 " + *reason, 12, Warning, Anchor::MiddleLeft);
    }
  }

  void DrawStory() {
    down += 4;
    UiDraw::Rect(NextLine(1, 8), Hairline);
    constexpr TextStyle Story = LabelStyle.Size(13).Italic().Clip().Colored(Parchment.WithAlpha(0.85f));
    // The story takes what is left above the buttons. In a pane 500 high with the cursor at 200 it
    // gets 500 - 200 - 52 - 4 = 244 and ends at 444, 4 above the button row at 448.
    Gui::Label(NextLine(pane.height - down - ButtonRoom - 4), quest.story, UiFonts::Styled(Story));
  }

  void DrawClaimButtons(const Rect& row) {
    const auto [claim, abandon] = Halves(row, Gap);
    if (GreenButton(claim, "Ödülü al", Finished())) session.Send(CmdClaimQuest, quest.id);
    if (RedButton(abandon, "Görevi iptal et")) session.Send(CmdAbandonQuest, quest.id);
  }

  // Later labels overwrite earlier ones, so a locked quest reads as locked even when there is no
  // room for another either.
  void DrawAcceptButton(const Rect& r) {
    const bool locked = QuestLockReason(ship, quest).has_value();
    const bool hasRoom = ActiveQuestCount(ship) < MaxActiveQuests(ship);
    std::string label = quest.IsExam() ? "Sınava gir" : "Görevi kabul et";
    if (!hasRoom) label = fmt::format("En fazla {} aktif görev", MaxActiveQuests(ship));
    if (locked) label = "Kilitli";
    if (GreenButton(r, label, !locked && hasRoom)) session.Send(CmdAcceptQuest, quest.id);
  }

  Rect pane;
  Session& session;
  const ShipCombat& ship;
  const Quest& quest;
  // Must stay below ship and quest and above entry: members are initialised in the order they are
  // declared, and each of these reads the ones before it.
  int index;
  // Empty for a quest that is not taken.
  QuestProgress entry = ship.quests[index];
  float down = 12;
};

}  // namespace

void DrawQuestDetails(const Rect& pane, Session& session, const Quest& quest) {
  QuestPage(pane, session, quest).Draw();
}

}  // namespace saltmere
