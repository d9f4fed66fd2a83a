// Pictures that lie flat on the sea, and the folders that list a pivot for each of theirs.
#pragma once

#include <map>
#include <string>

#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

class Resources;

// Lays the node's picture on the sea, top to the north, and stretches it so that the tilted camera shows
// it in its own proportions. `scale` is in world units, whatever the scale of the node's parents.
void LayFlat(Node& node, float scale);

class SpriteSheet {
 public:
  // The folder's "pivots" text has a line "name x y [waterline]" for each picture.
  SpriteSheet(Resources& resources, std::string folder);

  // Empty when the picture is missing. One without a line pivots on its centre.
  Sprite Load(const std::string& name) const;
  Vec2 PivotOf(const std::string& name) const { return EntryOf(name).pivot; }
  // The fraction of the picture's height, from below, at which its subject meets the water.
  float BottomOf(const std::string& name) const { return EntryOf(name).bottom; }

 private:
  struct Entry {
    Vec2 pivot{0.5f};
    float bottom = 0;
  };

  Entry EntryOf(const std::string& name) const;

  Resources& resources;
  std::string folder;
  std::map<std::string, Entry> pivots;
};

}  // namespace saltmere
