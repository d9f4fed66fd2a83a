#include "client/fx/above_sprites.h"

#include <map>

#include "platform/gfx/renderer.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"
#include "platform/scene/node.h"

namespace saltmere::CannonVolley {
namespace {

// Keyed by the source itself, which the copy keeps alive, so that no new material takes a freed one's place.
struct AboveMats {
  std::map<MaterialPtr, MaterialPtr> copies;
};

MaterialPtr MakeAboveCopy(const Material& source) {
  Material copy = source;
  copy.name += "_AboveSprites";
  copy.queue = source.queue < LastOpaqueQueue ? AboveSpriteQueue : AboveTransparentQueue;
  return MakeMaterial(std::move(copy));
}

}  // namespace

const MaterialPtr& AboveSprites(const MaterialPtr& material) {
  if (!material || material->queue > TransparentQueue) return material;
  MaterialPtr& copy = Gui::GetResources().Shared<AboveMats>().copies[material];
  if (!copy) copy = MakeAboveCopy(*material);
  return copy;
}

void DrawAboveSprites(Node& root) {
  for (Renderer* renderer : root.GetAll<Renderer>(Search::IncludeInactive)) {
    renderer->sortingOrder = AboveSpriteOrder;
    for (MaterialPtr& material : renderer->materials) material = AboveSprites(material);
  }
}

}  // namespace saltmere::CannonVolley
