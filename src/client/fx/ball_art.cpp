/*
 * Builds the ice and snow meshes from a subdivided icosahedron and paints the ball pictures pixel
 * by pixel. Both meshes push the points of the unit sphere in or out to a radius near 0.5, and
 * take their texture coordinates from the direction alone. The random numbers come from fixed
 * seeds, so a ball comes out the same each time it is made.
 */
#include "client/fx/ball_art.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

#include "client/fx/cannon_volley.h"
#include "platform/core/random.h"
#include "platform/gfx/noise.h"

namespace saltmere::CannonVolley {
namespace {

constexpr int PictureWidth = 64;
constexpr int PictureHeight = 32;

using Face = std::array<uint32_t, 3>;

// Its points lie on the unit sphere, and its faces look outwards.
struct Polyhedron {
  std::vector<Vec3> points;
  std::vector<Face> faces;
};

Polyhedron Icosahedron() {
  // The golden ratio, which makes all the edges equal. The points start about 1.902 from the
  // centre, so they are normalized below.
  constexpr float P = 1.618034f;
  // clang-format off
  Polyhedron shape{
      {{-1, P, 0}, {1, P, 0}, {-1, -P, 0}, {1, -P, 0}, {0, -1, P}, {0, 1, P},
       {0, -1, -P}, {0, 1, -P}, {P, 0, -1}, {P, 0, 1}, {-P, 0, -1}, {-P, 0, 1}},
      {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11},
       {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
       {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9},
       {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}}};
  // clang-format on
  for (Vec3& point : shape.points) point = Normalized(point);
  return shape;
}

// Cuts each triangle into four and pushes the new points out to the sphere. The 12 points and 20
// faces of the icosahedron become 42 and 80, then 162 and 320.
Polyhedron Subdivided(const Polyhedron& coarse) {
  Polyhedron fine{coarse.points, {}};
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
  const auto midpoint = [&](uint32_t a, uint32_t b) {
    // The two faces on an edge name its ends in opposite order; sorting the pair makes (3, 7) and
    // (7, 3) one key, so they share one midpoint. The size read here is the index the new point
    // gets, so the push must follow directly.
    const auto [entry, fresh] = midpoints.try_emplace(std::minmax(a, b), fine.points.size());
    if (fresh) fine.points.push_back(Normalized(coarse.points[a] + coarse.points[b]));
    return entry->second;
  };
  for (const auto& [a, b, c] : coarse.faces) {
    const uint32_t ab = midpoint(a, b);
    const uint32_t bc = midpoint(b, c);
    const uint32_t ca = midpoint(c, a);
    // All four keep the turning direction of a, b, c, so the faces still look outwards.
    fine.faces.insert(fine.faces.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
  }
  return fine;
}

MeshVertex BallVertex(Vec3 direction, float radius) {
  // Longitude gives u and latitude gives v: the direction (1, 0, 0) lands at (0.5, 0.5) and the
  // top at v = 1. The clamp matters because rounding can leave y just above 1, where asin gives no
  // number.
  return {.position = direction * radius,
          .uv = {std::atan2(direction.z, direction.x) / (2 * Pi) + 0.5f,
                 std::asin(Clamp(direction.y, -1, 1)) / Pi + 0.5f}};
}

MeshPtr LitMesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
  mesh->RecalculateNormals();
  return mesh;
}

// With colorAt(u, v, chance) as each pixel's colour.
template <class ColorAt>
Image PaintBall(Kind kind, ColorAt colorAt) {
  Random random(static_cast<uint64_t>(kind) + 1234);
  return Image::Paint(PictureWidth, PictureHeight, [&](int x, int y) {
    // u stops at 63/64, since the next column would be the first one again once the picture wraps.
    // v runs from 0 to 1 in full, so both poles have a row.
    return colorAt(static_cast<float>(x) / PictureWidth, static_cast<float>(y) / (PictureHeight - 1),
                   random.Value());
  });
}

Color Shaded(const Color& color, float brightness) { return (color * brightness).WithAlpha(1); }

}  // namespace

MeshPtr CarvedIceMesh() {
  const Polyhedron shape = Subdivided(Icosahedron());
  Random random(77);
  std::vector<MeshVertex> corners;
  // The radius is drawn once for each point and not for each facet, so neighbouring facets still
  // meet without gaps.
  for (const Vec3& point : shape.points) corners.push_back(BallVertex(point, random.Range(0.42f, 0.52f)));
  // No two facets share a vertex, so each is flat.
  std::vector<MeshVertex> vertices;
  // 80 facets with three corners each give 240 vertices, numbered in order below.
  for (const Face& face : shape.faces) {
    for (const uint32_t corner : face) vertices.push_back(corners[corner]);
  }
  std::vector<uint32_t> indices(vertices.size());
  std::iota(indices.begin(), indices.end(), 0);
  return LitMesh(std::move(vertices), std::move(indices));
}

MeshPtr LumpySnowMesh() {
  const Polyhedron shape = Subdivided(Subdivided(Icosahedron()));
  std::vector<MeshVertex> vertices;
  for (const Vec3& p : shape.points) {
    // The three waves add up to at most 0.105, which keeps the radius between 0.4475 and 0.5525.
    const float lumps = 0.05f * std::sin(5.3f * p.x + 1.1f) * std::sin(4.7f * p.y + 0.4f) +
                        0.035f * std::sin(7.1f * p.z + 3.2f * p.x) + 0.02f * std::sin(11 * p.y + 6 * p.z + 2);
    vertices.push_back(BallVertex(p, 0.5f * (1 + lumps)));
  }
  std::vector<uint32_t> indices;
  // Here the faces share their vertices, so the normals are smoothed across them, unlike on the
  // ice.
  for (const Face& face : shape.faces) indices.insert(indices.end(), face.begin(), face.end());
  return LitMesh(std::move(vertices), std::move(indices));
}

Image PaintBauble() {
  constexpr Color Cap{1, 0.8f, 0.3f};
  constexpr Color Band{1, 0.78f, 0.25f};
  constexpr Color Line{0.85f, 0.08f, 0.1f};
  constexpr Color Dot{0.95f, 0.97f, 1};
  constexpr Color Glass{0.05f, 0.55f, 0.2f};
  return PaintBall(Kind::Xmas, [&](float u, float v, float) {
    const float fromEquator = std::abs(v - 0.5f);
    // Rounding recovers the pixel's row and column. Rows 2, 8, 14, 20 and 26 qualify, but the band
    // covers 14 and row 20 is too near the equator, so dots appear on 2, 8 and 26.
    const bool onDot = RoundToInt(v * (PictureHeight - 1)) % 6 == 2 && RoundToInt(u * PictureWidth) % 8 == 3;
    // The first match wins, so the order of these tests decides what lies on top.
    if (v > 0.93f) return Cap;
    if (fromEquator < 0.06f) return Band;
    if (std::abs(fromEquator - 0.1f) < 0.025f) return Line;
    if (onDot && fromEquator > 0.15f) return Dot;
    return Shaded(Glass, Lerp(0.75f, 1, PerlinNoise(5 * u, 4 * v)));
  });
}

Image PaintSnowBall() {
  return PaintBall(Kind::Snow, [](float u, float v, float chance) {
    if (chance > 0.965f) return White;
    return Shaded({0.95f, 0.97f, 1}, Lerp(0.78f, 1, PerlinNoise(9 * u, 6 * v)) * Lerp(0.94f, 1, chance));
  });
}

Image PaintIceBall() {
  return PaintBall(Kind::Ice, [](float u, float v, float chance) {
    // Noise near its middle value forms thin winding lines, which serve as veins; a wider margin
    // would thicken them.
    const bool onVein = std::abs(PerlinNoise(7 * u, 5 * v) - 0.5f) < 0.03f;
    if (onVein || chance > 0.975f) return White;
    return Shaded(White, Lerp(0.8f, 1, PerlinNoise(4 * u + 3, 3 * v)));
  });
}

}  // namespace saltmere::CannonVolley
