/*
 * Chooses how an NPC ship looks and derives its length, ring and click radius from that. Build
 * scales the node, lets BuildLook pick a model or a picture, applies the event scale to the sizes,
 * and then adds the effects that depend on them. Every frame Animate turns the one picture that is
 * drawn by quadrant, and watches for the death of a snowman, which bursts once, either there or on
 * despawn.
 */
#include "client/sea/npc_view.h"

#include "client/fx/damage_fx.h"
#include "client/fx/permanent_fire_fx.h"
#include "client/fx/ship_sprite.h"
#include "client/fx/ship_wake.h"
#include "client/fx/snow_burst_fx.h"
#include "client/fx/sprite_sheet.h"
#include "client/sea/game_scale.h"
#include "client/sea/model_hull.h"
#include "client/sea/sight_hide.h"
#include "game/data/npc_gemi_db.h"
#include "game/data/ship_design_db.h"
#include "game/population/npc_ship.h"
#include "platform/gfx/model.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr float HullShareOfPicture = 0.85f;
constexpr float ShortestHull = 3;
constexpr float PictureDeckHeight = 0.8f;
constexpr float WakeLife = 2;
constexpr float ShipRing = 1.2f;
constexpr float SnowmanRing = 2.2f;

// By quadrant of the heading.
constexpr std::pair<const char*, Vec2> RackhamPictures[] = {{"NPC/rackham_se", {0.455f, 0.392f}},
                                                            {"NPC/rackham_ne", {0.428f, 0.487f}},
                                                            {"NPC/rackham_sw", {0.642f, 0.474f}},
                                                            {"NPC/rackham_nw", {0.602f, 0.411f}}};
constexpr float RackhamScale = 5.11579f;

}  // namespace

NpcShip& NpcView::Npc() const { return ReplicaAs<NpcShip>(); }

std::function<float()> NpcView::HpFraction() const {
  // The function holds this view, so whatever keeps it must not outlive the view. A ship with no
  // maximum counts as whole.
  return [this] { return Npc().maxHp > 0 ? Npc().ShownRatio() : 1; };
}

void NpcView::Build() {
  NpcShip& npc = Npc();
  Node& node = GetNode();
  GameScale::ApplyShip(node);
  node.SetLocalScale(node.LocalScale() * npc.EventScale());
  BuildLook();

  // Taken after BuildLook, which may set the length, and before the event scale. The node carries
  // that scale already, so effects that are sized within it need the plain length: with a length
  // of 10 and a scale of 1.5, localLen stays 10 and shipLength becomes 15.
  const float localLen = npc.shipLength;
  npc.shipLength *= npc.EventScale();
  npc.ringSize *= npc.EventScale();
  // A click on its bow or its stern picks it too, however large it is drawn.
  npc.clickRadius = std::max(npc.clickRadius, npc.shipLength / 2 / WorldScale);
  if (!npc.IsEventTarget()) node.Add<SightHide>(session);
  AddEffects(localLen);
}

void NpcView::BuildLook() {
  NpcShip& npc = Npc();
  const auto nameIfNameless = [&](const std::string& name) {
    if (npc.displayName->empty()) npc.displayName = name;
  };
  // The first match wins: the two special sprites, then a design, then a gemi, then the model.
  // Design 0 is a real one, while gemi 0 means none.
  if (npc.spriteNpc == NpcShip::SnowmanSprite) {
    nameIfNameless("Kardan Adam");
    ShowSprite("snowman", SnowmanRing);
  } else if (npc.spriteNpc == NpcShip::RackhamSprite) {
    ShowRackham();
  } else if (npc.DesignSprite() >= 0) {
    ShowSprite(ShipDesignDB::Get(npc.DesignSprite()).sprite, ShipRing);
  } else if (npc.GemiSprite() > 0) {
    nameIfNameless(NpcGemiDB::Name(npc.GemiSprite()));
    ShowSprite(NpcGemiDB::SpriteKey(npc.GemiSprite()), ShipRing);
  } else {
    ShowModel();
  }
}

