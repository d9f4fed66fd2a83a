/*
 * Draws a monster from a set of frames laid over the sea. Build loads the set for the current
 * look, takes the scale from it, adds one picture or two, and fits the label and the ring. Animate
 * loads another set and fits them again when the look changes, then picks the frame by the clock.
 * A flier with a split shows two bands of the same frame, the lower at swimming height and the
 * upper at flying height.
 */
#include "client/sea/monster_view.h"

#include "client/fx/ship_sprite.h"
#include "client/fx/sprite_sheet.h"
#include "client/sea/game_scale.h"
#include "client/sea/sight_hide.h"
#include "client/ui/game_settings.h"
#include "game/population/monster.h"
#include "platform/core/format.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr float SwimHeight = 0.05f;
constexpr float FlyHeight = 9;
// A flier is moved this far towards the camera, which keeps it at its place on the screen.
constexpr float FlyShift = 6.0705767f;
constexpr float LeastFrameTime = 0.02f;
constexpr float MostPhase = 10;
// The label hangs at least this share of the picture under its pivot.
constexpr float LeastBarShare = 0.05f;
// The ring of a cut flier lies on its shadow.
constexpr float CutRingScale = 0.95f;
constexpr float CutRingDepth = 0.72f;
constexpr float CrackedAt = 0.5833333f;
constexpr float BrokenAt = 0.25f;

struct MonsterPictures : SpriteSheet {
  explicit MonsterPictures(Resources& resources) : SpriteSheet(resources, "Monsters/") {}
};

const SpriteSheet& Pictures() { return Gui::GetResources().Shared<MonsterPictures>(); }

std::string PictureName(const MonsterDB::Species& def, int look, int frame) {
  if (def.directional) return fmt::format("{}_d{}_f{}", def.file, look, frame);
  return def.frames > 0 ? fmt::format("{}_f{}", def.file, frame) : fmt::format("{}_{}", def.file, look);
}

// Those fractions of its height, with the pivot where the whole picture has it.
Sprite Band(Sprite sprite, float from, float to) {
  // The pivot is counted anew in shares of the band. A pivot of 0.5 in the band from 0.4 to 1
  // becomes 0.1 / 0.6, about 0.17; it may fall outside 0 to 1 when the band does not hold it.
  sprite.pivot.y = (sprite.pivot.y - from) / (to - from);
  sprite.area = {0, from, 1, to - from};
  return sprite;
}

}  // namespace

void MonsterView::Build() {
  const Monster& monster = ReplicaAs<Monster>();
  const MonsterDB::Species& def = monster.Def();
  GameScale::Apply(GetNode());
  if (!monster.IsEventTarget()) GetNode().Add<SightHide>(session);
  // A random start keeps monsters of one species from moving in step.
  phase = GetScene().GetRandom().Range(0.0f, MostPhase);
  LoadFrames();
  if (!frames[0]) return;

  // Every facing is drawn at the scale of the first.
  const Sprite first = def.directional ? Pictures().Load(PictureName(def, 0, 0)) : Sprite();
  const Vec2 size = (first ? first : frames[0]).Size();
  // The longer side gets the monster's world size: a picture of 4 by 2 units with a size of 8
  // gives 2. This must come before AddPicture and FitAnchors, which both read it.
  visK = monster.sizeWorld / std::max(size.x, size.y);

  const bool cut = def.flying && def.split > 0;
  visual = AddPicture("Visual", def.flying && !cut ? FlyHeight : SwimHeight);
  if (cut) top = AddPicture("SpriteTop", FlyHeight);
  FitAnchors();
  ShowFrame();
}

void MonsterView::Animate() {
  if (!visual) return;
  // The scale from Build is kept, so a new facing does not change the monster's size.
  if (Look() != shownLook) {
    LoadFrames();
    FitAnchors();
  }
  if (GetNode().opacity > 0) ShowFrame();
}

int MonsterView::Look() const {
  const Monster& monster = ReplicaAs<Monster>();
  if (!monster.IsIceChest()) return monster.Def().directional ? *monster.facing : *monster.variant;
  const float ratio = monster.maxHp > 0 ? monster.ShownRatio() : 1;
  // The lower limit is tested first, since a ratio under it passes both: 0.2 gives stage 2, 0.5
  // gives 1 and 0.6 gives 0.
  return ratio <= BrokenAt ? 2 : ratio <= CrackedAt ? 1 : 0;
}

void MonsterView::LoadFrames() {
  const Monster& monster = ReplicaAs<Monster>();
  const MonsterDB::Species& def = monster.Def();
  shownLook = Look();
  frames.clear();
  // A species with 0 frames still gets one pass, so frames[0] exists for the code that reads it,
  // though its sprite may be empty.
  for (int frame = 0; frame < std::max(def.frames, 1); ++frame) {
    frames.push_back(Pictures().Load(PictureName(def, shownLook, frame)));
  }
  // An ice chest stays where it is as it cracks.
  const std::string placedBy = PictureName(def, monster.IsIceChest() ? 0 : shownLook, 0);
  frames[0].pivot = Pictures().PivotOf(placedBy);
  bottom = Pictures().BottomOf(placedBy);
}

SpriteRenderer& MonsterView::AddPicture(std::string name, float height) {
  Node& picture = GetNode().AddChild(std::move(name));
  // The shift goes with exactly FlyHeight; a picture at another height stays right above the node.
  picture.SetPosition(GetNode().Position() + Vec3(0, height, height == FlyHeight ? -FlyShift : 0));
  LayFlat(picture, visK);
  return picture.Add<SpriteRenderer>(Sprite(), ShipSprite::SortingOrder);
}

void MonsterView::FitAnchors() {
  if (!frames[0]) return;
  Monster& monster = ReplicaAs<Monster>();
  const float depth = visK * frames[0].Size().y / GroundSin;
  const float pivot = frames[0].pivot.y;
  // From the pivot down to the waterline, in world depth. With the pivot at 0.5, a bottom of 0.1
  // gives 0.4 of the depth, while a bottom of 0.48 is held at 0.45 and gives 0.05.
  monster.barDepth = depth * (pivot - Clamp(bottom, 0, std::max(pivot - LeastBarShare, 0.0f)));
  if (!top) return;
  monster.ringFootScale = CutRingScale;
  monster.ringFootZ = depth * pivot * CutRingDepth;
}

void MonsterView::ShowFrame() {
  const MonsterDB::Species& def = ReplicaAs<Monster>().Def();
  // The least frame time also keeps a species with a time of 0 from dividing by zero. At 0.1 s a
  // frame, 2.35 s is step 23, which is frame 3 of 4.
  const int64_t step = ToLong((Time() + phase) / std::max(def.frameTime, LeastFrameTime));
  const Sprite& frame = frames[GameSettings::MonsterAnim() ? step % Count(frames) : 0];
  if (!frame) return;
  visual->sprite = frame;
  if (!top) return;
  const float rows = frame.texture->Size().y;
  // The cut is rounded to a whole row of pixels, so no row is shared by both bands, and each band
  // keeps at least one. With 100 rows, a split of 0.374 cuts at 0.37.
  const float cut = Clamp(std::rint(def.split * rows), 1, rows - 1) / rows;
  visual->sprite = Band(frame, 0, cut);
  top->sprite = Band(frame, cut, 1);
}

}  // namespace saltmere
