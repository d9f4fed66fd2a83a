/*
 * Puts two flat meshes on screen for the map in view: a surface painted by the ground shader, and
 * a layer of prop quads cut from one atlas. WarmUp fills a shared store with pictures and meshes
 * for a guessed map, and Show takes from that store what fits, makes the rest on the spot and then
 * empties it. Decoding is kept apart from texture making, so that only the first runs off the
 * thread. The detail and wave patterns are shared by all maps and outlive the store.
 */
#include "client/sea/ground.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "client/sea/ground_shader.h"
#include "game/world/map_data.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/gfx/scene_shaders.h"
#include "platform/gfx/warm_up.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

// Both come before all else, the props over the surface.
constexpr int SurfaceOrder = -2;
constexpr int PropsOrder = -1;
// Beyond the map's edges the clamped pictures give open sea.
constexpr float SurfaceMargin = 20;
// Every motion of the water repeats after this many seconds.
constexpr double WaterPeriod = 1000;
// A vertex colour ends at 1, and a prop's shade may lie above that.
constexpr float BrightestShade = 2;
// A prop's line holds x, y, width and height on the map, then x, y, width and height in the
// atlas's pixels, then the shade.
constexpr size_t PropFields = 9;

// The shader counts rows from the north. The decoding may run on another thread, the rest on the resources'.
Resources::Decoding DecodeNorthFirst(const Resources& resources, const std::string& file) {
  // A file that can't be decoded leaves the image empty. That passes through here untouched and
  // ends as a null texture in MakeNorthFirst.
  Resources::Decoding decoding = resources.DecodeFile("Ground/" + file);
  if (decoding.image) decoding.image->FlipVertically();
  return decoding;
}

TexturePtr MakeNorthFirst(Resources& resources, Resources::Decoding decoding, TextureOptions options = {}) {
  auto image = resources.Finish(std::move(decoding));
  return image ? MakeTexture(std::move(*image), options) : nullptr;
}

TexturePtr LoadNorthFirst(Resources& resources, const std::string& file, TextureOptions options = {}) {
  return MakeNorthFirst(resources, DecodeNorthFirst(resources, file), options);
}

std::string BaseFile(const MapInfo& map) { return fmt::format("base{}.jpg", map.art); }
std::string ControlFile(const MapInfo& map) { return fmt::format("control{}.png", map.art); }

// A map's own pictures and meshes, made ahead of its first sight. Showing a map takes what it finds here and
// lets go of the rest, so a guess that missed costs nothing but the time.
struct ReadyGround {
  // Moves the picture out, so a second call for the same file before Clear finds a null entry.
  // Only a file with no entry at all is loaded here, which takes the full decoding time at that
  // moment.
  TexturePtr Take(Resources& resources, const std::string& file) {
    auto found = pictures.find(file);
    return found != pictures.end() ? std::move(found->second) : LoadNorthFirst(resources, file);
  }
  // Null tells the caller to build the mesh itself, either because the store holds another map's
  // meshes or because this one was already taken.
  MeshPtr TakeMesh(int shown, MeshPtr& mesh) { return shown == meshesMap ? std::move(mesh) : nullptr; }
  void Clear() {
    pictures.clear();
    meshesMap = -1;
    surface = props = nullptr;
  }

  std::map<std::string, TexturePtr> pictures;
  int meshesMap = -1;
  MeshPtr surface;
  MeshPtr props;
};

// The first constructor loads both patterns at once; the second takes textures already made, as
// the warm-up does with what it decoded off the thread.
struct GroundPatterns {
  static constexpr TextureOptions Tiled{.mipmaps = true, .wrap = TextureWrap::Repeat};

  static constexpr std::array Files{"detail.png", "waves.png"};

  explicit GroundPatterns(Resources& resources)
      : detail(LoadNorthFirst(resources, Files[0], Tiled)),
        waves(LoadNorthFirst(resources, Files[1], Tiled)) {}
  GroundPatterns(TexturePtr detail, TexturePtr waves) : detail(std::move(detail)), waves(std::move(waves)) {}

  TexturePtr detail;
  TexturePtr waves;
};

