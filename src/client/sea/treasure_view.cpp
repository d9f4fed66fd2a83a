/*
 * Gives a treasure's node its picture and keeps that in step with the treasure's type and with
 * whether it is in sight. Build adds the sight check, and Animate has ApplyLook make the look when
 * it is needed. Still looks come from a table by type, while sparkles and gifts get components
 * that animate themselves.
 */
#include "client/sea/treasure_view.h"

#include "client/sea/game_scale.h"
#include "client/sea/sight_hide.h"
#include "client/sea/treasure_looks.h"
#include "game/population/treasure.h"

namespace saltmere {
namespace {

struct StillLook {
  int kind;
  const char* picture;
  // In world units.
  float width;
  // The stars refer to the glitter that this points to, so it has to be a constant that outlasts
  // them.
  const Glitter* glitter = nullptr;
};

constexpr Glitter IceGlitter{.picture = "UI/icebox_sparkle",
                             .count = 4,
                             .firstDelay = {0.1f, 1.6f},
                             .pause = {0.8f, 2.2f},
                             .from = {-0.38f, -0.3f},
                             .to = {0.38f, 0.38f},
                             .width = {0.05f, 0.12f}};
constexpr Glitter CandyGlitter{.picture = "UI/candy_sparkle",
                               .count = 1,
                               .firstDelay = {0.3f, 1.5f},
                               .pause = {1.2f, 2.8f},
                               .from = {-0.12f, 0.05f},
                               .to = {0.12f, 0.38f},
                               .width = {0.132f, 0.264f},
                               .duration = 0.7f,
                               .turn = 90};

constexpr float ChestWidth = TreasureView::ChestSize * WorldScale;
constexpr float CandySize = 3.4f;
constexpr float CookieSize = 3.8f;
// The chests bring WorldScale in through ChestWidth, while candy and cookie are given in world
// units directly. A type without a row gets no still picture.
constexpr StillLook StillLooks[] = {{TreasureKind::ChestType, "UI/chest_1", ChestWidth},
                                    {TreasureKind::SecondChestType, "UI/chest_2", ChestWidth},
                                    {TreasureKind::IceBoxType, "UI/chest_5", ChestWidth * 0.85f, &IceGlitter},
                                    {TreasureKind::CandyType, "UI/candy_cane", CandySize, &CandyGlitter},
                                    {TreasureKind::CookieType, "UI/gingerbread", CookieSize}};

void ApplyLook(Node& visual, const Treasure& treasure) {
  if (treasure.IsSparkle()) visual.Add<SparkleLook>();
  if (treasure.IsGift()) visual.Add<GiftLook>(treasure);
  for (const StillLook& look : StillLooks) {
    if (look.kind == treasure.chestType) AddStillLook(visual, look.picture, look.width, look.glitter);
  }
}

}  // namespace

void TreasureView::Build() {
  GameScale::Apply(GetNode());
  // A gift gets no SightHide, so the handle stays empty and Animate counts the gift as seen.
  if (!ReplicaAs<Treasure>().IsGift()) sightHide = GetNode().Add<SightHide>(session);
}

// A map holds hundreds: one is built only when it is first seen, and rests while it is out of sight.
void TreasureView::Animate() {
  const bool seen = !sightHide || !sightHide->Hidden();
  const Treasure& treasure = ReplicaAs<Treasure>();
  // A type that changes out of sight is left until the treasure is seen again. The old node is
  // destroyed before the new one is made, or both looks would remain.
  if (seen && shownType != treasure.chestType) {
    shownType = treasure.chestType;
    if (visual) visual->Destroy();
    visual = GetNode().AddChild("Visual");
    ApplyLook(*visual, treasure);
  }
  if (visual) visual->SetActive(seen);
}

}  // namespace saltmere
