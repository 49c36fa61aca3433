/*
 * A lookup leaves a mark for its frame in a slot, and an equal lookup in the next frame turns that
 * mark into pixels: cut, stretched and tinted on surfaces in memory, then uploaded as a static
 * texture. The frame counter decides both when a piece is made and when it is dropped, so EndFrame
 * has to follow each drawn frame. `bytes` mirrors the size of the live textures: Prepare adds to
 * it, Free subtracts, and MakeRoom holds it against the budget.
 */
#include "engine/sdl/SdlCopyCache.h"

#include <memory>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

namespace {

// A piece larger than this share of the budget is always copied directly: one such piece
// would push out everything else.
constexpr std::size_t LargestShare = 4;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// As the blitter modulates: each channel times the tint's, divided by 255 and truncated.
std::uint8_t Modulate(std::uint8_t value, std::uint8_t tint) {
  // 200 under a tint of 128 gives 25600 / 255 = 100; a tint of 255 leaves the value unchanged.
  return static_cast<std::uint8_t>((static_cast<unsigned>(value) * tint) / 255u);
}

}  // namespace

// Feeds in the same fields that operator== compares, so equal pieces hash alike. The casts through
// 32 bits keep a negative coordinate from spreading its sign over the other half of the pair.
std::size_t SdlCopyCache::PieceHash::operator()(const Piece& piece) const {
  std::size_t hash = piece.texture;
  auto mix = [&hash](std::uint64_t value) {
    hash ^= static_cast<std::size_t>(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  };
  mix(piece.version);
  mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(piece.source.x)) << 32) |
      static_cast<std::uint32_t>(piece.source.y));
  mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(piece.source.w)) << 32) |
      static_cast<std::uint32_t>(piece.source.h));
  mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(piece.width)) << 32) |
      static_cast<std::uint32_t>(piece.height));
  mix((static_cast<std::uint32_t>(piece.tint.r) << 24) | (piece.tint.g << 16) |
      (piece.tint.b << 8) | piece.tint.a);
  return hash;
}

SdlCopyCache::SdlCopyCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer(renderer), budget(budgetBytes) {}

// The renderer must still exist here: destroying an SDL renderer frees its textures, and they
// would then be freed twice.
SdlCopyCache::~SdlCopyCache() {
  Clear();
}

std::size_t SdlCopyCache::Size() const {
  std::size_t count = 0;
  for (const auto& [piece, slot] : slots)
    count += slot.ready ? 1 : 0;
  return count;
}

const SdlCopyCache::Prepared* SdlCopyCache::Get(const Piece& piece, const Texture& pixels) {
  auto [it, inserted] = slots.try_emplace(piece);
  Slot& slot = it->second;
  if (slot.ready) {
    slot.prepared.lastUsed = frame;
    return &slot.prepared;
  }
  // First asked for in frame 7, a piece is only stamped; in frame 8, 7 + 1 == 8 and it is
  // prepared. A second request within frame 7 does not count. A new slot's stamp is 0, which in
  // frame 1 would pass for the frame before, hence the test of `inserted`.
  const bool seenLastFrame = !inserted && slot.prepared.lastUsed + 1 == frame;
  slot.prepared.lastUsed = frame;
  // MakeRoom may erase other slots meanwhile, but not this one, which is not ready yet; the map
  // keeps references to the remaining slots valid.
  if (!seenLastFrame || !Prepare(piece, pixels, slot.prepared))
    return nullptr;
  slot.ready = true;
  ++prepares;
  return &slot.prepared;
}

