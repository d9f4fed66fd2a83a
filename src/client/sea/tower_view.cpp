/*
 * Shows a tower as one flat picture and changes it only when its level or its battered look
 * changes.
 */
#include "client/sea/tower_view.h"

#include "client/fx/ship_sprite.h"
#include "client/fx/sprite_sheet.h"
#include "game/population/island_tower.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere {

void TowerView::Build() {
  Node& picture = GetNode().AddChild("Visual", Up * ShipSprite::Height);
  visual = picture.Add<SpriteRenderer>(Sprite(), ShipSprite::SortingOrder + 1);
  // The level shown starts at -1, so this first call chooses a picture at once.
  Animate();
}

void TowerView::Animate() {
  const IslandTower& tower = ReplicaAs<IslandTower>();
  // This comes before the early return, because a tower can fall or empty without a change of
  // picture.
  visual->enabled = !tower.Empty() && !tower.VisiblyDead();
  if (shownLevel == tower.level && shownDamaged == tower.LooksDamaged()) return;
  shownLevel = tower.level;
  shownDamaged = tower.LooksDamaged();
  visual->sprite = {.texture = Gui::GetResources().Picture(TowerDB::SpriteOf(shownLevel, shownDamaged)),
                    .pivot = {0.5f, 0},
                    .pixelsPerUnit = 1 / TowerDB::WorldPerPixel};
  LayFlat(visual->GetNode(), tower.scaleMul);
}

}  // namespace saltmere
