// What an effect needs to know of the player's ship that carries it. An NPC ship passes an empty one.
#pragma once

#include <functional>

namespace saltmere {

struct FxOwner {
  // Hidden from this client's player, or out of their sight.
  std::function<bool()> unseen;
  // Hidden by an administrator, whether or not this player may see it.
  std::function<bool()> hidden;

  bool Unseen() const { return unseen && unseen(); }
  bool Hidden() const { return hidden && hidden(); }
};

}  // namespace saltmere