// Flat quads, given as rectangles east and south of a map's north-west corner.
struct MapQuads {
  // Rectangles count south from the map's north edge while world z grows north, hence the minus at
  // z. A place of {10, 20, 5, 5} has its south-east corner at MinX + 15, MaxZ - 25.
  void Add(const Rect& place, const Rect& uv, Color color = White) {
    // The indices come first, because the count of vertices so far is the new quad's first index.
    AppendQuadIndices(indices, Count(vertices));
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
      const Vec2 at = place.Position() + corner * place.Size();
      vertices.push_back({{map.MinX() + at.x, 0, map.MaxZ() - at.y},
                          uv.Position() + corner * uv.Size(),
                          Pixel::From(color)});
    }
  }
  // Moves both lists into the mesh, so it must be the last call on these quads.
  MeshPtr Finish() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }

  const MapInfo& map;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// The same rectangle serves as place and as texture coordinates, so the shader receives map units
// and not 0 to 1. They run from -20 to the width plus 20.
MeshPtr SurfaceMesh(const MapInfo& map) {
  const Rect whole = Rect{0, 0, map.width, map.height}.Inset(-SurfaceMargin);
  MapQuads quads{map};
  quads.Add(whole, whole);
  return quads.Finish();
}

MaterialPtr SurfaceMaterial(Resources& resources, const MapInfo& map, const FrameClock& clock) {
  const auto& patterns = resources.Shared<GroundPatterns>();
  auto& ready = resources.Shared<ReadyGround>();
  const std::vector<std::pair<const char*, TexturePtr>> samplers{
      {"uBase", ready.Take(resources, BaseFile(map))},
      {"uControl", ready.Take(resources, ControlFile(map))},
      {"uDetail", patterns.detail},
      {"uWaves", patterns.waves}};
  // The closure holds its own copy of the samplers, which keeps the textures alive as long as the
  // material. The clock is held by reference and must outlive it.
  const auto setUniforms = [samplers, &clock](Gpu& gpu, Shader& shader) {
    for (int unit = 0; unit < Count(samplers); ++unit) {
      gpu.Bind(samplers[unit].second.get(), unit);
      shader.Set(samplers[unit].first, unit);
    }
    // The remainder is taken in double before the cast, so the float stays fine-grained however
    // long the game runs: 2500.25 becomes 500.25. The wrap shows no jump because the shader's
    // speeds all give whole turns in 1000 seconds, such as 0.004 * 1000 = 4 and 0.17 * 1000 = 170.
    // A new speed there must do the same.
    shader.Set("uTime", static_cast<float>(std::fmod(clock.Time(), WaterPeriod)));
  };
  return MakeMaterial({.name = "Ground",
                       .blend = Blend::Opaque,
                       .queue = OpaqueQueue,
                       .shader = &GroundShader,
                       .setUniforms = setUniforms});
}

// Needs the atlas's size in pixels to turn the list's pixel places into texture coordinates. A map
// without a list gets an empty mesh.
MeshPtr PropsMesh(const Resources& resources, const MapInfo& map, Vec2 atlas) {
  MapQuads quads{map};
  const std::string list = resources.Text(fmt::format("Ground/props{}", map.art)).value_or("");
  for (const std::string& line : Split(list, '\n')) {
    std::vector<float> n;
    // An unreadable field counts as 0 and keeps its place, so the fields after it don't shift.
    for (const std::string& field : Split(line, ' ')) n.push_back(ParseFloat(field).value_or(0));
    // Also passes over the blank line that a final line break leaves.
    if (n.size() != PropFields) continue;
    // The list counts pixels from the atlas's top, texture coordinates from its bottom, so the
    // height is negative. With an atlas 1024 high, y 256 and height 128 run from 0.75 at the
    // quad's north edge to 0.625 at its south.
    const Rect uv{n[4] / atlas.x, 1 - n[5] / atlas.y, n[6] / atlas.x, -n[7] / atlas.y};
    // A shade of 1.4 is stored as 0.7, and the props' material multiplies by BrightestShade to
    // bring it back. The two must change together.
    quads.Add({n[0], n[1], n[2], n[3]}, uv, (White * (n[8] / BrightestShade)).WithAlpha(1));
  }
  return quads.Finish();
}

}  // namespace

