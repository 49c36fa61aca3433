#include "engine/sdl/MixerFunctions.h"

#include <SDL.h>

namespace Quorlane::Engine::Sdl {

namespace {

#ifdef GLIMMER_MIXER_LINKED

std::unique_ptr<MixerFunctions> Linked() {
  auto mix = std::make_unique<MixerFunctions>();
  mix->OpenAudio = &Mix_OpenAudio;
  mix->CloseAudio = &Mix_CloseAudio;
  mix->AllocateChannels = &Mix_AllocateChannels;
  mix->LoadWAV_RW = &Mix_LoadWAV_RW;
  mix->FreeChunk = &Mix_FreeChunk;
  mix->PlayChannel = &Mix_PlayChannel;
  mix->HaltChannel = &Mix_HaltChannel;
  mix->Playing = &Mix_Playing;
  mix->Volume = &Mix_Volume;
  mix->LoadMUS_RW = &Mix_LoadMUS_RW;
  mix->FreeMusic = &Mix_FreeMusic;
  mix->PlayMusic = &Mix_PlayMusic;
  mix->HaltMusic = &Mix_HaltMusic;
  mix->PlayingMusic = &Mix_PlayingMusic;
  mix->VolumeMusic = &Mix_VolumeMusic;
  return mix;
}

#else

// Fills `function` from the library; false (SDL_GetError() naming the function) when it
// lacks it.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

bool FindAll(void* library, MixerFunctions& mix) {
  return Find(library, "Mix_OpenAudio", mix.OpenAudio) &&
         Find(library, "Mix_CloseAudio", mix.CloseAudio) &&
         Find(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
         Find(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) &&
         Find(library, "Mix_FreeChunk", mix.FreeChunk) &&
         Find(library, "Mix_PlayChannel", mix.PlayChannel) &&
         Find(library, "Mix_HaltChannel", mix.HaltChannel) &&
         Find(library, "Mix_Playing", mix.Playing) && Find(library, "Mix_Volume", mix.Volume) &&
         Find(library, "Mix_LoadMUS_RW", mix.LoadMUS_RW) &&
         Find(library, "Mix_FreeMusic", mix.FreeMusic) &&
         Find(library, "Mix_PlayMusic", mix.PlayMusic) &&
         Find(library, "Mix_HaltMusic", mix.HaltMusic) &&
         Find(library, "Mix_PlayingMusic", mix.PlayingMusic) &&
         Find(library, "Mix_VolumeMusic", mix.VolumeMusic);
}

#endif

}  // namespace

std::unique_ptr<MixerFunctions> MixerFunctions::Load([[maybe_unused]] const std::string& library) {
#ifdef GLIMMER_MIXER_LINKED
  return Linked();
#else
  // The library stays loaded for the process's life, also when a function is missing: what
  // it loaded in turn (glib's threads and type system among them) cannot be unloaded safely,
  // and a second load of a loaded library only counts a reference.
  void* loaded = SDL_LoadObject(library.c_str());
  if (!loaded)
    return nullptr;
  auto mix = std::make_unique<MixerFunctions>();
  if (!FindAll(loaded, *mix))
    return nullptr;
  return mix;
#endif
}

}  // namespace Quorlane::Engine::Sdl
