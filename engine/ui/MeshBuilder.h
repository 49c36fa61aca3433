#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Geometry.h"

namespace Quorlane::Engine {

struct UiVertex {
  Vector3 position;  // in the graphic's own pivot-relative space
  Color32 color;
  Vector2 uv;
};

// The triangle list a graphic fills in its geometry callback.
class MeshBuilder {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  void AddVertex(Vector3 position, Color32 color, Vector2 uv) {
    vertices.push_back({position, color, uv});
  }
  // Indices of vertices already added.
  void AddTriangle(int a, int b, int c);

  const std::vector<UiVertex>& Vertices() const { return vertices; }
  const std::vector<std::uint32_t>& Indices() const { return indices; }

 private:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace Quorlane::Engine
