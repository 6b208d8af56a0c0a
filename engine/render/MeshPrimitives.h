#pragma once
// Builders of the built-in primitive meshes (see Mesh::Primitive for their sizes).
#include "engine/render/Mesh.h"

namespace engine::primitives {

Mesh Cube();
Mesh Sphere();
Mesh Capsule();
Mesh Cylinder();
Mesh Plane();
Mesh Quad();

}  // namespace engine::primitives
