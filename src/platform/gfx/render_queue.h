// Finds what a camera sees, and puts it in the order of drawing.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "platform/gfx/renderer.h"

namespace saltmere {

class Mesh;
struct Camera;

struct DrawItem {
  const Renderer* renderer;
  // The index of the material, and of the mesh's part.
  int slot;
  const Material* material;
  const Texture* texture;
  // Null for quads.
  const Mesh* mesh;
  float distance;
  int group;
};

// Things of one material and sorting order (and mesh) form a group, which is drawn in one call and takes its
// place among the others by its members' mean distance. Sprites stay apart: ships must overlap correctly.
class RenderQueue {
 public:
  void Gather(const Scene& scene, const Camera& camera);
  const std::vector<DrawItem>& Items() const { return items; }

  // For Renderer::Submit.
  void AddMesh(const Renderer& renderer, const Mesh& mesh, int part) { Add(renderer, part, &mesh, nullptr); }
  void AddQuads(const Renderer& renderer, int slot) { Add(renderer, slot, nullptr, nullptr); }
  void AddSprite(const Renderer& renderer, const Texture& picture) { Add(renderer, 0, nullptr, &picture); }

 private:
  struct Group {
    int sortingOrder;
    int queue;
    float distanceSum = 0;
    int members = 0;
  };
  using GroupKey = std::tuple<const Material*, const Mesh*, int, int>;

  void Add(const Renderer& renderer, int slot, const Mesh* mesh, const Texture* picture);
  std::vector<int> RankGroups() const;

  std::vector<DrawItem> items;
  std::vector<Group> groups;
  std::map<GroupKey, int> groupByKey;
  // Of the renderer that is submitting.
  float distance = 0;
};

}  // namespace saltmere
