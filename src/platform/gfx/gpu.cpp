/*
 * Wraps the OpenGL state that drawing needs and remembers what is set, so that repeated programs
 * and draw states cost no calls. BeginFrame resets the frame's target and counters; then Use,
 * SetState and Bind prepare a draw, and the drawing code asks DropsDraw before it and calls
 * CountDrawCall after it. GPU objects that are given up wait in a bin until EmptyBin deletes them.
 */
#include "platform/gfx/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/core/text.h"
#include "platform/gfx/texture.h"

namespace saltmere {
namespace {

constexpr int TrianglesPerFlush = 15000;

struct ObjectCalls {
  void (*create)(GLsizei, GLuint*);
  void (*destroy)(GLsizei, const GLuint*);
};

// By GpuObject::Kind.
constexpr ObjectCalls Calls[] = {{glGenTextures, glDeleteTextures},
                                 {glGenBuffers, glDeleteBuffers},
                                 {glGenVertexArrays, glDeleteVertexArrays},
                                 {glGenFramebuffers, glDeleteFramebuffers},
                                 {glGenRenderbuffers, glDeleteRenderbuffers}};

std::string DeviceString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

void Switch(GLenum feature, bool on) { (on ? glEnable : glDisable)(feature); }

}  // namespace

// Returns true when it has made a new object, whose contents or layout the caller must then set.
// An object of another Gpu goes to that one's bin first.
bool GpuObject::Ensure(Gpu& gpu, Kind wanted) {
  if (BelongsTo(gpu)) return false;
  Release();
  bin = gpu.bin;
  kind = wanted;
  Calls[static_cast<int>(kind)].create(1, &name);
  return true;
}

bool GpuObject::BelongsTo(const Gpu& gpu) const { return bin == gpu.bin; }

// Makes no OpenGL call itself; the name is deleted when the Gpu next empties its bin.
void GpuObject::Release() {
  if (bin) bin->emplace_back(kind, name);
}

Gpu::Gpu()
    : white(std::make_unique<Texture>(Image(1, 1, White))),
      device{"OpenGLES3", DeviceString(GL_VERSION), DeviceString(GL_RENDERER),
             DeviceString(GL_SHADING_LANGUAGE_VERSION)} {
  glGetIntegerv(GL_MAX_SAMPLES, &device.maxSamples);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &device.maxTextureSize);
  device.software = Contains(device.name, "llvmpipe") || Contains(device.name, "softpipe");
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  // The world is left-handed, so a face that points at the camera runs clockwise.
  glFrontFace(GL_CW);
}

Gpu::~Gpu() = default;

void Gpu::BeginFrame(int width, int height) {
  EmptyBin();
  screenSize = Vec2(width, height);
  drawCalls = waitingTriangles = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SetViewport({0, 0, screenSize.x, screenSize.y});
  SetScissor({});
}

void Gpu::EmptyBin() {
  for (const auto& [kind, name] : *bin) Calls[static_cast<int>(kind)].destroy(1, &name);
  bin->clear();
}

// Shaders are found by the address of their source, not by its text, so a source must stay in
// place as long as the Gpu uses it.
Shader& Gpu::Program(const ShaderSource& source) {
  auto [found, made] = shaders.try_emplace(&source, source);
  programsCompiled += made;
  return found->second;
}

void Gpu::Prepare(const ShaderSource& source) { Program(source); }

void Gpu::Prepare(const Texture& texture) { Bind(&texture); }

Shader& Gpu::Use(const ShaderSource& source) {
  Shader& shader = Program(source);
  if (currentShader != &shader) glUseProgram(shader.Program());
  currentShader = &shader;
  currentSource = &source;
  return shader;
}

