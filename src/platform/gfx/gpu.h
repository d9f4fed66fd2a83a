// The thin layer over one OpenGL ES 3 context: its state, its shaders, and the count of draw calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/gfx/shader.h"

namespace saltmere {

class Gpu;
class Texture;

enum class Blend { Opaque, Alpha, Additive, Premultiplied };

struct DrawState {
  Blend blend = Blend::Alpha;
  bool depthTest = false;
  bool depthWrite = false;
  bool cullBack = false;

  bool operator==(const DrawState&) const = default;
};

// What a software driver compiles its routines for at a first draw: a program with its state, the layout of
// its vertices and the sampling of the pictures that it reads.
struct DrawCombination {
  const ShaderSource* shader = nullptr;
  DrawState state;
  // Three bits an attribute: its components and whether it is bytes; the instance's vec4s above them.
  uint64_t layout = 0;
  // Four bits for each texture unit that the program samples: one bound, its mipmaps, its wrap, its filter.
  uint32_t pictures = 0;

  bool operator==(const DrawCombination&) const = default;
};

struct DeviceInfo {
  std::string type;
  std::string version;
  std::string name;
  std::string shaderLevel;
  int maxSamples = 0;
  int maxTextureSize = 0;
  // The processor does the drawing.
  bool software = false;
};

// Owns one object of a context. It may go at any time, also while another context is current or after its
// own has closed: the context deletes the object at the start of its next frame.
class GpuObject {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };

  GpuObject() = default;
  GpuObject(const GpuObject&) = delete;
  ~GpuObject() { Release(); }

  // Makes the object unless this context has it already, and says whether it did.
  bool Ensure(Gpu& gpu, Kind kind);
  bool BelongsTo(const Gpu& gpu) const;
  unsigned Name() const { return name; }

 private:
  friend class Gpu;
  using Bin = std::vector<std::pair<Kind, unsigned>>;

  void Release();

  std::shared_ptr<Bin> bin;
  Kind kind = Kind::Texture;
  unsigned name = 0;
};

class Gpu {
 public:
  // For the current context.
  Gpu();
  ~Gpu();

  void BeginFrame(int width, int height);
  Vec2 ScreenSize() const { return screenSize; }

  // Compiled on first use. The source must outlive the context: make it a constant.
  Shader& Use(const ShaderSource& source);
  // Compile a program, or give the device a picture, ahead of their first draw; nothing is drawn.
  void Prepare(const ShaderSource& source);
  void Prepare(const Texture& texture);
  void SetState(const DrawState& state);
  // Null binds plain white.
  void Bind(const Texture* texture, int unit = 0);
  // Both in pixels from the bottom left; no rectangle turns clipping off.
  void SetViewport(const Rect& pixels);
  void SetScissor(const std::optional<Rect>& pixels);
  // While unseen, every draw and clear is cut to an empty rectangle, whatever scissor is asked for: the
  // device still readies all that those draws need, in a frame that shows something else. Past `until`
  // the draws are left out altogether, so that such a frame stays short and the next may go on.
  using Deadline = std::chrono::steady_clock::time_point;
  void SetUnseen(bool on, Deadline until = Deadline::max());
  // Whether the draw about to be made is left out, which is then counted.
  bool DropsDraw();
  int DrawsDropped() const { return drawsDropped; }
  // Clears the depth as well.
  void Clear(const Color& color);

  // With the layout of the vertices drawn, in DrawCombination's terms.
  void CountDrawCall(int triangles, uint64_t layout);
  // Since the frame began.
  int DrawCalls() const { return drawCalls; }
  // Since the context was made: the work that a first sight costs.
  int ProgramsCompiled() const { return programsCompiled; }
  int TexturesUploaded() const { return texturesUploaded; }
  int CombinationsDrawn() const { return Count(combinations); }
  bool HasDrawn(const DrawCombination& combination) const;
  const DeviceInfo& Device() const { return device; }

 private:
  friend class GpuObject;

  void EmptyBin();
  Shader& Program(const ShaderSource& source);

  std::shared_ptr<GpuObject::Bin> bin = std::make_shared<GpuObject::Bin>();
  std::unordered_map<const ShaderSource*, Shader> shaders;
  std::unique_ptr<Texture> white;
  const Shader* currentShader = nullptr;
  const ShaderSource* currentSource = nullptr;
  uint32_t boundPictures = 0;
  bool unseen = false;
  Deadline unseenUntil = Deadline::max();
  int drawsDropped = 0;
  std::vector<DrawCombination> combinations;
  std::optional<DrawState> currentState;
  DeviceInfo device;
  Vec2 screenSize{};
  int drawCalls = 0;
  int waitingTriangles = 0;
  int programsCompiled = 0;
  int texturesUploaded = 0;
};

}  // namespace saltmere