void NpcView::ShowModel() {
  // If no model is found, the ship has no hull, and keeps the length and the ring size it came
  // with.
  if (const Model* model = Gui::GetResources().FindModel(Npc().ModelResource())) {
    AddModelHull(GetNode(), "Hull", *model);
  }
}

void NpcView::ShowSprite(const std::string& key, float ringPerLength) {
  NpcShip& npc = Npc();
  ShipSprite::Attach(GetNode(), key, HpFraction()).eventScale = npc.EventScale();
  // The ring follows from this length, so the length is set first. A picture 10 long gives 8.5;
  // one 3 long would give 2.55 and is raised to 3.
  npc.shipLength = std::max(ShipSprite::WorldLength(key) * HullShareOfPicture, ShortestHull);
  npc.ringSize = npc.shipLength * ringPerLength;
}

void NpcView::ShowRackham() {
  NpcShip& npc = Npc();
  const std::string& name = *npc.displayName;
  // Besides an empty name, these two are replaced as well; any other name stays.
  if (name.empty() || name == "Hedef" || name == "Haydut Teknesi") {
    npc.displayName = std::string(NpcShip::RackhamName);
  }
  npc.shipLength = NpcShip::RackhamLength;
  npc.ringSize = NpcShip::RackhamRing;
  Node& picture = GetNode().AddChild("RackhamSprite");
  picture.SetPosition(GetNode().Position() + Up * ShipSprite::Height);
  rackham = picture.Add<SpriteRenderer>(Sprite(), ShipSprite::SortingOrder);
  TurnRackham();
}

void NpcView::TurnRackham() {
  // Done every frame, even within one quadrant, because the parent node has just turned to the
  // ship's heading.
  LayFlat(rackham->GetNode(), RackhamScale * Npc().EventScale());
  const int direction = ShipSprite::Quadrant(GetNode().Forward());
  // Stores the new quadrant and stops if it is the old one. The starting value of -1 matches no
  // index, so the first call goes on to load a picture.
  if (std::exchange(spriteDir, direction) == direction) return;
  const auto& [name, pivot] = RackhamPictures[direction];
  if (const TexturePtr& picture = Gui::GetResources().Picture(name)) rackham->sprite = {picture, pivot};
}

void NpcView::AddEffects(float localLen) {
  const NpcShip& npc = Npc();
  Node& node = GetNode();
  const bool isModel = npc.spriteNpc == NpcShip::ModelSprite;
  if (npc.spriteNpc != NpcShip::SnowmanSprite) {
    DamageFx::Create(node, HpFraction(), nullptr, localLen,
                     isModel ? NpcShip::DeckHeight : PictureDeckHeight);
  }
  // Unlike the damage effects, the wake gets the length with the event scale in it.
  ShipWake::Create(node, npc.shipLength, WakeLife, false);
  if (isModel && npc.IsPearlModel()) PermanentFireFx::AttachPearl(node, localLen, NpcShip::DeckHeight);
}

void NpcView::Animate() {
  if (rackham) TurnRackham();
  if (Npc().maxHp > 0 && Npc().VisiblyDead()) Burst();
}

void NpcView::OnDespawn() {
  // Catches a ship that is removed before Animate has seen it dead.
  if (Npc().IsDead()) Burst();
}

void NpcView::Burst() {
  // The flag is set for snowmen alone, as the first test ends the line for other ships. It keeps
  // Animate, which comes here every frame after the death, from bursting it again.
  if (Npc().spriteNpc != NpcShip::SnowmanSprite || std::exchange(snowBurstDone, true)) return;
  // The burst is given the scene and not this node, which is destroyed right after OnDespawn.
  SnowBurstFx::Spawn(GetScene(), Npc().Position(), Npc().shipLength);
  ShipSprite::Detach(GetNode());
}

}  // namespace saltmere
