/*
 * Shows a player's ship as a model hull or a flat picture and keeps it in step with the replicated
 * combat state. Build creates the lasting effects once, and Animate then compares the state with
 * what is shown: it rebuilds the hull when the design changes, then poses it for sinking, then
 * settles visibility and ghost materials. That order matters, since a fresh hull has neither pose
 * nor ghost look until the later steps have run. Ghost materials and measured hull centres are
 * shared by all ships through the resources.
 */
#include "client/sea/ship_view.h"

#include <map>

#include "client/fx/damage_fx.h"
#include "client/fx/model_effects.h"
#include "client/fx/permanent_fire_fx.h"
#include "client/fx/purple_aura.h"
#include "client/fx/ship_sprite.h"
#include "client/fx/ship_wake.h"
#include "client/fx/wind_trail_fx.h"
#include "client/sea/game_scale.h"
#include "client/sea/model_hull.h"
#include "client/sea/sight.h"
#include "client/ui/game_settings.h"
#include "game/data/design_centers.h"
#include "game/data/ship_design_db.h"
#include "game/ship/player_target.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr float DeckHeight = 1.6f;

constexpr float SinkRate = 0.45f;
constexpr float SinkDepth = 3.2f;
constexpr float SinkPitch = 8;
constexpr float SinkRoll = 28;

constexpr Color GhostTint{0.25f, 0.95f, 1, 1};
constexpr float GhostPulseSpeed = 3;

Color GhostEmission(float pulse) { return Color{0, 0.75f, 0.95f, 1} * (0.45f + 0.2f * pulse); }

// One copy of each material serves all ghosts.
struct GhostCache {
  // The first request for a material makes its copy and later ones return the same copy. A null
  // source yields null.
  MaterialPtr GhostOf(const MaterialPtr& source) {
    MaterialPtr& ghost = ghosts[source];
    if (ghost || !source) return ghost;
    ghost = MakeMaterial(*source);
    ghost->name += "_Ghost";
    ghost->color = Lerp(source->color, GhostTint, 0.5f).WithAlpha(1);
    return ghost;
  }

  // As the copies are shared, one call pulses every ghost, whichever ship asks.
  void PulseGhosts() {
    for (const auto& [source, ghost] : ghosts) {
      if (ghost) ghost->emission = GhostEmission(Gui::Pulse(GhostPulseSpeed));
    }
  }

  std::map<MaterialPtr, MaterialPtr> ghosts;
};

// Where each model has the middle of its hull: as listed, or else as measured once.
struct HullCenters {
  // A listed centre is a point on the plane, so its y becomes z here. An unlisted design is
  // measured on the first hull that asks, and the result is kept for later ships.
  Vec3 Of(int design, const Node& hull) {
    if (const auto center = listed.TryGet(design)) return {center->x, 0, center->y};
    const auto [entry, fresh] = designOffsets.try_emplace(design);
    if (fresh) entry->second = Measure(hull);
    return entry->second;
  }

  static Vec3 Measure(const Node& hull) {
    constexpr float LeastOffset = 0.05f;
    std::vector<Vec3> points;
    for (const MeshRenderer* part : hull.GetAll<MeshRenderer>()) {
      for (const MeshVertex& vertex : part->mesh->Vertices()) {
        // Each vertex goes through world space into the hull's space, so that the parts' own
        // placement counts.
        points.push_back(hull.ToLocal(part->GetNode().ToWorld(vertex.position)));
      }
    }
    const Vec3 offset = DesignCenters::MeasureHullCenter(points);
    // An offset of 0.05 or less counts as centred: 0.04 gives zero, while 0.3 is kept without its
    // height.
    return glm::length(offset) > LeastOffset ? Flat(offset) : Vec3();
  }

  DesignCenters listed = DesignCenters::Load();
  std::map<int, Vec3> designOffsets;
};

const Model* ModelOf(int design) {
  if (ShipDesignDB::IsSprite(design)) return nullptr;
  return Gui::GetResources().FindModel("Models/" + ShipDesignDB::ChildName(design));
}

}  // namespace

const ShipCombat& ShipView::Ship() const { return ReplicaAs<PlayerTarget>().combat; }

// The returned function reads the hit points whenever it is called, and must not be called after
// this view is gone.
std::function<float()> ShipView::HpFraction() const {
  return [this] { return Ship().HpFraction(); };
}

