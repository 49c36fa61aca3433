/*
 * Appends a triangle to the index list; its vertices have to be added first, since the assertion
 * checks the indices against the current vertex count.
 */
#include "engine/ui/MeshBuilder.h"

#include <cassert>

namespace Quorlane::Engine {

void MeshBuilder::AddTriangle(int a, int b, int c) {
  const int count = VertexCount();
  assert(a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count &&
         "triangle refers to a vertex that was not added");
  (void)count;
  indices.push_back(static_cast<std::uint32_t>(a));
  indices.push_back(static_cast<std::uint32_t>(b));
  indices.push_back(static_cast<std::uint32_t>(c));
}

}  // namespace Quorlane::Engine
