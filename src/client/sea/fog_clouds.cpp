/*
 * Paints one seamless cloud picture from noise and lays it over the sea twice in a single pass.
 * CloudField works out the density on a coarse grid, and BaseImage enlarges it and adds colour and
 * grain. The texture is shared as FogBase: WarmUpFog prepares it ahead, and SetFogUniforms binds
 * it and slides both layers with the time.
 */
#include "client/sea/fog_clouds.h"

#include <memory>

#include "platform/core/random.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/gfx/scene_shaders.h"
#include "platform/gfx/warm_up.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr int FieldSize = 256;
// The picture is thus 1024 texels wide, while the costly noise is worked out for only 256 by 256
// points.
constexpr int TexelsPerSample = 4;
constexpr uint64_t GrainSeed = 777;
constexpr int FogQueue = 3100;

// The uniform names must match those in the fragment shader.
struct Layer {
  const char* tintUniform;
  const char* placeUniform;
  Color tint;
  // World units to one repeat of the picture, and repeats a second.
  float tile;
  // Times the tile, each layer moves about 0.32 units a second along x, in opposite directions.
  Vec2 drift;
};

constexpr Layer Layers[] = {
    {"baseTint", "basePlace", {1.3f, 1.3f, 1.3f, 0.05f}, 132, {0.00243f, 0.00143f}},
    {"wispTint", "wispPlace", {1.45f, 1.45f, 1.45f, 0.02f}, 113, {-0.00279f, -0.00164f}}};

// Both layers in one pass: each covers the whole screen, which is dear in software.
constexpr char FogFragmentShader[] = R"(
uniform sampler2D picture;
uniform vec4 baseTint, wispTint;
uniform vec3 basePlace, wispPlace;
in vec3 worldPosition;
in vec4 tint;
out vec4 pixel;
vec4 Layer(vec4 color, vec3 place) {
  vec4 cloud = texture(picture, worldPosition.xz * place.z + place.xy) * color;
  return vec4(cloud.rgb, 1.0) * cloud.a * tint.a;
}
void main() {
  vec4 wisp = Layer(wispTint, wispPlace);
  pixel = wisp + Layer(baseTint, basePlace) * (1.0 - wisp.a);
})";

// The shader multiplies colour by alpha itself, so it must be drawn with premultiplied blending.
// The wisps lie on top: where their alpha is 0.2, 0.8 of the base comes through.
const ShaderSource FogShader{"Fog", UnlitMeshVertexShader, FogFragmentShader};

float Smooth(float from, float to, float value) { return SmoothStep(0, 1, InverseLerp(from, to, value)); }

float Hash(int x, int y, int period) {
  // The remainder is made positive, so that -1 falls on period - 1 and the noise joins up at its
  // edges.
  const auto wrapped = [period](int value) {
    return static_cast<uint32_t>((value % period + period) % period);
  };
  uint32_t h = static_cast<uint32_t>(period) * 982451653u + wrapped(x) * 374761393u + wrapped(y) * 668265263u;
  h = (h ^ static_cast<uint32_t>(static_cast<int32_t>(h) >> 13)) * 1274126177u;
  // Folds the two 16-bit halves together, which gives at most 65535 and so a result from 0 to 1.
  return static_cast<float>((h & 0xFFFF) ^ (h >> 16)) / 65535;
}

// Blends the hashes of the four lattice corners around the point, smoothly enough that no lattice
// lines show.
float TileNoise(Vec2 point, int period) {
  const int x = FloorToInt(point.x);
  const int y = FloorToInt(point.y);
  const auto row = [&](int at) {
    return SmoothStep(Hash(x, at, period), Hash(x + 1, at, period), point.x - x);
  };
  return SmoothStep(row(y), row(y + 1), point.y - y);
}

// Each octave has twice the period and half the weight of the one before. Scaling uv by a whole
// period lets every octave repeat after 1. Dividing by the total, 0.875 for three octaves, brings
// the sum back to 0 to 1, so there must be at least one octave.
float Fbm(Vec2 uv, int period, int octaves) {
  float sum = 0;
  float total = 0;
  for (float amplitude = 0.5f; octaves > 0; --octaves, period *= 2, amplitude /= 2) {
    sum += amplitude * TileNoise(uv * static_cast<float>(period), period);
    total += amplitude;
  }
  return sum / total;
}

