#pragma once

#include <cstdint>
#include <span>

namespace Quorlane::Engine::Codecs {

// The length in seconds of the WAV file held in `bytes`, as SDL decodes it: whole sample
// frames over the sample rate. 0 when the bytes are not a WAV SDL can read, which a clip
// takes as "plays until stopped". Every backend measures clips here, so that a sound lasts
// as long in a recorded run as through the mixer.
float WavClipLength(std::span<const std::uint8_t> bytes);

}  // namespace Quorlane::Engine::Codecs