void Gpu::SetState(const DrawState& state) {
  // The state is unset at first, so the first call sets everything. Changes made to these settings
  // elsewhere would go unnoticed here.
  if (currentState == state) return;
  currentState = state;
  Switch(GL_BLEND, state.blend != Blend::Opaque);
  glBlendFunc(state.blend == Blend::Premultiplied ? GL_ONE : GL_SRC_ALPHA,
              state.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  Switch(GL_DEPTH_TEST, state.depthTest);
  glDepthMask(state.depthWrite);
  Switch(GL_CULL_FACE, state.cullBack);
}

void Gpu::Bind(const Texture* texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  // Without a texture a white pixel is bound, so that a shader which multiplies by its sample
  // keeps its colour.
  const Texture& bound = texture ? *texture : *white;
  texturesUploaded += bound.Bind(*this);
  if (unit >= 8) return;
  const TextureOptions& options = bound.options;
  // Four bits for each unit, so eight units fill the 32 bits; the lowest marks the unit as bound.
  // A repeating texture with mipmaps in unit 1 gives 7 << 4 = 0x70.
  const uint32_t bits = 1 | uint32_t{options.mipmaps} << 1 |
                        uint32_t{options.wrap == TextureWrap::Repeat} << 2 |
                        uint32_t{options.filter == TextureFilter::Nearest} << 3;
  boundPictures = (boundPictures & ~(0xFu << (4 * unit))) | bits << (4 * unit);
}

void Gpu::SetViewport(const Rect& pixels) {
  glViewport(RoundToInt(pixels.x), RoundToInt(pixels.y), RoundToInt(pixels.width), RoundToInt(pixels.height));
}

// While this is on, the scissor is empty, so draws leave no pixels. Setting the scissor here makes
// the change hold at once, in both directions.
void Gpu::SetUnseen(bool on, Deadline until) {
  unseen = on;
  unseenUntil = until;
  SetScissor({});
}

// Unseen draws are still issued until the deadline has passed, and a deadline of max never passes.
bool Gpu::DropsDraw() {
  const bool drop =
      unseen && unseenUntil != Deadline::max() && std::chrono::steady_clock::now() > unseenUntil;
  drawsDropped += drop;
  return drop;
}

void Gpu::SetScissor(const std::optional<Rect>& pixels) {
  if (unseen) {
    Switch(GL_SCISSOR_TEST, true);
    glScissor(0, 0, 0, 0);
    return;
  }
  Switch(GL_SCISSOR_TEST, pixels.has_value());
  if (!pixels) return;
  // The edges are rounded, not the sizes, so that neighbouring rectangles meet: y 0.4 and height
  // 10.2 run from 0 to 11, where a rounded height would stop at 10. Negative sizes become 0, as
  // OpenGL rejects them.
  const int left = RoundToInt(pixels->x);
  const int low = RoundToInt(pixels->y);
  glScissor(left, low, std::max(0, RoundToInt(pixels->Right()) - left),
            std::max(0, RoundToInt(pixels->y + pixels->height) - low));
}

bool Gpu::HasDrawn(const DrawCombination& combination) const {
  return std::ranges::find(combinations, combination) != combinations.end();
}

void Gpu::CountDrawCall(int triangles, uint64_t layout) {
  const int units = currentShader ? std::min(currentShader->Samplers(), 8) : 0;
  // Leaves out units that the shader does not sample, whose leftover textures would make equal
  // draws look different. Two samplers keep the low 8 bits. Eight are handled apart, because
  // shifting a 32-bit number by 32 is undefined.
  const uint32_t sampled = units == 8 ? boundPictures : boundPictures & ((1u << (4 * units)) - 1);
  const DrawCombination combination{currentSource, currentState.value_or(DrawState{}), layout, sampled};
  if (!HasDrawn(combination)) combinations.push_back(combination);
  ++drawCalls;
  waitingTriangles += triangles;
  if (!device.software || waitingTriangles < TrianglesPerFlush) return;
  // In software the vertices are this thread's work and the pixels that of others, which can start now.
  glFlush();
  waitingTriangles = 0;
}

void Gpu::Clear(const Color& color) {
  // OpenGL clears the depth only while depth writing is on.
  SetState({.depthWrite = true});
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace saltmere