// The effects must exist before Animate runs, because ApplyDesign and the wind step use them. The
// shown design starts at -1, so that first call builds the look.
void ShipView::Build() {
  Node& node = GetNode();
  GameScale::ApplyShip(node);
  windFx = WindTrailFx::Create(node, -HullLength / 2);
  damageFx = DamageFx::Create(node, HpFraction(), nullptr, HullLength, DeckHeight);
  ShipWake::Create(node, HullLength, 1, true);
  Animate();
}

void ShipView::Animate() {
  if (shownDesign != Ship().designId) ApplyDesign(Ship().designId);
  UpdateSinkVisual();
  UpdateHiddenVisual();
  windFx->SetEmitting(Ship().WindActive() && GameSettings::WindEffects());
}

void ShipView::ApplyDesign(int design) {
  shownDesign = design;
  if (hull) hull->Destroy();
  // These entries refer to the renderers of the old hull. With the ghost flag cleared as well,
  // UpdateHiddenVisual dresses the new hull again if the ship is still hidden.
  solidParts.clear();
  ghostShown = false;

  if (const Model* model = ModelOf(design)) {
    ShipSprite::Detach(GetNode());
    BuildHull(design, *model);
  } else {
    // A design that should have a model but has none is pictured as the starter ship.
    const int pictured = ShipDesignDB::IsSprite(design) ? design : ShipDesignDB::StarterDesign;
    ShipSprite::Attach(GetNode(), ShipDesignDB::Get(pictured).sprite, HpFraction());
  }
  damageFx->HullChanged();
}

void ShipView::BuildHull(int design, const Model& model) {
  hull = AddModelHull(GetNode(), ShipDesignDB::ChildName(design), model);
  // Moving the hull by the negative centre puts its middle on the node's origin: a centre of (0.3,
  // 0, 1) gives a position of (-0.3, 0, -1).
  hull->SetLocalPosition(-Gui::GetResources().Shared<HullCenters>().Of(design, *hull));
  // The materials are noted before the effects are attached, so whatever those add keeps its own
  // look on a ghost.
  for (MeshRenderer* part : hull->GetAll<MeshRenderer>()) solidParts.push_back({part, part->materials});

  const FxOwner owner{.unseen = [this] { return Unseen(); }, .hidden = [this] { return *Ship().hidden; }};
  AttachModelEffects(*hull, model, owner);
  if (design == ShipDesignDB::LotteryDesign) PurpleAura::Attach(*hull);
  // A model that marks its own fires needs no others.
  if (design == ShipDesignDB::BlackPearlDesign && model.Points("centre").empty()) {
    PermanentFireFx::AttachPearl(*hull, HullLength, DeckHeight, owner);
  }
}

bool ShipView::Unseen() const {
  return OutOfSightForLocal(session, Ship()) || HiddenForLocal(session, Ship());
}

void ShipView::UpdateSinkVisual() {
  // On the first frame after a sunk ship is restored the amount is still above 0, so the code
  // below runs once more and sets the hull upright.
  if (!Ship().IsSunk() && sinkAmount == 0) return;
  // Sinking takes 1 / 0.45, about 2.2 seconds; halfway the hull is 1.6 lower, pitched by 4 and
  // rolled by 14 degrees.
  sinkAmount = Ship().IsSunk() ? MoveTowards(sinkAmount, 1, SinkRate * DeltaTime()) : 0;
  if (!hull) return;
  // Flat drops the depth of the last frame, so it does not add up, and keeps the centring offset
  // from BuildHull.
  hull->SetLocalPosition(Flat(hull->LocalPosition()) - Up * (SinkDepth * sinkAmount));
  hull->SetLocalRotation(EulerRotation(SinkPitch * sinkAmount, 0, SinkRoll * sinkAmount));
}

// Whoever may see a hidden ship, its own player or an administrator, sees a ghost.
void ShipView::UpdateHiddenVisual() {
  const bool invisible = Unseen();
  const bool ghost = Ship().hidden && !invisible;
  GetNode().opacity = invisible ? 0 : 1;

  auto& cache = Gui::GetResources().Shared<GhostCache>();
  // Materials are swapped only when the state changes. The originals go back first, so a ghost
  // copy is always made from an original and never from another ghost.
  if (std::exchange(ghostShown, ghost) != ghost) {
    for (const auto& [renderer, materials] : solidParts) {
      renderer->materials = materials;
      if (!ghost) continue;
      for (MaterialPtr& material : renderer->materials) material = cache.GhostOf(material);
    }
  }
  if (ghost) cache.PulseGhosts();
}

}  // namespace saltmere
