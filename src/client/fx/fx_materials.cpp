/*
 * Keeps one set of particle materials for all effects of a client and hands out references to
 * them. The set lives in the shared resources, where the getters find it through Materials().
 * TintedFire adds to the set on demand, while CreateMaterial gives each caller a separate
 * material.
 */
#include "client/fx/fx_materials.h"

#include <list>

#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr int StarQueue = 3100;

MaterialPtr ParticleMaterial(std::string name, Blend blend, std::string_view picture,
                             int queue = TransparentQueue) {
  return MakeMaterial({.name = std::move(name),
                       .texture = Gui::GetResources().Picture(picture),
                       .blend = blend,
                       .queue = queue});
}

struct FxMaterials {
  MaterialPtr fireMat = ParticleMaterial("FireFx", Blend::Additive, "FX/soft_dot");
  MaterialPtr smokeMat = ParticleMaterial("FireSmoke", Blend::Alpha, "FX/soft_smoke");
  MaterialPtr softDotAlpha = ParticleMaterial("SoftDotAlpha", Blend::Alpha, "FX/soft_dot");
  // Differs from fireMat in its queue as well as its picture.
  MaterialPtr starMat = ParticleMaterial("Star", Blend::Additive, "FX/sparkle_star", StarQueue);
  // A list, since references to its entries are handed out.
  std::list<MaterialPtr> tintedFires{fireMat};
};

FxMaterials& Materials() { return Gui::GetResources().Shared<FxMaterials>(); }

}  // namespace

const MaterialPtr& GetFireMaterial() { return Materials().fireMat; }
const MaterialPtr& GetSmokeMaterial() { return Materials().smokeMat; }
const MaterialPtr& SoftDotAlpha() { return Materials().softDotAlpha; }
const MaterialPtr& StarMaterial() { return Materials().starMat; }

const MaterialPtr& TintedFire(std::string name, const Color& tint, int queue) {
  std::list<MaterialPtr>& fires = Materials().tintedFires;
  for (const MaterialPtr& known : fires) {
    // The material's own colour and queue serve as the key, so a caller must not change what it
    // gets: others may hold it, and a later request would no longer find it.
    if (known->color == tint && known->queue == queue) return known;
  }
  const MaterialPtr& made = fires.emplace_back(CreateMaterial(true));
  made->name = std::move(name);
  made->color = tint;
  made->queue = queue;
  return made;
}

MaterialPtr CreateMaterial(bool additive) {
  return MakeMaterial(additive ? *GetFireMaterial() : *GetSmokeMaterial());
}

}  // namespace saltmere
