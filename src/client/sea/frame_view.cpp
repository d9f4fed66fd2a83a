/*
 * Fits the camera's viewport into a rectangle of the screen and paints a background and a wooden
 * frame around it. Update works out the rectangle and stores it in windows.framedView, from which
 * the other methods read it; when that is empty, the sea fills the screen. The painting hangs on
 * UiScale::Began and happens once a frame.
 */
#include "client/sea/frame_view.h"

#include <utility>

#include "client/ui/game_settings.h"
#include "client/ui/ui_scale.h"
#include "client/ui/windows.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/resources.h"
#include "platform/gui/gui.h"

namespace saltmere {
namespace {

constexpr float TopMargin = 72;
constexpr float BottomMargin = 210;
constexpr float SideMargin = 38;
constexpr float LeastHeight = 200;
constexpr float WidestAspect = 1.45f;
constexpr float LeastLabelScale = 0.3f;

constexpr Color Outside{0.015f, 0.012f, 0.01f, 1};
constexpr float CornerSize = 110;
// How far a corner piece reaches into the frame from the left or top, and from the right or bottom.
constexpr float NearReach = 92;
constexpr float FarReach = 91;
constexpr float SideOverhang = 14;
constexpr float FarOverlap = 5;
constexpr Vec2 OrnamentSize{50, 24};
constexpr float LeastOrnamentSpan = 60;

// Sets the wrap at each call, since the tiled strips need Repeat and the other pieces Clamp. The
// result is null if there is no such picture.
const Texture* Piece(const std::string& name, TextureWrap wrap = TextureWrap::Clamp) {
  const TexturePtr& picture = Gui::GetResources().Picture("UI/Frame/" + name);
  if (picture) picture->SetWrap(wrap);
  return picture.get();
}

// Each strip shows its own part of one picture that covers the screen.
void DrawBackground(const Rect& world) {
  const Vec2 screen(UiScale::W(), UiScale::H());
  // The upper and lower strips take the full width and the side strips only the view's height, so
  // none overlap and the sea stays uncovered.
  const Rect strips[] = {{0, 0, screen.x, world.y},
                         {0, world.Bottom(), screen.x, screen.y - world.Bottom()},
                         {0, world.y, world.x, world.height},
                         {world.Right(), world.y, screen.x - world.Right(), world.height}};
  const Texture* picture = Gui::Picture("UI/frame_bg");
  for (const Rect& strip : strips) {
    if (strip.Empty()) continue;
    if (!picture) {
      Gui::Fill(strip, Outside);
      continue;
    }
    const Vec2 zoom = screen / picture->Size();
    // The larger zoom fills the screen without distortion: a picture of 1000 by 500 on a screen of
    // 1000 by 1000 grows to 2000 by 1000, and a strip at x = 0 begins at 0.25 of it.
    const Vec2 cover = picture->Size() * std::max(zoom.x, zoom.y);
    const Vec2 corner = ((cover - screen) / 2.0f + Vec2(strip.x, screen.y - strip.Bottom())) / cover;
    Gui::DrawTexturePart(strip, picture, {corner.x, corner.y, strip.width / cover.x, strip.height / cover.y});
  }
}

void DrawTiled(const Texture& picture, const Rect& r) {
  if (r.Empty()) return;
  // A part larger than 1 repeats the picture: 200 units of a piece 50 wide show it four times.
  Gui::DrawTexturePart(r, &picture, {0, 0, r.width / picture.Size().x, r.height / picture.Size().y});
}

void HTile(const char* name, float x0, float x1, float y) {
  const Texture* picture = Piece(name, TextureWrap::Repeat);
  if (picture) DrawTiled(*picture, {x0, y, x1 - x0, picture->Size().y});
}

void VTile(const char* name, float x, float y0, float y1) {
  const Texture* picture = Piece(name, TextureWrap::Repeat);
  if (picture) DrawTiled(*picture, {x, y0, picture->Size().x, y1 - y0});
}

void DrawFrame(const Rect& world) {
  if (!Piece("tl") || !Piece("top", TextureWrap::Repeat)) return;
  const Vec2 outer = world.Position() - FrameView::Border;
  // A corner begins 18 outside the view and is 110 wide, so it ends 92 inside, where the strips
  // take over.
  const Vec2 from = world.Position() + NearReach;
  const Vec2 to = world.Position() + world.Size() - FarReach;
  const float bottom = world.Bottom() - FarOverlap;

  HTile("top", from.x, to.x, outer.y);
  HTile("bottom", from.x, to.x, bottom);
  VTile("left", world.x - SideOverhang, from.y, to.y);
  VTile("right", world.Right() - FarOverlap, from.y, to.y + 1);
  // On a short side the ornament would run into the corners.
  if (to.x - from.x > LeastOrnamentSpan) {
    const float x = std::rint((from.x + to.x - OrnamentSize.x) / 2);
    Gui::DrawTexture({x, outer.y, OrnamentSize.x, OrnamentSize.y}, Piece("mid_top"));
    Gui::DrawTexture({x, bottom, OrnamentSize.x, OrnamentSize.y}, Piece("mid_bottom"));
  }
  const std::pair<const char*, Vec2> corners[] = {
      {"tl", outer}, {"tr", {to.x, outer.y}}, {"bl", {outer.x, to.y}}, {"br", {to.x, to.y + 1}}};
  for (const auto& [name, at] : corners) Gui::DrawTexture({at.x, at.y, CornerSize, CornerSize}, Piece(name));
}

}  // namespace

// The handler captures this, so the object must stay where it is while subscribed. Updating at
// once gives the camera a viewport before the first frame.
FrameView::FrameView(Windows& windows, Camera& camera)
    : windows(windows),
      cam(camera),
      whenGuiBegins(UiScale::Began().Subscribe([this] { DrawBackdropOnce(); })) {
  Update();
}

void FrameView::Update() {
  cam.screenSize = Gui::ScreenSize();
  // Starts from the full screen, so that turning frame mode off undoes the frame.
  cam.viewport = {0, 0, 1, 1};
  windows.framedView.reset();
  if (!GameSettings::FrameMode()) return;

  const Rect r = Compute(static_cast<float>(GameSettings::FramePercent()) / 100);
  // At least 1, so that a window without size does not divide by 0.
  const Vec2 screen = glm::max(Vec2(UiScale::W(), UiScale::H()), 1.0f);
  windows.framedView = r;
  // The viewport counts from the bottom and the GUI from the top: on a screen 1000 high, a view
  // from 100 to 700 gets y = 0.3 and height 0.6.
  cam.viewport = {r.x / screen.x, 1 - r.Bottom() / screen.y, r.width / screen.x, r.height / screen.y};
}

Rect FrameView::Compute(float size) {
  constexpr float RoundingNudge = 0.0001f;
  const float roomWidth = UiScale::W() - 2 * SideMargin;
  const float roomHeight = std::max(UiScale::H() - BottomMargin - TopMargin, LeastHeight);
  const float height = roomHeight * size;
  // The width stays within the room and within 1.45 times the height. At full size on 1920 by 1080
  // the height is 798 and the width 1157, at x = 381 and y = 72.
  const float width = std::min({roomWidth * size + RoundingNudge, height * WidestAspect, roomWidth});
  return {std::rint((UiScale::W() - width) / 2), std::rint((roomHeight - height) / 2 + TopMargin),
          std::rint(width), std::rint(height)};
}

bool FrameView::Active() const { return windows.framedView.has_value(); }
Rect FrameView::GuiRect() const { return windows.framedView.value_or(Rect()); }
bool FrameView::OutsideGui(Vec2 point) const { return windows.OutsideFramedView(point); }

// Without a frame the viewport's height is 1, and labels keep their full size.
float FrameView::LabelScale() const { return Clamp(cam.viewport.height, LeastLabelScale, 1); }

bool FrameView::BeginWorldClip() const {
  // The answer is handed back to EndWorldClip, so that begin and end match even if the view
  // changes in between.
  const bool clips = Active() && Gui::IsRepaint();
  if (clips) Gui::BeginClip(GuiRect());
  return clips;
}

void FrameView::EndWorldClip(bool began) const {
  if (began) Gui::EndClip();
}

void FrameView::DrawBackdropOnce() {
  const int64_t frame = Gui::Clock().FrameCount();
  // The exchange comes last, so a frame counts as drawn only when it gets as far as painting.
  if (!Active() || !Gui::IsRepaint() || std::exchange(drawnFrame, frame) == frame) return;
  const Gui::ScopedTint tint(White);
  DrawBackground(GuiRect());
  DrawFrame(GuiRect());
}

}  // namespace saltmere
