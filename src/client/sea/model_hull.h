// Sets a ship's model on the water so that it matches the ships that are pictures.
#pragma once

#include <string>

namespace saltmere {

class Node;
struct Model;

// A new child of the ship, which leans away from the camera and casts a soft shadow.
Node& AddModelHull(Node& ship, std::string name, const Model& model);

}  // namespace saltmere
