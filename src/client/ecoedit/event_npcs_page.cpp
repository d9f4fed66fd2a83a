/*
 * Draws the page on which an admin adds, picks, edits, fires and removes timed events, all of it
 * drawn anew on every pass. The left column shows either the events or, while adding, the
 * candidates; the body shows the form of the chosen event. Edits go straight into
 * ecoEdit.eventNpcs, the working copy. The choice is kept as an id and not as a pointer, so it
 * outlives changes to that list. The server's status texts arrive by a separate call and are
 * looked up by the same id.
 */
#include "client/ecoedit/event_npcs_page.h"

#include "client/ecoedit/damage_page.h"
#include "client/ecoedit/event_form.h"
#include "client/ecoedit/page_widgets.h"
#include "client/ui/session.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/ecoedit/protocol.h"
#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using LootDB::EventNpc;

constexpr float ListWidth = 280;
// In a narrower area the content keeps this width and the body scrolls sideways.
constexpr float MinBodyWidth = 600;
constexpr int NewIdLength = 10;
constexpr ButtonLook CancelLook{{0.35f, 0.2f, 0.12f, 1}, {0.5f, 0.3f, 0.18f, 1}};
constexpr ButtonLook DamageLook{{0.45f, 0.18f, 0.12f, 1}, {0.62f, 0.26f, 0.18f, 1}};

constexpr const char* Introduction =
    "Burada herhangi bir NPC'yi (Siyah İnci, Kardan Adam, Gemi N, admiral gemileri...) etkinlik yapabilirsin:\n• Belirme saati ve sıklığı, hangi haritada ve kaç tane doğacağı\n• Denizde ne kadar kalacağı, doğunca duyuru\n• Görüş alanından bağımsız görünme ve mini haritadaki noktasının rengi / boyu\n\nÖdülleri Ganimet / Ödüller'deki NPC tablosundan gelir.";

// The order of the checks matters: a disabled event reads as closed whatever its mode, and the
// times are listed only when no other mode applies.
std::string EvSummary(const EventNpc& event) {
  if (!event.enabled) return "Kapalı";
  if (event.mode == EventNpc::ModeManual) return "Sadece elle";
  if (event.mode == EventNpc::ModeInterval) {
    // 45 gives "Her 45 dk", 120 gives "Her 2 sa" and 90 gives "Her 1 sa 30 dk".
    const auto [hours, minutes] = std::div(event.intervalMin, 60);
    if (hours < 1) return fmt::format("Her {} dk", minutes);
    return fmt::format("Her {} sa{}", hours, minutes > 0 ? fmt::format(" {} dk", minutes) : "");
  }
  // Times are minutes since midnight: 1205 becomes 20:05.
  std::vector<std::string> times;
  for (const int time : event.times) times.push_back(fmt::format("{:02}:{:02}", time / 60, time % 60));
  return times.empty() ? "Saat yok" : Join(times, ", ");
}

// An empty list of maps means all of them, just as a full one does, so ChosenMapNames is asked
// only about a partial choice.
std::string EvMapName(const EventNpc& event) {
  const bool everywhere = event.maps.empty() || Count(event.maps) == MapData::MapCount;
  return (event.spread == 1 ? "Hepsinde: " : "Birinde: ") +
         (everywhere ? "tüm haritalar" : ChosenMapNames(event));
}

// The height of a row whose summary fits on one line. DrawEvents adds whatever a wrapped summary
// needs beyond that.
constexpr float EventPitch = 46;
// Relative to the top of the row; the name takes the 20 units above it.
constexpr Rect EventSummaryPlace{20, 22, 232, 18};
constexpr int EventSummarySize = 11;

std::string EventSummaryLine(const EventNpc& event) { return EvSummary(event) + "  •  " + EvMapName(event); }