bool SdlCopyCache::Prepare(const Piece& piece, const Texture& pixels, Prepared& out) {
  const SDL_Rect& source = piece.source;
  if (piece.width <= 0 || piece.height <= 0 || source.w <= 0 || source.h <= 0 || source.x < 0 ||
      source.y < 0 || source.x + source.w > pixels.width || source.y + source.h > pixels.height)
    return false;
  const std::size_t needed =
      static_cast<std::size_t>(piece.width) * static_cast<std::size_t>(piece.height) * 4;
  // With the default 48 MiB a piece may take 12 MiB: 1080 x 1920 needs 8,294,400 bytes and passes,
  // 2048 x 2048 needs 16 MiB and does not.
  if (needed > budget / LargestShare || !MakeRoom(needed))
    return false;

  // The store's pixels are only read: the surface wraps them for the stretch.
  SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(pixels.pixels.data()), pixels.width, pixels.height, 32,
      pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  SurfacePtr to(
      SDL_CreateRGBSurfaceWithFormat(0, piece.width, piece.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!from || !to)
    return false;
  // SDL gives surfaces with alpha the blend mode by default. Blending onto the empty target would
  // multiply colour by alpha, and drawing the piece would then do so again.
  SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
  SDL_Rect whole{0, 0, piece.width, piece.height};
  SDL_Rect cut = source;
  int result = 0;
  if (cut.w == whole.w && cut.h == whole.h)
    result = SDL_BlitSurface(from.get(), &cut, to.get(), &whole);
  else if (pixels.filter == TextureFilter::Point)
    result = SDL_SoftStretch(from.get(), &cut, to.get(), &whole);
  else
    result = SDL_SoftStretchLinear(from.get(), &cut, to.get(), &whole);
  if (result != 0)
    return false;

  const Color32 tint = piece.tint;
  const bool tinted = !(tint == Color32{255, 255, 255, 255});
  bool opaque = true;
  bool uniform = true;
  // Points into the surface itself: the loop tints this pixel first, so the later ones are
  // compared with its tinted value.
  const auto* first = static_cast<const std::uint8_t*>(to->pixels);
  for (int y = 0; y < piece.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch;
    for (int x = 0; x < piece.width; ++x) {
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
      if (tinted) {
        p[0] = Modulate(p[0], tint.r);
        p[1] = Modulate(p[1], tint.g);
        p[2] = Modulate(p[2], tint.b);
        p[3] = Modulate(p[3], tint.a);
      }
      // Judged after tinting, so a tint with alpha below 255 makes any piece count as not opaque.
      opaque = opaque && p[3] == 255;
      uniform =
          uniform && p[0] == first[0] && p[1] == first[1] && p[2] == first[2] && p[3] == first[3];
    }
  }

  // One colour needs no texture and costs no budget; `opaque` stays unset, so the caller must look
  // at the alpha of `solid`.
  if (uniform) {
    out.texture = nullptr;
    out.solid = {first[0], first[1], first[2], first[3]};
    out.bytes = 0;
    return true;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, piece.width, piece.height);
  if (!texture) {
    Quorlane::Libraries::Log::Error(
        fmt::format("Renderer: a {} x {} copy of texture {} not prepared: {}; it is drawn directly",
                    piece.width, piece.height, piece.texture, SDL_GetError()));
    return false;
  }
  SDL_UpdateTexture(texture, nullptr, to->pixels, to->pitch);
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  out.texture = texture;
  out.opaque = opaque;
  // Counted only once the texture exists, so a failed attempt leaves the total untouched.
  out.bytes = needed;
  bytes += needed;
  return true;
}

// Evicts one piece per pass until the new one fits. On false, some older pieces may already be
// gone.
bool SdlCopyCache::MakeRoom(std::size_t needed) {
  while (bytes + needed > budget) {
    // Pieces drawn this frame stay: evicting them would only make them again next frame.
    auto oldest = slots.end();
    for (auto it = slots.begin(); it != slots.end(); ++it) {
      const Slot& slot = it->second;
      // One-colour pieces are passed over because freeing them gains no bytes, and the loop would
      // not get nearer its end.
      if (slot.ready && slot.prepared.texture && slot.prepared.lastUsed < frame &&
          (oldest == slots.end() || slot.prepared.lastUsed < oldest->second.prepared.lastUsed))
        oldest = it;
    }
    if (oldest == slots.end())
      return false;
    Free(oldest->second);
    slots.erase(oldest);
  }
  return true;
}

void SdlCopyCache::EndFrame(const TextureStore& store) {
  for (auto it = slots.begin(); it != slots.end();) {
    const Slot& slot = it->second;
    // A piece last used in frame 10 survives the end of frame 130 (10 + 120 is not below 130) and
    // goes at the end of 131. A mere mark from frame 10 goes at the end of 11 unless it was asked
    // for again.
    const bool stale =
        slot.ready ? slot.prepared.lastUsed + KeepFrames < frame : slot.prepared.lastUsed < frame;
    if (stale || store.Version(it->first.texture) != it->first.version) {
      Free(it->second);
      it = slots.erase(it);
    } else {
      ++it;
    }
  }
  // Advanced last, as the tests above compare with the frame just drawn.
  ++frame;
}

// Also fits a slot that was only seen, whose texture is null and size 0. The reset clears the
// size, so it cannot be subtracted twice.
void SdlCopyCache::Free(Slot& slot) {
  if (slot.prepared.texture)
    SDL_DestroyTexture(slot.prepared.texture);
  bytes -= slot.prepared.bytes;
  slot.prepared = {};
  slot.ready = false;
}

void SdlCopyCache::Clear() {
  for (auto& [piece, slot] : slots)
    Free(slot);
  slots.clear();
}

}  // namespace Quorlane::Engine::Sdl
