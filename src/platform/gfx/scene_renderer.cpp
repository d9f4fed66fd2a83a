/*
 * Draws a scene in steps: the queue gathers and sorts the items, BuildCalls writes them out as
 * quads or mesh instances and merges neighbours into calls, the quads are uploaded, and the calls
 * are drawn in order. A call points to an item of the queue and to a range in the quads or
 * instances, so it holds good only until the next Render refills them. The picture goes straight
 * to the screen, or through the render target when scaling or multisampling asks for it.
 */
#include "platform/gfx/scene_renderer.h"

#include "platform/gfx/mesh.h"
#include "platform/gfx/scene_shaders.h"

namespace saltmere {
namespace {

// A wish only: RenderTarget::Begin lowers the samples to what the device can do.
constexpr RenderSettings HardwareSettings{.msaaSamples = 4};
// In software a triangle costs much the same however small it is.
constexpr RenderSettings SoftwareSettings{.smallestParticle = 2};
constexpr float MinRenderScale = 0.1f;
constexpr float MaxRenderScale = 2;

// Quads come first, so a material's own shader applies to meshes alone, and there it wins over the
// lit setting.
const ShaderSource& ShaderOf(const DrawItem& item) {
  if (!item.mesh) return QuadShader;
  if (item.material->shader) return *item.material->shader;
  if (!item.material->lit) return UnlitMeshShader;
  return item.texture ? LitTexturedMeshShader : LitMeshShader;
}

// Moves the multiplying by alpha into the shader, after which all but opaque things blend as
// premultiplied. Additive writes an alpha of 0, which leaves what lies behind undimmed: a colour
// of 0.8 at alpha 0.5 adds 0.4 to it.
void BlendInShader(Shader& shader, DrawState& state) {
  shader.Set("straightAlpha", state.blend == Blend::Alpha || state.blend == Blend::Additive ? 1.0f : 0.0f);
  shader.Set("covers", state.blend == Blend::Additive ? 0.0f : 1.0f);
  if (state.blend != Blend::Opaque) state.blend = Blend::Premultiplied;
}

}  // namespace

SceneRenderer::SceneRenderer(Gpu& gpu) : gpu(gpu) {
  settings = gpu.Device().software ? SoftwareSettings : HardwareSettings;
}

void SceneRenderer::Render(const Scene& scene, const Camera& camera) {
  queue.Gather(scene, camera);
  // The orthographic size is half the view's height: a size of 5 over 500 pixels gives 0.02 units
  // per pixel, and a smallest particle of 2 pixels is then 0.04 units wide.
  const float unitsPerPixel = 2 * camera.orthographicSize / camera.PixelRect().height;
  quads.Begin({camera.Right(), camera.Upward(), camera.Forward()}, settings.smallestParticle * unitsPerPixel);
  BuildCalls();
  quads.Upload(gpu);

  const Rect pixels = camera.PixelRect();
  const float scale = Clamp(settings.renderScale, MinRenderScale, MaxRenderScale);
  const bool direct = scale == 1 && settings.msaaSamples <= 1;
  gpu.SetViewport(pixels);
  // A clear heeds the scissor but not the viewport, so direct drawing needs one to spare the rest
  // of the screen. With the target it must be off, as it would cut both the clear and the final
  // blit.
  gpu.SetScissor(direct ? std::optional(pixels) : std::nullopt);
  if (!direct) target.Begin(gpu, pixels.Size() * scale, settings.msaaSamples);

  gpu.Clear(camera.background);
  const Mat4 viewProjection = camera.ViewProjection();
  for (const Call& call : calls) Draw(call, viewProjection);

  if (!direct) target.End(pixels);
  gpu.SetScissor({});
  gpu.SetViewport({0, 0, gpu.ScreenSize().x, gpu.ScreenSize().y});
}

// Only neighbours in the queue are merged, which keeps the sorted order. If 10 quads are written
// and an item adds 3, its call is first 10, count 3; a next item that can share it and adds 2
// makes the count 5.
void SceneRenderer::BuildCalls() {
  calls.clear();
  instances.clear();
  for (const DrawItem& item : queue.Items()) {
    const auto written = [&] { return item.mesh ? Count(instances) : quads.QuadCount(); };
    if (calls.empty() || !CanShareCall(*calls.back().item, item)) calls.push_back({&item, written(), 0});
    const Renderer& renderer = *item.renderer;
    if (item.mesh) {
      instances.push_back({renderer.GetNode().WorldMatrix(), renderer.DrawnColor(*item.material),
                           renderer.emissionOverride.value_or(item.material->emission)});
    } else {
      renderer.WriteQuads(item.slot, quads);
    }
    calls.back().count = written() - calls.back().first;
  }
}

// A fading solid blends but still writes depth, because that follows the material and not the
// fade. Quads are never culled, whichever way they face.
DrawState SceneRenderer::StateOf(const DrawItem& item) const {
  const Material& material = *item.material;
  const bool solid = material.blend == Blend::Opaque;
  return {.blend = solid && item.renderer->Faded() ? Blend::Alpha : material.blend,
          .depthTest = material.depthTest,
          .depthWrite = solid,
          .cullBack = item.mesh && !material.doubleSided && !settings.cullOff};
}

bool SceneRenderer::CanShareCall(const DrawItem& a, const DrawItem& b) const {
  // A mesh group has one material, mesh and part, and what differs between its members travels in
  // the instances.
  if (a.mesh || b.mesh) return a.group == b.group;
  // Quads carry their material's colour in their vertices.
  return a.texture == b.texture && StateOf(a) == StateOf(b);
}

void SceneRenderer::Draw(const Call& call, const Mat4& viewProjection) {
  const DrawItem& item = *call.item;
  const Material& material = *item.material;
  const ShaderSource& source = ShaderOf(item);
  Shader& shader = gpu.Use(source);
  shader.Set("viewProjection", viewProjection);
  DrawState state = StateOf(item);
  // Told apart by address: these two use the fragment shader that has the blend uniforms. Other
  // shaders leave the blending to the device as the state says.
  if (&source == &QuadShader || &source == &UnlitMeshShader) BlendInShader(shader, state);
  gpu.SetState(state);
  gpu.Bind(item.texture);
  if (!item.mesh) return quads.Draw(gpu, call.first, call.count);

  shader.Set("uvTransform", glm::vec4(material.textureScale, material.textureOffset));
  if (material.lit) SetLight(shader, material);
  if (material.setUniforms) material.setUniforms(gpu, shader);
  const MeshPart& part = item.mesh->Parts()[item.slot];
  item.mesh->Buffer(gpu).DrawInstances(gpu, part.firstIndex, part.indexCount,
                                       std::as_bytes(std::span(instances).subspan(call.first, call.count)),
                                       sizeof(Instance));
}

void SceneRenderer::SetLight(Shader& shader, const Material& material) const {
  const Vec3 toSun = Normalized(lighting.toSun);
  shader.Set("toSun", toSun);
  // The camera's forward points into the scene, so its negative points to the viewer. One vector
  // serves all vertices, as an orthographic view has the same direction everywhere.
  shader.Set("halfway", Normalized(toSun - quads.View().forward));
  shader.Set("sunColor", lighting.sun);
  shader.Set("toFill", Normalized(lighting.toFill));
  shader.Set("fillColor", lighting.fill);
  shader.Set("skyColor", lighting.sky);
  shader.Set("seaColor", lighting.sea);
  shader.Set("smoothness", material.smoothness);
  shader.Set("metallic", material.metallic);
  shader.Set("premultiplied", material.blend == Blend::Premultiplied ? 1 : 0);
}

}  // namespace saltmere