// A long list of times or maps wraps, and its row grows to hold it whole.
float EventSummaryHeight(const std::string& text) {
  // Measures with the size and width that DrawEvents draws with; if the two differed, text would
  // spill into the next row. The lower bound keeps a short summary from shrinking its row.
  return std::max(EventSummaryPlace.height,
                  Gui::TextHeight(text, UiFonts::Styled(LabelStyle.Size(EventSummarySize).Bold(false)),
                                  EventSummaryPlace.width));
}

}  // namespace

// The handler captures this, so the object must stay alive and in place for as long as the session
// can call it.
EventStatuses::EventStatuses(Session& session) : session(session) {
  session.net.OnCall(TargetEventNpcStatus,
                     [this](const std::vector<std::string>& ids, const std::vector<std::string>& texts) {
                       // Each message replaces the whole map, so an event the server no longer
                       // lists loses its text. The two lists run in parallel, and the shorter one
                       // bounds the loop.
                       ecoEvStatus.clear();
                       for (int i = 0; i < std::min(Count(ids), Count(texts)); ++i)
                         ecoEvStatus[ids[i]] = texts[i];
                     });
}

// Called while a page is drawn, so nothing is asked when neither page is shown.
void EventStatuses::KeepFresh() {
  if (asking.Due(Gui::Time())) session.Send(CmdAdminEventNpcStatus);
}

// Null means that the server has said nothing of this event. The pointer holds only until the next
// status message clears the map, so don't keep it between draws.
const std::string* EventStatuses::Of(const std::string& id) const {
  const auto found = ecoEvStatus.find(id);
  return found == ecoEvStatus.end() ? nullptr : &found->second;
}

// The pointers lead into the working copy itself. Adding or removing an event can invalidate them,
// so the list is gathered again for each use.
std::vector<EventNpc*> EventNpcsPage::Events() const {
  std::vector<EventNpc*> events;
  for (EventNpc& event : ecoEdit.eventNpcs) {
    if (event.IsMonster() == monsters) events.push_back(&event);
  }
  return events;
}

// The old scroll offset belongs to another event's form, and dropping the focus keeps a field from
// staying active across the change.
void EventNpcsPage::Select(const std::string& id) {
  ecoEvSel = id;
  ecoEvBodyScroll = {};
  Gui::ClearFocus();
}

void EventNpcsPage::DrawPage(const Rect& area) {
  const float top = AdminColumn(
      area,
      monsters
          ? "Etkinlik Canavarları  (istediğin canavarı zamanlı etkinlik olarak doğur; doğduğu yerde sabit durur)"
          : "Etkinlik NPC'leri  (istediğin NPC'yi ya da gemi tasarımını zamanlı etkinlik olarak doğur)");
  others.statuses.KeepFresh();
  const Rect content = EcoRest(area.Inset(12, 0), top);
  DrawLeftColumn({content.x, content.y, ListWidth, content.height});

  const Rect body{content.x + ListWidth + 16, content.y, content.width - ListWidth - 16, content.height};
  // Gathered after the left column is drawn, because a click there can add an event and move the
  // others in memory.
  const std::vector<EventNpc*> events = Events();
  if (events.empty()) {
    AdminNote(body.Position(), body.width, Introduction, 13, 0.7f);
    return;
  }
  // The id is empty at first and stale after a removal; the first event then takes over. This is
  // what lets the next line dereference the result.
  if (!editor.EcoEvent(ecoEvSel)) ecoEvSel = events.front()->id;
  DrawEventNpcBody(body, *editor.EcoEvent(ecoEvSel));
}

void EventNpcsPage::DrawLeftColumn(const Rect& area) {
  // The limit counts ships and monsters together, as both lie in one list. Cancelling stays
  // possible when it is reached.
  const bool enabled = ecoEvAdding || Count(ecoEdit.eventNpcs) < EcoLimit::MaxEvents;
  if (AdminButton({area.x, area.y, area.width, 30}, ecoEvAdding ? "Vazgeç" : "+ Etkinlik Ekle",
                  ecoEvAdding ? CancelLook : GreenLook, enabled)) {
    ecoEvAdding = !ecoEvAdding;
    // The events and the candidates share one scroll offset, so it must start over when they swap.
    ecoEvSearch.clear();
    ecoEvListScroll = {};
    Gui::ClearFocus();
  }
  if (!ecoEvAdding) return DrawEvents(EcoListBox(EcoRest(area, area.y + 36, 0)));
  ecoEvSearch = EcoSearchBox({area.x, area.y + 36, area.width, 28}, ecoEvSearch);
  DrawCandidates(EcoListBox(EcoRest(area, area.y + 70, 0)));
}