std::vector<float> CloudField() {
  std::vector<float> field;
  for (int i = 0; i < FieldSize * FieldSize; ++i) {
    const Vec2 uv = Vec2(i % FieldSize, i / FieldSize) / static_cast<float>(FieldSize);
    const Vec2 warp(Fbm(uv + Vec2(0.37f, 0), 12, 3), Fbm(uv + Vec2(0, 0.61f), 12, 3));
    // The warp shifts the point by up to 0.1 either way, which breaks up the regular look of the
    // noise.
    const float cloud = Fbm(uv + (warp - 0.5f) * 0.2f, 9, 5);
    const float holes = Fbm(uv + Vec2(0.23f, 0.47f), 24, 3);
    // Holes thin a cloud to 35% of its density but never remove it.
    field.push_back(Smooth(0.36f, 0.7f, cloud) * (Smooth(0.28f, 0.62f, holes) * 0.65f + 0.35f));
  }
  return field;
}

// Blends the four nearest samples and wraps on both axes: x = 1023 lies three quarters of the way
// from column 255 to column 0, so the enlarged picture still tiles.
float SampleField(const std::vector<float>& field, int x, int y) {
  const auto fraction = [](int texel) {
    return static_cast<float>(texel % TexelsPerSample) / TexelsPerSample;
  };
  const int column = x / TexelsPerSample;
  const auto row = [&](int at) {
    const float* samples = &field[at % FieldSize * FieldSize];
    return Lerp(samples[column], samples[(column + 1) % FieldSize], fraction(x));
  };
  return Lerp(row(y / TexelsPerSample), row(y / TexelsPerSample + 1), fraction(y));
}

// Its grain keeps so faint a gradient from showing as bands.
Image BaseImage() {
  const std::vector<float> field = CloudField();
  Random random(GrainSeed);
  constexpr int Side = FieldSize * TexelsPerSample;
  const auto colorAt = [&](int x, int y) {
    const float density = SampleField(field, x, y);
    // Two random values less 1 lie around 0, with small grains more frequent than large ones.
    const float grain = random.Value() + random.Value() - 1;
    const float light = Clamp01(1 + 0.015f * grain);
    const float white = Smooth(0.25f, 0.9f, density);
    // Thin cloud is bluish and dense cloud white; the alpha starts from 0.06, so no spot is quite
    // clear.
    return Color{light * Lerp(0.72f, 1, white), light * Lerp(0.86f, 1, white), light,
                 (1 + 0.22f * grain) * Lerp(0.06f, 1, density)};
  };
  return Image::Paint(Side, Side, colorAt);
}

// The shader reads far outside 0 to 1, which needs a repeating texture.
constexpr TextureOptions BaseOptions{.wrap = TextureWrap::Repeat};

struct FogBase {
  TexturePtr baseTex = MakeTexture(BaseImage(), BaseOptions);
};

// The picture is painted when the fog is first drawn.
void SetFogUniforms(Gpu& gpu, Shader& shader) {
  gpu.Bind(Gui::GetResources().Shared<FogBase>().baseTex.get());
  for (const Layer& layer : Layers) {
    // Whole repeats do not change the picture, so they are dropped while the number is still a
    // double; a large float would make the drift jerk.
    const auto slid = [](float speed) { return static_cast<float>(std::fmod(speed * Gui::Time(), 1.0)); };
    shader.Set(layer.tintUniform, layer.tint);
    shader.Set(layer.placeUniform, Vec3(slid(layer.drift.x), slid(layer.drift.y), 1 / layer.tile));
  }
}

}  // namespace

void WarmUpFog(Resources& resources, WarmUp& warmUp) {
  warmUp.AddShader(FogShader);
  // Blend, shader and wrap are those the fog is really drawn with, and must change along with
  // MakeFogMaterial and BaseOptions.
  warmUp.AddDraw(FogShader, {.blend = Blend::Premultiplied}, Mesh::Layout(), SceneRenderer::InstanceVectors,
                 {{.wrap = TextureWrap::Repeat}});
  // Painted on the warm-up's thread.
  warmUp.AddOffThread([&resources]() -> WarmUp::Adoption {
    // The lambda's own captures are const, so the image is held by pointer and can still be moved
    // out rather than copied.
    return [&resources, painted = std::make_shared<Image>(BaseImage())] {
      resources.Keep(std::make_shared<FogBase>(FogBase{MakeTexture(std::move(*painted), BaseOptions)}));
    };
  });
  warmUp.AddUpload([&resources] { return resources.Shared<FogBase>().baseTex.get(); });
}

MaterialPtr MakeFogMaterial() {
  return MakeMaterial({.name = "SightFogBase",
                       .blend = Blend::Premultiplied,
                       .queue = FogQueue,
                       .depthTest = false,
                       .shader = &FogShader,
                       .setUniforms = SetFogUniforms});
}

}  // namespace saltmere
