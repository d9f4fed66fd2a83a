/*
 * Holds the two shader stages that paint the surface mesh. The fragment stage reads the distance
 * to the coast from the control picture's red, shifts the waterline with time and waves, works out
 * a land colour and a sea colour for the same spot, and mixes them by how wet it is. Sampler and
 * time names must match those the ground's material sets.
 */
#include "client/sea/ground_shader.h"

namespace saltmere {
namespace {

// Positions are in world space already, so no model matrix is applied. The place goes through in
// map units, and the fragment stage scales it for each picture.
constexpr char GroundVertexShader[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 place;
uniform mat4 viewProjection;
out vec2 vPlace;
void main() {
  vPlace = place;
  gl_Position = viewProjection * vec4(position, 1.0);
})";

// art/maps/preview.py runs this text too, for its contact sheets.
constexpr char GroundFragmentShader[] = R"glsl(
uniform sampler2D uBase;
uniform sampler2D uControl;
uniform sampler2D uDetail;
uniform sampler2D uWaves;
uniform float uTime;
in vec2 vPlace;
out vec4 fragColor;

const float MapUnits = 409.6;
const vec3 Sky = vec3(0.55, 0.85, 0.95);
const vec3 Foam = vec3(0.95, 0.99, 1.0);

void main() {
  vec3 control = texture(uControl, vPlace / MapUnits).rgb;
  vec3 grain = texture(uDetail, vPlace / 26.0).rgb - 0.5;
  vec3 swell = texture(uWaves, vPlace / vec2(61.0, 53.0) + uTime * vec2(0.004, 0.009)).rgb;
  vec2 crossing = mat2(0.94, 0.34, -0.34, 0.94) * vPlace / 33.0 + (swell.g - 0.5) * 0.02;
  vec3 chop = texture(uWaves, crossing + uTime * vec2(-0.011, 0.006)).rgb;

  // The waterline breathes, and each stretch of coast keeps its own time.
  float offshore = 10.0 - control.r * 12.75;
  float beat = uTime * 0.17 + (vPlace.x + vPlace.y) * 0.013 + swell.g * 0.22;
  float depth = offshore + 0.1 + 0.9 * abs(fract(beat) - 0.5) * (1.0 - control.b) + (chop.g - 0.5) * 0.4;
  float wet = smoothstep(0.0, 0.12, depth);

  // Water bends the sea bed; on land the grain frays the base picture's soft edges.
  vec2 bend = mix(grain.gb * 0.6, vec2(swell.g, chop.g) * 0.9 - 0.45, wet);
  vec3 base = texture(uBase, (vPlace + bend) / MapUnits).rgb;
  vec3 land = base * (1.0 + mix(mix(grain.r * 0.3, grain.g * 0.5, control.g), grain.b * 1.15, control.b));

  float shallow = smoothstep(10.0, 1.0, offshore);
  float light = (swell.r + chop.r * 0.75 - 0.875) * (1.0 - 0.6 * shallow);
  float crest = swell.g + chop.g * 0.5 - 0.75;
  vec3 sea = base * (1.0 + 0.36 * light + 0.16 * crest);
  sea += Sky * (0.085 * smoothstep(0.08, 0.36, light) + 0.2 * shallow * chop.b * (0.4 + swell.b));
  float glint = 0.45 * smoothstep(0.44, 0.66, light);
  float whitecap = 0.5 * smoothstep(0.42, 0.62, crest + chop.b * 0.16 - 0.08);

  // Breakers run ashore with a sharp front and trail lace behind them.
  float run = fract(offshore * 0.33 + beat);
  float breaker = smoothstep(0.0, 0.06, run) * (1.0 - run) * (1.0 - run) * smoothstep(5.0, 0.8, offshore);
  float froth = max(breaker * (0.35 + swell.g), 1.0 - depth * 1.25);
  float surf = 0.88 * smoothstep(0.42, 0.95, froth * (1.0 + chop.b * 1.4));

  sea = mix(sea, Foam, max(surf, max(glint, whitecap)));
  fragColor = vec4(mix(land, sea, wet), 1.0);
}
)glsl";

}  // namespace

// Red 0 in the control picture means 10 units offshore, red 1 means 2.75 inland. Swell and chop
// move the depth by -0.1 to +0.75, so land above about 0.85 red never gets wet, and full water
// starts at a depth of 0.12.
const ShaderSource GroundShader{"Ground", GroundVertexShader, GroundFragmentShader};

}  // namespace saltmere
