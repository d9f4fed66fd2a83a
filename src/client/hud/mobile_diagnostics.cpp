/*
 * Applies drawing options from a text file once, at construction, and then writes a limited number
 * of timed reports to the log. Update decides when a report is due, and Dump builds it from the
 * GPU, the camera, some shaders, the ground and the player's ship. The options go straight into
 * the sea renderer's settings, the same ones that the camera line reads, so a report shows the
 * values in force.
 */
#include "client/hud/mobile_diagnostics.h"

#include "client/sea/replica_view.h"
#include "client/sea/sea_views.h"
#include "client/ui/session.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/gfx/scene_shaders.h"
#include "platform/gfx/window.h"
#include "platform/gui/current.h"
#include "platform/particles/particle_system.h"

namespace saltmere {
namespace {

// Counted from construction, the reports fall due at 3, 11, 19, 27, 35 and 43.
constexpr double FirstDumpAfter = 3;
constexpr double DumpPeriod = 8;
constexpr int DumpCount = 6;
// Limits only the lines written for the ship; the total still counts the rest.
constexpr int DescribedRenderers = 4;

using Lines = std::vector<std::string>;

// A value that did not parse is logged with its whole line, and the option keeps what it had.
template <class T>
void SetOption(T& option, const std::optional<T>& value, std::string_view line) {
  if (!value) Log::Warning("[DIAG] sayi degil: {}", line);
  option = value.value_or(option);
}

// "hdr=0" and "nopost" ask for what always holds: there is neither HDR nor post-processing.
void ApplyOption(std::string_view line, RenderSettings& settings) {
  // Without a "=" find returns npos, and adding 1 wraps to 0, so the value is the whole line. That
  // does no harm, as only the prefixes that contain "=" use it.
  const std::string_view value = line.substr(line.find('=') + 1);
  if (line.starts_with("scale=")) SetOption(settings.renderScale, ParseFloat(value), line);
  if (line.starts_with("msaa=")) SetOption(settings.msaaSamples, ParseInt(value), line);
  if (line == "cull0") settings.cullOff = true;
}

std::string Triple(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

std::string Describe(const Renderer* renderer) {
  if (!renderer) return "yok";
  const Bounds bounds = renderer->WorldBounds();
  const MaterialPtr material = renderer->GetMaterial();
  // A material's own shader gives the name; without one, its lit flag tells which of the two
  // general names to print.
  const char* shader = !material          ? "null"
                       : material->shader ? material->shader->name
                       : material->lit    ? "lit"
                                          : "unlit";
  return fmt::format("{} en={}/{} vis={} layer={} b={}/{} ", renderer->GetNode().name, renderer->enabled,
                     renderer->GetNode().ActiveInHierarchy(), renderer->WasVisible(), renderer->sortingOrder,
                     Triple(bounds.Center()), Triple(bounds.Size())) +
         fmt::format("mat={} sh={} sup={} q={} pass={}", material ? material->name : "null", shader,
                     material != nullptr, material ? material->queue : -1, material ? 1 : -1);
}

// Several entries, such as mask, clear, occl, hdr and depth, are fixed text and not measured. The
// tt entry is true when multisampling is on or the render scale is not 1.
std::string DescribeCamera(const Camera& camera, const RenderSettings& settings) {
  const Rect& view = camera.viewport;
  return fmt::format(
      "cam pos={} rot={} ortho=true/{} near={} far={} mask=-1 clear=color occl=false hdr=false msaa={} tt={} "
      "rect=({}, {}, {}, {}) depth=0",
      Triple(camera.position), Triple(EulerAngles(camera.rotation)), camera.orthographicSize, camera.nearClip,
      camera.farClip, settings.msaaSamples > 1, settings.msaaSamples > 1 || settings.renderScale != 1, view.x,
      view.y, view.width, view.height);
}

void DescribeShip(const Node& ship, Lines& lines) {
  int count = 0;
  for (const Renderer* renderer : ship.GetAll<Renderer>()) {
    // Skipped before the count, so particle systems are in neither the lines nor the total.
    if (dynamic_cast<const ParticleSystem*>(renderer)) continue;
    // The count goes on past the limit: a ship with 7 renderers gets 4 lines and then
    // "renderers=7".
    if (++count <= DescribedRenderers) lines.push_back("ship: " + Describe(renderer));
  }
  lines.push_back(fmt::format("ship renderers={} pos={}", count, Triple(ship.Position())));
}

}  // namespace

MobileDiagnostics::MobileDiagnostics(SeaViews& sea, const std::string& folder)
    : sea(sea), nextDump(Gui::Time() + FirstDumpAfter) {
  ApplyTestFile(folder, sea.renderer->settings);
}

void MobileDiagnostics::ApplyTestFile(const std::string& folder, RenderSettings& settings) {
  const std::string path = JoinPath(folder, "gfxtest.txt");
  const auto text = ReadFile(path);
  // A missing file is the ordinary case: it is noted in the log and the settings stay as they are.
  if (!text) return Log::Info("[DIAG] gfxtest.txt yok: {}", path);
  Lines lines = Split(*text, '\n');
  // A final line break leaves an empty last piece, which would otherwise be logged as an option.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (const std::string& line : lines) {
    ApplyOption(Trim(line), settings);
    Log::Info("[DIAG] test ayari: {}", Trim(line));
  }
}

void MobileDiagnostics::Update() {
  if (dumps == DumpCount || Gui::Time() < nextDump) return;
  // The report is passed as an argument and not as the format, since names in it could contain
  // braces.
  Log::Info("{}", Dump());
  // Added to the planned time and not to the present one, so a late frame does not shift the
  // schedule. After a long pause the overdue reports come one per call.
  nextDump += DumpPeriod;
  ++dumps;
}

std::string MobileDiagnostics::Dump() const {
  Gpu& gpu = Platform::Current().GetWindow()->GetGpu();
  const DeviceInfo& device = gpu.Device();
  Lines lines{
      fmt::format("gfx={} '{}' gpu='{}' sm={}", device.type, device.version, device.name, device.shaderLevel),
      fmt::format("quality={} rp=SceneRenderer batch=true", device.software ? "software" : "hardware"),
      DescribeCamera(sea.camera, sea.renderer->settings), "cameras=1"};
  for (const ShaderSource* shader : {&UnlitMeshShader, &LitMeshShader, &LitTexturedMeshShader, &QuadShader})
    lines.push_back(
        fmt::format("shader '{}' bulundu=true sup={}", shader->name, gpu.Use(*shader).Compiled()));

  const Node* map = sea.scene.Root().Find("Ground");
  // A missing ground node and a node without a renderer both end up as "yok".
  lines.push_back("map: " + Describe(map ? map->Get<Renderer>() : nullptr));
  // The ship may have no view yet, and the report then simply lacks its lines.
  if (const ReplicaView* ship = ReplicaView::Of(sea.session.ship.Whole()))
    DescribeShip(ship->GetNode(), lines);

  std::string text;
  // The counter rises only after the dump, so the reports are tagged 0 to 5, and the tag on each
  // line keeps them apart in the log.
  for (const std::string& line : lines) text += fmt::format("[DIAG {}] {}\n", dumps, line);
  return text;
}

}  // namespace saltmere
