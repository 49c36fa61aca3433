/*
 * Has SDL decode the whole WAV only to learn its format and byte length, then turns those into
 * seconds.
 */
#include "engine/codecs/WavClipLength.h"

#include <SDL.h>

#include <climits>

namespace Quorlane::Engine::Codecs {

float WavClipLength(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return 0.0f;
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length))
    return 0.0f;
  SDL_FreeWAV(buffer);
  // 16-bit stereo takes 16 / 8 * 2 = 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 second.
  const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (frameBytes <= 0 || format.freq <= 0)
    return 0.0f;
  return static_cast<float>(length / static_cast<Uint32>(frameBytes)) /
         static_cast<float>(format.freq);
}

}  // namespace Quorlane::Engine::Codecs
