/*
 * Lays picture nodes flat on the sea and loads pictures together with their pivots. The pivots
 * text is read once, in the constructor, and later lookups use only the map, with a default entry
 * for an unlisted name.
 */
#include "client/fx/sprite_sheet.h"

#include "game/ship/targetable.h"
#include "platform/core/text.h"
#include "platform/gfx/resources.h"

namespace saltmere {

void LayFlat(Node& node, float scale) {
  constexpr float LeastParentScale = 0.0001f;
  // Divides out the parent's scale: 2 under a parent of scale 4 gives 0.5.
  const float local = scale / (node.Parent() ? std::max(node.Parent()->WorldScale().x, LeastParentScale) : 1);
  node.SetRotation(AngleAxis(90, East));
  node.SetLocalScale({local, local / GroundSin, 1});
}

SpriteSheet::SpriteSheet(Resources& resources, std::string folderName)
    : resources(resources), folder(std::move(folderName)) {
  for (const std::string& line : Split(resources.Text(folder + "pivots").value_or(""), '\n')) {
    const std::vector<std::string> fields = Split(Trim(line), ' ');
    const auto number = [&](int index) {
      return HasIndex(fields, index) ? ParseFloat(fields[index]) : std::nullopt;
    };
    // A pivot needs both numbers, so a blank line or one with a single number adds nothing.
    if (number(1) && number(2)) pivots[fields[0]].pivot = {*number(1), *number(2)};
    if (number(3)) pivots[fields[0]].bottom = *number(3);
  }
}

Sprite SpriteSheet::Load(const std::string& name) const {
  return {resources.Picture(folder + name), PivotOf(name)};
}

SpriteSheet::Entry SpriteSheet::EntryOf(const std::string& name) const {
  const auto found = pivots.find(name);
  return found == pivots.end() ? Entry() : found->second;
}

}  // namespace saltmere
