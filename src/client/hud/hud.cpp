/*
 * Runs the whole interface from two entries: Update handles keys and countdowns, and GuiPass
 * handles and draws everything for each GUI event. The pass goes from the lowest layer to the
 * highest, so a lower layer would see the pointer first; each one therefore opens an event mask
 * where something above it lies. Scale group and font are global settings that stay until the next
 * change, which is why they are set again between pieces. The toasts have a handler of their own.
 */
#include "client/hud/hud.h"

#include "client/admin/admin_panel.h"
#include "client/autopilot/autopilot_window.h"
#include "client/hud/buff_row.h"
#include "client/hud/modal_boxes.h"
#include "client/hud/overhead_bars.h"
#include "client/hud/sea_signs.h"
#include "client/hud/ship_keys.h"
#include "client/hud/target_box.h"
#include "client/hud/toasts.h"
#include "client/progress/progress_windows.h"
#include "client/sea/sea_views.h"
#include "client/social/copy_menu.h"
#include "client/social/social_windows.h"
#include "client/trade/trade_windows.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "game/data/economy_document.h"

namespace saltmere {
namespace {

// Selects what the next piece is drawn in.
void Select(UiGroup group, std::string_view font) {
  UiScale::Use(group);
  UiFonts::Use(font);
}

}  // namespace

Hud::Hud(const LowerFloors& floors) : floors(floors), sliders(session.windows, floors.sea.cameraFollow) {
  MapGrid::SetInGame(true);
  // The fonts follow each newly applied data document. The handler holds the data and not this
  // Hud, so it needs nothing from a Hud that has gone.
  session.data.applied.Connect([&data = session.data] { UiFonts::Load(data.Current().fonts); });
}

// These belong to the client, and would outlast the connection.
Hud::~Hud() {
  MapGrid::SetInGame(false);
  session.windows.SetCapturingKey(-1);
  if (UiLayout::Editing()) UiLayout::Cancel();
}

void Hud::Update() {
  session.fleets.ClientFleetRelTick();
  // While the layout is edited, its own keys replace the ship's. Quitting is updated in either
  // case.
  if (UiLayout::Editing()) {
    UiLayout::UpdateKeys();
  } else {
    HandleKeys(*this);
  }
  quitting.Update();
}

std::vector<GuiHandler> Hud::Handlers() {
  // Both handlers keep a pointer to this Hud, so they must not be called after its end.
  return {{PassDepth, [this] { GuiPass(); }}, {ToastDepth, [this] { DrawToasts(session); }}};
}

void Hud::GuiPass() {
  UiScale::Begin();
  DrawOverheadBars(floors.sea);
  UiFonts::Use("hud");
  PopupGuard::Begin();
  session.windows.UpdateFocus();
  UiLayout::HandleInput();
  UiScale::Use(UiGroup::Hud);
  // The drag gets the event before any window or bar can take it, and in the HUD's units, in which
  // the slots are measured.
  bars.quickBar.HandleQuickDrag();
  UiScale::Use(UiGroup::General);

  DrawHudLayer();
  DrawPanels();
  DrawWindows();
  DrawChatCompanions();
  Select(UiGroup::General, "topbar");
  // The bar itself lies under the windows, but its tip is drawn after them so that none covers it.
  topBar.DrawTip();
  UiFonts::Use("other");
  DrawModalBoxes();

  UiScale::Use(UiGroup::Hud);
  // Drawn this late so that a dragged icon stays visible above the windows it passes.
  bars.quickBar.DrawQuickDragGhost();
  UiScale::Use(UiGroup::General);
  UiLayout::DrawOverlay();
  UiFonts::Use({});
  PopupGuard::End();
}

void Hud::DrawHudLayer() {
  // The mask lasts until the end of the function and so covers the top bar and the sliders as
  // well.
  const Gui::EventMask underWindow(session.windows.OverOpenWindow(Gui::Mouse()));
  DrawRangeCircleLabel(session, floors.sea.camera);
  DrawBuffIcons(session);
  DrawPortalButton(session);
  DrawAnnouncement(session);
  UiScale::Use(UiGroup::Hud);
  bars.DrawBars();
  UiScale::Use(UiGroup::General);
  DrawTargetBox(session);
  UiScale::Use(UiGroup::Hud);
  bars.DrawFoldsAndList();
  UiScale::Use(UiGroup::General);
  sliders.DrawZoomSlider();
  sliders.DrawFrameSlider();
  // After the pieces above have had their chance to set a tip, and before the top bar.
  DrawHudTip();
  Select(UiGroup::General, "topbar");
  topBar.DrawTopBar();
}

void Hud::DrawHudTip() {
  Windows& windows = session.windows;
  if (!windows.hudTip.empty()) DrawTipBox(windows.hudTipAnchor, windows.hudTip);
  // Cleared each time, so a tip stays only as long as some piece goes on setting it.
  windows.hudTip.clear();
}

// They lie under the windows, which the player opens to use them, and one of which opens by itself.
void Hud::DrawPanels() {
  const Gui::EventMask underBox(OverModalBox() || session.windows.OverChatCompanions(Gui::Mouse()));
  UiFonts::Use("tracker");
  {
    // The inner block ends this mask before the chat is drawn, while the outer one still holds for
    // both.
    const Gui::EventMask underWindow(session.windows.OverMainWindow(Gui::Mouse()));
    floors.progress.tracker.DrawQuestTracker();
  }
  // It masks itself, so that a drag that passes under a window goes on.
  UiFonts::Use("chat");
  floors.social.chat.DrawChat();
}

void Hud::DrawWindows() {
  // The chat's companions and the modal boxes are drawn after the windows and lie over them, so a
  // pointer on either is kept from all windows here.
  const Gui::EventMask covered(session.windows.OverChatCompanions(Gui::Mouse()) || OverModalBox());
  Select(UiGroup::Windows, "quests");
  floors.progress.quests.DrawQuestWindow();
  Select(UiGroup::Windows, "market");
  floors.trade.market.DrawMarketWindow();
  Select(UiGroup::Windows, "ship_window");
  floors.progress.ship.DrawShipWindow();
  Select(UiGroup::Windows, "autopilot");
  floors.autopilot.DrawAutopilotWindow();
  Select(UiGroup::Settings, "settings");
  settings.DrawSettingsWindow();
  Select(UiGroup::Windows, "admin");
  floors.admin.DrawAdminWindow();
  Select(UiGroup::Windows, "other");
  floors.progress.spy.DrawSpyWindow();
  Select(UiGroup::Windows, "mojo");
  floors.trade.mojo.DrawMojoWindow();
  Select(UiGroup::Windows, "fleet");
  floors.social.fleet.DrawFleetWindow();
  Select(UiGroup::Windows, "other");
  floors.trade.loginBonus.DrawLoginBonusWindow();
  // The companions that follow set only their fonts and rely on this group.
  UiScale::Use(UiGroup::General);
}

void Hud::DrawChatCompanions() {
  const Gui::EventMask underBox(OverModalBox());
  UiFonts::Use("notice");
  floors.social.notice.DrawNoticeWindow();
  UiFonts::Use("chat");
  floors.social.chat.DrawChatLangList();
  floors.social.pmViewer.DrawPmViewer();
  floors.social.reportForm.DrawReportWindow();
  floors.social.playerMenu.DrawChatContext();
  UiFonts::Use("other");
  DrawClipMenu(session.windows.clip);
}

void Hud::DrawModalBoxes() {
  // The top layer of the boxes needs no mask here, as the layers below have already given way to
  // it.
  DrawSunkWindow(session);
  DrawQuitCountdown(session, quitting);
  DrawTeleportCountdown(session, quitting);
}

// The lower layers ask this before the boxes are drawn in the same pass, so the answer rests on
// the rectangles that the windows hold by then.
bool Hud::OverModalBox() const {
  const Windows& windows = session.windows;
  return AnyContains(std::array{windows.sunkRect, windows.quitBoxRect, windows.teleportBoxRect},
                     Gui::Mouse());
}

}  // namespace saltmere
