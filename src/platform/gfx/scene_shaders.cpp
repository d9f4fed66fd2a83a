/*
 * Holds the GLSL for quads and meshes, and pairs it into the sources from which the scene renderer
 * chooses. Quads arrive in world space with their final colours, while meshes take a model matrix
 * and colours from each instance. Quads and unlit meshes share a fragment shader. Both lit sources
 * share a vertex shader that does all the lighting, so that their fragment shaders only pick or
 * combine its results.
 */
#include "platform/gfx/scene_shaders.h"

namespace saltmere {
namespace {

constexpr char QuadVertexShader[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 tint;
void main() {
  uv = vertexUv;
  tint = vertexColor;
  gl_Position = viewProjection * vec4(position, 1.0);
})";

// It does the blend's multiplying itself: the device would first cut a colour above 1, and lose the glow.
constexpr char UnlitFragmentShader[] = R"(
uniform sampler2D picture;
uniform float straightAlpha, covers;
in vec2 uv;
in vec4 tint;
out vec4 pixel;
void main() {
  vec4 color = texture(picture, uv) * tint;
  float alpha = clamp(color.a, 0.0, 1.0);
  pixel = vec4(color.rgb * mix(1.0, alpha, straightAlpha), alpha * covers);
})";

// The model matrix takes locations 4 to 7, so the colours start at 8; these six vectors are
// SceneRenderer's InstanceVectors. In Light, a normal straight up gets the sky colour and one
// straight down the sea's, and the root turns a linear 0.25 into 0.5. In Highlight, a smoothness
// of 0.5 gives a sharpness of 21: facing 1 yields 0.5, but facing 0.9 only about 0.045. A
// premultiplied material has its colour multiplied by alpha before the lighting, so the shine
// added later keeps its full strength.
constexpr char LitVertexShader[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec3 vertexNormal;
layout(location = 4) in mat4 model;
layout(location = 8) in vec4 baseColor;
layout(location = 9) in vec4 emission;
uniform mat4 viewProjection;
uniform vec4 uvTransform;
uniform vec3 toSun, toFill, halfway, sunColor, fillColor, skyColor, seaColor;
uniform float smoothness, metallic;
uniform bool premultiplied;
out vec2 uv;
out vec4 diffuse, front;
out vec3 shine, back;

vec3 Light(vec3 normal) {
  vec3 light = mix(seaColor, skyColor, normal.y * 0.5 + 0.5) + sunColor * max(dot(normal, toSun), 0.0) +
               fillColor * max(dot(normal, toFill), 0.0);
  // Lights add up linearly, while colours are as the screen shows them.
  return sqrt(light) * (1.0 - 0.2 * metallic);
}

float Highlight(vec3 normal) {
  float facing = max(dot(normal, halfway), 0.0);
  float sharpness = 6.0 + 60.0 * smoothness * smoothness;
  float spot = facing / (sharpness - sharpness * facing + facing);
  return spot * spot * smoothness;
}

void main() {
  vec3 normal = normalize(mat3(model) * vertexNormal);
  vec4 base = vertexColor * baseColor;
  vec3 surface = premultiplied ? base.rgb * base.a : base.rgb;
  vec3 gloss = mix(vec3(smoothness), base.rgb + 0.3, metallic);
  uv = vertexUv * uvTransform.xy + uvTransform.zw;
  diffuse = vec4(surface * Light(normal), base.a);
  shine = gloss * Highlight(normal) + emission.rgb;
  front = diffuse + vec4(shine, 0.0);
  back = surface * Light(-normal) + emission.rgb;
  gl_Position = viewProjection * (model * vec4(position, 1.0));
})";

// Back faces show the light computed for the reversed normal, without a highlight. Both sides
// share one alpha.
constexpr char LitFragmentShader[] = R"(
in vec4 front;
in vec3 back;
out vec4 pixel;
void main() { pixel = vec4(gl_FrontFacing ? front.rgb : back, front.a); }
)";

// The shine is added after the texture, so dark parts of the picture dim neither highlight nor
// emission.
constexpr char LitTexturedFragmentShader[] = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 diffuse;
in vec3 shine;
out vec4 pixel;
void main() { pixel = texture(picture, uv) * diffuse + vec4(shine, 0.0); }
)";

}  // namespace

// Uses the same instance locations as the lit shader but skips the normal and the emission.
// UnlitFragmentShader does not read worldPosition, which GLSL allows.
const char UnlitMeshVertexShader[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 4) in mat4 model;
layout(location = 8) in vec4 baseColor;
uniform mat4 viewProjection;
uniform vec4 uvTransform;
out vec3 worldPosition;
out vec2 uv;
out vec4 tint;
void main() {
  worldPosition = (model * vec4(position, 1.0)).xyz;
  uv = vertexUv * uvTransform.xy + uvTransform.zw;
  tint = vertexColor * baseColor;
  gl_Position = viewProjection * vec4(worldPosition, 1.0);
})";

// SceneRenderer compares the addresses of this and UnlitMeshShader, so a copy of either would not
// get its blend uniforms set.
const ShaderSource QuadShader{"Quads", QuadVertexShader, UnlitFragmentShader};
const ShaderSource UnlitMeshShader{"Unlit", UnlitMeshVertexShader, UnlitFragmentShader};
const ShaderSource LitMeshShader{"Lit", LitVertexShader, LitFragmentShader};
const ShaderSource LitTexturedMeshShader{"LitTextured", LitVertexShader, LitTexturedFragmentShader};

}  // namespace saltmere
