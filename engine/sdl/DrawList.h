#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color32.h"

namespace Quorlane::Engine::Sdl {

// One drawing call of a frame, kept as data so that the next frame can tell what changed.
// What it draws is named by value: a texture by what it holds (an engine texture's id and
// version, a text entry's serial), never by its SDL pointer, which a texture made later
// may reuse; a mesh by its vertices.
struct DrawOp {
  enum class Kind : std::uint8_t {
    Background,  // the viewport painted black before the first drawing
    Copy,        // a texture copied to an axis-aligned rectangle
    TurnedCopy,  // a texture copied turned about its centre
    Fill,        // a filled rectangle
    Mesh,        // untextured triangles
  };
  // What a copy's texture holds.
  enum class Content : std::uint8_t {
    None,
    Texture,        // an engine texture: id and version
    PreparedPiece,  // a piece of one scaled and tinted beforehand: id and version
    Text,           // a text entry's white glyphs: its serial
    TintedText,     // a text entry's glyphs times a tint: its serial and the tint
  };

  Kind kind = Kind::Fill;
  Content content = Content::None;
  std::uint64_t contentId = 0;
  std::uint64_t contentVersion = 0;
  bool wholeSource = false;  // the whole texture rather than `source`
  SDL_Rect source{};         // copies: texture pixels from the top row
  SDL_Rect target{};         // output pixels of a copy, a fill or the background
  SDL_FRect turned{};        // a turned copy's rectangle before it turns
  double angle = 0.0;        // degrees, clockwise
  int flip = SDL_FLIP_NONE;
  Color32 color;                              // a copy's modulation, a fill's colour
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // fills and meshes
  std::uint32_t firstVertex = 0;              // meshes: their part of the list's buffers
  std::uint32_t vertexCount = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  SDL_Rect bounds{};  // every output pixel the call may change (set by the list)

  // For drawing only, never compared.
  SDL_Texture* texture = nullptr;
  Color32* mod = nullptr;  // what `texture` is modulated with now; null: it never is
};

// A frame's drawing calls in order, with the output they were made for.
class DrawList {
 public:
  void Begin(SDL_Point output, SDL_Rect viewport);
  // Adds a call other than a mesh, finding its bounds.
  void Add(DrawOp op);
  void AddMesh(DrawOp op, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

  const std::vector<DrawOp>& Ops() const { return ops; }
  const SDL_Vertex* Vertices(const DrawOp& mesh) const {
    return vertices.data() + mesh.firstVertex;
  }
  const int* Indices(const DrawOp& mesh) const { return indices.data() + mesh.firstIndex; }
  SDL_Point Output() const { return output; }
  const SDL_Rect& Viewport() const { return viewport; }

  // Whether `mine` (of this list) and `theirs` (of `other`) put the same pixels on screen.
  bool SameDrawing(const DrawOp& mine, const DrawList& other, const DrawOp& theirs) const;

 private:
  SDL_Point output{};
  SDL_Rect viewport{};
  std::vector<DrawOp> ops;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Where a frame's picture differs from the one drawn before it: the whole frame, or a few
// rectangles of the viewport (none when nothing changed).
struct FrameDamage {
  bool whole = true;
  std::vector<SDL_Rect> regions;
};

// Past these, the frame is redrawn whole: replaying every call once costs about what
// replaying the calls that meet many regions, or most of the viewport, does.
struct DamageLimits {
  std::size_t maxRegions = 16;
  double wholeShare = 0.5;  // of the viewport's area
};

// What must be redrawn for `after` over a picture of `before` (none: no usable picture).
// Lists of one length are compared call by call: a pixel that no differing call of
// either list may touch is drawn by the same calls in the same order in both. Lists of
// different lengths (something appeared or went) are compared from both ends, and every
// call between the first and the last difference counts as differing. A new output size
// or viewport redraws everything.
FrameDamage FindDamage(const DrawList* before, const DrawList& after, DamageLimits limits = {});

}  // namespace Quorlane::Engine::Sdl
