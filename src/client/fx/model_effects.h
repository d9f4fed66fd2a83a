// The lanterns, fires and lights that a ship's model asks for by its named points.
#pragma once

#include "client/fx/fx_owner.h"

namespace saltmere {

class Node;
struct Model;

// For the node under which the model has been built. Most models ask for nothing.
void AttachModelEffects(Node& hull, const Model& model, const FxOwner& owner = {});

}  // namespace saltmere
