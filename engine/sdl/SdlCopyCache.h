#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Color32.h"
#include "engine/platform/Texture.h"

namespace Quorlane::Engine::Sdl {

// Pieces of textures made ready for SDL's software blitter, which pays dearly for a copy
// that is scaled or tinted (a per-pixel path, and with bilinear filtering a temporary
// surface per copy) and little for a 1:1 copy. A piece is cut from its texture, scaled
// to its size on screen the way the blitter would scale it, and multiplied by its tint,
// so that drawing it is a plain 1:1 copy: unblended when every pixel is opaque, a filled
// rectangle when every pixel is the same.
//
// A piece is prepared only when the same piece (texture, version, source rectangle, size
// on screen, tint) was asked for in the frame before too: what fades, grows or changes
// colour from frame to frame keeps the direct copy instead of making a texture a frame.
// Pieces unused for `KeepFrames` frames are freed, and so are pieces of textures whose
// version moved or that left the store. The textures' bytes stay within the budget:
// past it, the least recently used pieces of earlier frames go first, and a piece that
// would still not fit is not prepared.
//
// The textures belong to the renderer given here; this object frees them.
class SdlCopyCache {
 public:
  static constexpr std::uint64_t KeepFrames = 120;
  static constexpr std::size_t DefaultBudgetBytes = 48u << 20;

  struct Piece {
    TextureId texture = 0;
    std::uint64_t version = 0;
    SDL_Rect source{};  // pixels of the texture, from the top row
    int width = 0;      // on screen
    int height = 0;
    Color32 tint;

    friend bool operator==(const Piece& a, const Piece& b) {
      return a.texture == b.texture && a.version == b.version && a.source.x == b.source.x &&
             a.source.y == b.source.y && a.source.w == b.source.w && a.source.h == b.source.h &&
             a.width == b.width && a.height == b.height && a.tint == b.tint;
    }
  };

  struct Prepared {
    SDL_Texture* texture = nullptr;  // null when the piece is one colour
    Color32 solid;                   // that colour
    bool opaque = false;             // every pixel of `texture` is
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };

  SdlCopyCache(SDL_Renderer* renderer, std::size_t budgetBytes = DefaultBudgetBytes);
  ~SdlCopyCache();
  SdlCopyCache(const SdlCopyCache&) = delete;
  SdlCopyCache& operator=(const SdlCopyCache&) = delete;

  // The prepared piece, made now when it was asked for in the previous frame too; null
  // when it is not prepared (yet, or for lack of room): copy it directly then.
  const Prepared* Get(const Piece& piece, const Texture& pixels);
  // Ends a drawn frame: frees pieces unused for a while or of out-of-date textures.
  void EndFrame(const TextureStore& store);
  void Clear();

  std::size_t Bytes() const { return bytes; }
  std::size_t Size() const;  // prepared pieces
  int PrepareCount() const { return prepares; }

 private:
  struct PieceHash {
    std::size_t operator()(const Piece& piece) const;
  };
  struct Slot {
    Prepared prepared;
    bool ready = false;  // false: only seen, not prepared
  };

  bool Prepare(const Piece& piece, const Texture& pixels, Prepared& out);
  bool MakeRoom(std::size_t needed);
  void Free(Slot& slot);

  SDL_Renderer* renderer;
  std::size_t budget;
  std::size_t bytes = 0;
  std::uint64_t frame = 1;
  int prepares = 0;
  std::unordered_map<Piece, Slot, PieceHash> slots;
};

}  // namespace Quorlane::Engine::Sdl
