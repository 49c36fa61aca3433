#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace Quorlane::Engine::Sdl {

// The SDL_mixer functions the sound output calls, reached through this table rather than
// linked: the mixer brings some thirty libraries of its own (a synthesizer with glib, the
// trackers' and codecs' decoders), whose loading and relocation the window's first frame
// waited for although nothing before it plays a sound. The desktop loads the library when
// the sound device opens; a build that links the mixer statically (the web page's) fills
// the table from the linked functions.
struct MixerFunctions {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;

  // The table of the shared library `library` (a file name the dynamic loader looks up, as
  // "libSDL2_mixer-2.0.so.0"), or null with SDL_GetError() saying why when it does not load
  // or lacks a function. Where the mixer is linked, its own functions, whatever the name.
  static std::unique_ptr<MixerFunctions> Load(const std::string& library);
};

}  // namespace Quorlane::Engine::Sdl