std::vector<EventNpcsPage::Candidate> EventNpcsPage::Candidates() const {
  std::vector<Candidate> found;
  for (int kind = 0; kind < (monsters ? MonsterDB::Count : NpcKindCount); ++kind) {
    const std::string name = monsters ? data.MonsterName(kind) : data.NpcName(kind);
    if (AdminMatches(name, ecoEvSearch)) found.push_back({name, kind});
  }
  if (monsters) return found;

  found.push_back({"— Gemi tasarımları —"});
  for (const int design : EventDesigns()) {
    const std::string& name = data.DesignName(design);
    // A design goes in under KindRackham, and its design number tells it from the plain kind,
    // whose design stays -1.
    if (AdminMatches(name, ecoEvSearch)) found.push_back({name + "  (gemi tasarımı)", KindRackham, design});
  }
  // If no design matched, the heading is the last entry and goes. The list can't be empty here,
  // since the heading was just added.
  if (found.back().kind < 0) found.pop_back();
  return found;
}

void EventNpcsPage::DrawCandidates(const Rect& area) {
  const std::vector<Candidate> candidates = Candidates();
  const EcoList list("eco_ev_pick", area, ecoEvListScroll, {Count(candidates), 30});
  for (int i = 0; i < Count(candidates); ++i) {
    const Candidate& candidate = candidates[i];
    if (candidate.kind < 0) {
      UiDraw::Label(list.Row(i, Transparent).r, candidate.label, 12, Gold, Anchor::MiddleCenter);
      continue;
    }
    const EcoLine row = list.Row(i, EcoChoiceStripe(i));
    if (!Gui::IsVisible(row.r)) continue;
    if (Gui::Hovered(row.r)) UiDraw::Rect(row.r, {0.3f, 0.22f, 0.1f, 1});
    row.Label(8, candidate.label, FitFont(candidate.label, 210, 13));
    UiDraw::Label(row.r.Inset(4, 0), "Ekle", 12, {0.5f, 1, 0.5f, 1}, Anchor::MiddleRight);
    if (Gui::Button(row.r)) Add(candidate);
  }
}

void EventNpcsPage::Add(const Candidate& candidate) {
  // Kinds count from 0 on both pages, so a monster can bear the same number as the snowman; gifts
  // therefore depends on the page as well.
  ecoEdit.eventNpcs.push_back({
      .id = NewGuid().substr(0, NewIdLength),
      .kind = candidate.kind,
      .times = {FirstEventTime},
      .target = monsters ? EventNpc::TargetMonster : EventNpc::TargetShip,
      .design = candidate.design,
      .gifts = !monsters && candidate.kind == KindSnowman,
  });
  editor.ecoDirty = true;
  ecoEvAdding = false;
  Select(ecoEdit.eventNpcs.back().id);
}

void EventNpcsPage::DrawEvents(const Rect& area) {
  const std::vector<EventNpc*> events = Events();
  // The list needs every row's height before it draws the first. A summary 54 high gives a pitch
  // of 46 + 54 - 18 = 82.
  std::vector<std::string> summaries;
  std::vector<float> pitches;
  for (const EventNpc* event : events) {
    summaries.push_back(EventSummaryLine(*event));
    pitches.push_back(EventPitch + EventSummaryHeight(summaries.back()) - EventSummaryPlace.height);
  }
  const EcoList list("eco_ev_list", area, ecoEvListScroll, {Count(events), EventPitch, 0, pitches});
  list.NoteIfEmpty("Henüz etkinlik yok. \"+ Etkinlik Ekle\" ile seç.", 12);
  for (int i = 0; i < Count(events); ++i) {
    const EventNpc& event = *events[i];
    const Rect r = list.Row(i, event.id == ecoEvSel ? EcoChosenRowColor : EcoChoiceStripe(i)).r;
    if (!Gui::IsVisible(r)) continue;
    UiDraw::Rect({6, r.y + 8, 8, 8}, event.enabled ? Color{0.35f, 1, 0.4f, 1} : Color{1, 0.35f, 0.3f, 1});
    AdminLabel({20, r.y + 2, 232, 20}, editor.EvName(event));
    UiDraw::LabelWrap(EventSummaryPlace.Moved(0, r.y), summaries[i], EventSummarySize, White.WithAlpha(0.6f),
                      Anchor::MiddleLeft, false);
    if (Gui::Button(r)) Select(event.id);
  }
}

