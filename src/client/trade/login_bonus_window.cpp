/*
 * Shows the login calendar, the progress to the next chest and the button that claims today's
 * reward. A server call stores the claim counts and opens the window; another closes it. While it
 * is open, each draw lays out the calendar on the left and the milestones on the right, and
 * whatever cell is under the pointer leaves its text in tip, which is drawn after both. Claiming
 * sends a command and locks the button until the server calls again.
 */
#include "client/trade/login_bonus_window.h"

#include "client/social/fleet_widgets.h"
#include "client/trade/trade_look.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "game/data/calendar.h"
#include "game/data/login_rewards.h"
#include "game/trade/protocol.h"

namespace saltmere {
namespace {

using namespace TradeLook;

constexpr float HeaderHeight = 40;
constexpr float SideWidth = 240;
constexpr int Columns = 7;
constexpr int Rows = LoginDays / Columns;
constexpr float Gap = 8;
constexpr float CalendarTop = 38;
constexpr float AmountHeight = 18;

}  // namespace

LoginBonusWindow::LoginBonusWindow(Session& session) : session(session) {
  // The counts are stored before the window opens, so its first draw already shows them. The
  // member is reached through this because the plain name would mean the constructor's parameter,
  // which the lambda does not capture.
  session.net.OnCall(TargetLoginBonusRpc, [this](int claims, int total, bool canClaim) {
    loginClaimsView = claims;
    loginTotalView = total;
    loginCanClaim = canClaim;
    this->session.windows.Open(WindowCode::LoginBonus);
  });
  session.net.OnCall(TargetLoginBonusClosedRpc, [this] { this->session.windows.loginBonusOpen = false; });
}

void LoginBonusWindow::DrawLoginBonusWindow() {
  Windows& windows = session.windows;
  // Emptied before the early return, so a closed window leaves no area behind.
  windows.loginBonusRect = {};
  if (!windows.loginBonusOpen) return;

  const float top = MapGrid::TopH() + 30;
  const float width = std::min(UiScale::W() - 20, 900.0f);
  const Rect window = windows.loginBonusRect = UiDraw::DragWindow(
      "loginbonus", {(UiScale::W() - width) / 2, top, width, std::min(UiScale::H() - top, 520.0f)},
      HeaderHeight);
  DrawWindowBody(window, 2);
  const Rect header{window.x + 2, window.y + 2, width - 4, HeaderHeight - 2};
  const Rect strip{header.x, header.Bottom(), header.width, 26};
  UiDraw::Rect(strip, BrownFill);
  UiDraw::Label(strip, "Her gün giriş yaparak cazip bir ganimete sahip olabilirsin!", 12, White,
                Anchor::MiddleCenter);
  UiDraw::Header(header, HeaderColor);
  UiDraw::Label(header, "AYLIK GİRİŞ BONUSU", 16, Gold, Anchor::MiddleCenter);
  if (CloseButton({header.Right() - 30, header.y + 7, 22, 22}, 14)) windows.loginBonusOpen = false;

  const Rect body = Rect{window.x, strip.Bottom(), width, window.Bottom() - strip.Bottom()}.Inset(10, Gap);
  // The tip is rebuilt on each draw. Without this, the last hovered cell's text would stay after
  // the pointer has left it.
  tip.clear();
  DrawCalendar({body.x, body.y, body.width - SideWidth - Gap, body.height});
  DrawMilestones({body.Right() - SideWidth, body.y, SideWidth, body.height});
  if (!tip.empty() && UiDraw::TipsAllowed()) DrawTipBox(tipAnchor, tip);

  // Comes after the buttons, which need the press first.
  UiDraw::ConsumePress(window);
  // Uses up the wheel over the window, so that code handling the event later doesn't scroll as
  // well.
  if (Gui::Event().type == EventType::ScrollWheel && Gui::Hovered(window)) Gui::Event().Use();
}

void LoginBonusWindow::DrawCalendar(const Rect& panel) {
  // UTC is turned into game time first, so the month's name changes with the game's calendar.
  const int month = ToDateTime(ToGameTime(Gui::Clock().UtcNow())).month;
  FleetPanel(panel, fmt::format("{} Girişleri", MonthName(month)));
  // Seven cells have eight gaps, counting both edges: a panel 632 wide gives (632 - 64) / 7, about
  // 81 for each.
  const float width = (panel.width - Gap * (Columns + 1)) / Columns;
  const float height = std::min(1.1f * width, (panel.height - 74) / Rows);
  for (int day = 0; day < LoginDays; ++day) {
    DrawDay({panel.x + Gap + (width + Gap) * (day % Columns),
             panel.y + CalendarTop + (height + Gap) * (day / Columns), width, height},
            day);
  }
}

void LoginBonusWindow::DrawDay(const Rect& cell, int day) {
  const LoginReward& reward = LoginRewards()[day];
  const float side = std::min(cell.width, cell.height - AmountHeight) - 10;
  UiDraw::Panel(cell, RowFill, 1, ThinLine);
  DrawIcon({cell.Center().x - side / 2, cell.y + 7, side, side}, MojoIcon(reward.icon));
  UiDraw::Label(cell.Inset(2), N0(reward.amount), 11, White, Anchor::LowerCenter);
  UiDraw::Label(cell.Inset(4, 1), std::to_string(day + 1), 9, FaintColor, Anchor::UpperLeft);
  // Days count from 0 here and from 1 on the screen. With three claims, the cells shown as 1 to 3
  // are ticked, and the one shown as 4 pulses if a claim is open.
  if (day < loginClaimsView) {
    UiDraw::Rect(cell, {0.1f, 0.5f, 0.15f, 0.4f});
    UiDraw::Label(cell.Inset(4, 0), "✓", 16, GoodColor, Anchor::UpperRight);
  } else if (day == loginClaimsView && loginCanClaim) {
    UiDraw::Border(cell.Inset(-2), 2, Gold.WithAlpha(Lerp(0.5f, 1.0f, Gui::Pulse(4))));
  }
  if (!Gui::Hovered(cell)) return;
  tip = fmt::format("{}. gün: {} {}", day + 1, N0(reward.amount), reward.name);
  tipAnchor = cell;
}

void LoginBonusWindow::DrawMilestones(const Rect& panel) {
  FleetPanel(panel, "Giriş Aşamaları");
  // Logins since the last full milestone. If a milestone were 10, a total of 23 would give 3 done,
  // 7 to go and "23 / 30". A total of 20 starts over with 0 done and 10 to go.
  const int done = loginTotalView % LoginMilestone;
  const Rect line{panel.x + 16, panel.y + 32, panel.width - 32, 20};
  UiDraw::Label(line, "Bir sonraki hediye:", 12, CaptionColor, Anchor::MiddleCenter, false);
  UiDraw::Label(line.Moved(0, 21), fmt::format("{} giriş", LoginMilestone - done), 17, Gold,
                Anchor::MiddleCenter);
  const Rect pill{line.x, line.y + 50, line.width, 16};
  UiDraw::HpPill(pill, static_cast<float>(done) / LoginMilestone, GreenBtnHi);
  // Widened to 64 bits, so adding a milestone to a very large total can't overflow.
  UiDraw::Label(pill, fmt::format("{} / {}", loginTotalView, int64_t{loginTotalView} - done + LoginMilestone),
                11, White, Anchor::MiddleCenter);

  const Rect claim{panel.x + 10, panel.Bottom() - 48, 220, 38};
  DrawChest({claim.x, pill.Bottom() + 12, claim.width, claim.y - pill.Bottom() - 22});
  if (!GreenButton(claim, loginCanClaim ? "Talep Et" : "Bugün alındı", loginCanClaim)) return;
  // Cleared at once, without waiting for the answer, so a second press sends nothing. The next
  // server call sets it anew.
  loginCanClaim = false;
  session.Send(CmdClaimLoginBonus);
}

void LoginBonusWindow::DrawChest(const Rect& box) {
  constexpr float SquareGap = 6;
  constexpr float Side = 43;
  UiDraw::Panel(box, Black.WithAlpha(0.45f), 1, ThinLine);
  // The last square has no gap after it: four gifts take 4 * 49 - 6 = 190. The row is centred on
  // this width and stands at the bottom, and the chest's picture fills the room above.
  const float rowWidth = (Side + SquareGap) * Count(LoginChest()) - SquareGap;
  Rect square{box.Center().x - rowWidth / 2, box.Bottom() - Side - AmountHeight - 4, Side, Side};
  DrawIcon({box.x, box.y, box.width, square.y - box.y}, MojoIcon("chest_1"), Gap);

  for (const LoginReward& gift : LoginChest()) {
    UiDraw::Panel(square, RowFill, 1, ThinLine);
    DrawIcon(square, MojoIcon(gift.icon), 3);
    UiDraw::Label({square.x, square.Bottom(), Side, AmountHeight}, N0(gift.amount), 11, White,
                  Anchor::MiddleCenter);
    if (Gui::Hovered(square)) {
      tip = fmt::format("Hediye sandığı: {} {}", N0(gift.amount), gift.name);
      tipAnchor = square;
    }
    square.x += Side + SquareGap;
  }
}

}  // namespace saltmere