void Ground::WarmUp(Resources& resources, int map, saltmere::WarmUp& warmUp) {
  warmUp.AddShader(GroundShader);
  // The surface, with its base, control, detail and waves, and the props over it.
  warmUp.AddDraw(GroundShader, {.blend = Blend::Opaque, .depthTest = true, .depthWrite = true},
                 Mesh::Layout(), SceneRenderer::InstanceVectors,
                 {{}, {}, GroundPatterns::Tiled, GroundPatterns::Tiled});
  warmUp.AddDraw(UnlitMeshShader, {.blend = Blend::Premultiplied}, Mesh::Layout(),
                 SceneRenderer::InstanceVectors, {{.mipmaps = true}});
  // The outer function only decodes; the one it returns makes the textures. The shared pointer
  // lets that one carry the decodings without copying them, and as it moves them out it can run
  // only once.
  warmUp.AddOffThread([&resources]() -> saltmere::WarmUp::Adoption {
    auto decodings = std::make_shared<std::array<Resources::Decoding, 2>>();
    for (size_t i = 0; i < decodings->size(); ++i)
      (*decodings)[i] = DecodeNorthFirst(resources, GroundPatterns::Files[i]);
    return [&resources, decodings] {
      auto& [detail, waves] = *decodings;
      resources.Keep(std::make_shared<GroundPatterns>(
          MakeNorthFirst(resources, std::move(detail), GroundPatterns::Tiled),
          MakeNorthFirst(resources, std::move(waves), GroundPatterns::Tiled)));
    };
  });
  warmUp.AddUpload([&resources] { return resources.Shared<GroundPatterns>().detail.get(); });
  warmUp.AddUpload([&resources] { return resources.Shared<GroundPatterns>().waves.get(); });
  warmUp.AddPicture(resources, "Ground/props");
  // The props' mesh depends on the atlas's size, so without the atlas nothing is stored and Show
  // builds the meshes. The store has room for one map's meshes: a later guess replaces an earlier
  // one.
  warmUp.Add([&resources, map] {
    const TexturePtr& atlas = resources.Picture("Ground/props");
    auto& ready = resources.Shared<ReadyGround>();
    if (ready.meshesMap == map || !atlas) return;
    ready.meshesMap = map;
    ready.surface = SurfaceMesh(MapData::Get(map));
    ready.props = PropsMesh(resources, MapData::Get(map), atlas->Size());
  });
  for (const std::string& file : {BaseFile(MapData::Get(map)), ControlFile(MapData::Get(map))}) {
    warmUp.AddOffThread([&resources, file]() -> saltmere::WarmUp::Adoption {
      return [&resources, file,
              decoding = std::make_shared<Resources::Decoding>(DecodeNorthFirst(resources, file))] {
        auto& ready = resources.Shared<ReadyGround>();
        // A picture already in the store stays, and the new decoding is dropped.
        if (!ready.pictures.contains(file))
          ready.pictures[file] = MakeNorthFirst(resources, std::move(*decoding));
      };
    });
    // Looks the picture up only when the upload's turn comes, since Show may have emptied the
    // store by then; null stands for that.
    warmUp.AddUpload([&resources, file] {
      const auto& pictures = resources.Shared<ReadyGround>().pictures;
      const auto found = pictures.find(file);
      return found != pictures.end() ? found->second.get() : nullptr;
    });
  }
}

// Both renderers start without a mesh and live on from map to map; Show only changes their mesh
// and material.
Ground::Ground(Scene& scene, Resources& resources)
    : resources(resources),
      surface(scene.Create("Ground").Add<MeshRenderer>(nullptr)),
      props(scene.Create("Props").Add<MeshRenderer>(nullptr)) {
  surface.sortingOrder = SurfaceOrder;
  props.sortingOrder = PropsOrder;
}

void Ground::Show(int map) {
  if (std::exchange(shownMap, map) == map) return;
  const MapInfo& info = MapData::Get(map);
  auto& ready = resources.Shared<ReadyGround>();
  // Everything wanted from the store, meshes and pictures alike, must be taken before Clear below.
  // Clearing first would still show the map, but all of it would be made again here.
  surface.mesh = ready.TakeMesh(map, ready.surface);
  if (!surface.mesh) surface.mesh = SurfaceMesh(info);
  surface.SetMaterial(SurfaceMaterial(resources, info, surface.GetScene().Clock()));
  MeshPtr readyProps = ready.TakeMesh(map, ready.props);
  ready.Clear();

  const TexturePtr& atlas = resources.Picture("Ground/props");
  if (!atlas) return;
  props.mesh = readyProps ? std::move(readyProps) : PropsMesh(resources, info, atlas->Size());
  // The props lie at the same height as the surface, 0, so depth can't tell them apart; the
  // sorting order alone puts them on top.
  props.SetMaterial(MakeMaterial({.name = "Props",
                                  .texture = atlas,
                                  .color = (White * BrightestShade).WithAlpha(1),
                                  .queue = OpaqueQueue,
                                  .depthTest = false}));
}

}  // namespace saltmere