void EventNpcsPage::DrawEventNpcBody(const Rect& area, EventNpc& event) {
  const float width = std::max(area.width - 20, MinBodyWidth);
  // The height is known only once the form is drawn, so the view uses that of the previous draw.
  const ScrollList view("eco_ev_body", area, ecoEvBodyScroll, {width, bodyHeight});
  const EcoLine top{{0, 0, width, 30}};
  DrawActions(top, event);
  // Return at once: the event reference is dead after Remove.
  if (editor.RemoveButton(top.Cell(width - 124, 124), "Sil", RedLook)) return Remove(event.id);
  bodyHeight = DrawEventForm(editor, event, top.Below(102));
}

void EventNpcsPage::DrawActions(const EcoLine& top, EventNpc& event) {
  // At the least width of 600 the name gets 180, then come the toggle at 190 to 310, the fire
  // button at 318 to 468 and the delete button at 476 to 600.
  const float width = top.r.width;
  const std::string name = editor.EvName(event);
  top.Label(0, name, FitFont(name, width - 420, 18), Gold);
  if (editor.EditButton(top.Cell(width - 410, 120), event.enabled ? "Açık" : "Kapalı",
                        event.enabled ? GreenLook : RedLook))
    event.enabled = !event.enabled;
  // Only the id is sent, not the fields, so the button waits until the event is in the saved data
  // and no edits are pending.
  if (AdminButton(top.Cell(width - 282, 150), "Şimdi Doğur", BlueLook,
                  !editor.ecoDirty && LootDB::FindEvent(data, event.id)))
    editor.session.Send(CmdAdminEventNpcFire, event.id);
  UiDraw::LabelWrap(top.Below(34).r, StatusText(event.id), 12, {0.6f, 0.9f, 1, 1}, Anchor::UpperLeft, false);

  const EcoLine links = top.Below(66);
  if (AdminButton(links.Field(0, 170, 28), "Hasar Ayarları", DamageLook)) others.damage.Open(event);
  if (AdminButton(links.Field(178, 150, 28), "Ödüller", EcoRewardsLook))
    others.tables.Open(LootKey::Event(event.id));
  if (event.gifts && AdminButton(links.Field(336, 190, 28), "Paket Ödülleri", EcoRewardsLook))
    others.tables.Open(LootKey::EventGift(event.id));
}

std::string EventNpcsPage::StatusText(const std::string& id) const {
  const bool saved = LootDB::FindEvent(data, id) != nullptr;
  const std::string* known = others.statuses.Of(id);
  std::string text = known ? *known : saved ? "Durum alınıyor..." : "Henüz kaydedilmedi (Kaydet'e bas)";
  if (saved && editor.ecoDirty) text += "   (kaydedilmemiş değişiklik var: Şimdi Doğur için önce Kaydet)";
  return text;
}

// Takes the id by value, because the caller passes the one inside the event being erased. The gift
// table is dropped even if gifts is off, so that no table is left without its event.
void EventNpcsPage::Remove(std::string id) {
  others.tables.Remove(LootKey::Event(id));
  others.tables.Remove(LootKey::EventGift(id));
  EraseWith(ecoEdit.eventNpcs, &EventNpc::id, id);
}

}  // namespace saltmere
