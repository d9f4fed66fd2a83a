/*
 * Turns a scene into a sorted list of draw items for one camera. Gather tests each renderer
 * against the view, works out its distance and has it submit itself, which leads back into Add for
 * each thing it draws. Add reads the distance that Gather has just stored, so it gives right
 * results only during a Submit. RankGroups then puts the groups in order, and the items follow
 * their group's rank and, within a group, run from far to near.
 */
#include "platform/gfx/render_queue.h"

#include <algorithm>
#include <numeric>

#include "platform/gfx/camera.h"

namespace saltmere {
namespace {

// Also false of a box that is not a number, which no sort could place.
bool TouchesView(const Bounds& inView) {
  // The view is the cube from -1 to 1 here, and a box that only crosses it counts as seen.
  return inView.min.x <= 1 && inView.min.y <= 1 && inView.min.z <= 1 && inView.max.x >= -1 &&
         inView.max.y >= -1 && inView.max.z >= -1;
}

}  // namespace

void RenderQueue::Gather(const Scene& scene, const Camera& camera) {
  items.clear();
  groups.clear();
  groupByKey.clear();
  const Mat4 viewProjection = camera.ViewProjection();
  const Vec3 forward = camera.Forward();
  for (Renderer& renderer : Renderer::AllIn(scene)) {
    const bool on = renderer.enabled && renderer.Active();
    // Zero stands for switched off as well as fully faded, and spares such a renderer the work on
    // its bounds.
    renderer.opacity = on ? renderer.GetNode().OpacityInHierarchy() : 0;
    const Bounds bounds = renderer.opacity > 0 ? renderer.WorldBounds() : Bounds();
    renderer.wasVisible = !bounds.Empty() && TouchesView(bounds.Transformed(viewProjection));
    if (!renderer.wasVisible) continue;
    // Depth along the camera's forward axis, not the straight line to it, so things side by side
    // on one plane tie.
    distance = glm::dot(bounds.Center() - camera.position, forward) + renderer.sortingBias;
    renderer.Submit(*this);
  }

  const std::vector<int> ranks = RankGroups();
  // Stable, so items of one group at the same distance keep the order in which they were
  // submitted.
  std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
    return a.group != b.group ? ranks[a.group] < ranks[b.group] : a.distance > b.distance;
  });
}

void RenderQueue::Add(const Renderer& renderer, int slot, const Mesh* mesh, const Texture* picture) {
  const Material* material = HasIndex(renderer.materials, slot) ? renderer.materials[slot].get() : nullptr;
  if (!material) return;
  // The next free index, taken for a new group. If the key is known, try_emplace yields the older
  // index instead and nothing is pushed below. Sprites and fading solids skip the map, so each
  // gets a group to itself.
  int group = Count(groups);
  // A solid that fades is see-through for that while, and is sorted on its own.
  const bool fadedSolid = renderer.Faded() && material->blend == Blend::Opaque;
  if (!picture && !fadedSolid) {
    group =
        groupByKey.try_emplace({material, mesh, mesh ? slot : 0, renderer.sortingOrder}, group).first->second;
  }
  if (group == Count(groups))
    groups.push_back({renderer.sortingOrder, fadedSolid ? TransparentQueue : material->queue});
  groups[group].distanceSum += distance;
  ++groups[group].members;
  items.push_back(
      {&renderer, slot, material, picture ? picture : material->texture.get(), mesh, distance, group});
}

// Gives each group's place in the drawing order, by group index: an order of {2, 0, 1} becomes
// ranks {1, 2, 0}. Opaque groups come first, as false sorts before true. Transparent ones negate
// their mean, so distances 4 and 8 give -6, ahead of a nearer group's -3. The index settles ties.
// No group is without members, since Add counts one in as soon as it makes the group.
std::vector<int> RenderQueue::RankGroups() const {
  const auto place = [&](int index) {
    const Group& group = groups[index];
    const bool transparent = group.queue > LastOpaqueQueue;
    const float mean = group.distanceSum / group.members;
    // What is opaque goes from near to far, so that hidden pixels cost nothing.
    return std::tuple(transparent, group.sortingOrder, group.queue, transparent ? -mean : mean, index);
  };
  std::vector<int> order(groups.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
  std::vector<int> ranks(groups.size());
  for (int rank = 0; rank < Count(order); ++rank) ranks[order[rank]] = rank;
  return ranks;
}

}  // namespace saltmere
