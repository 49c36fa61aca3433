/*
 * Plays clips through SDL_mixer, giving each started sound a voice id that later calls use to stop
 * it or change its volume. A long clip goes to the mixer's single music stream when that is free;
 * other clips are decoded whole, cached by name and played on a channel. While opening is
 * deferred, Play only queues voices, and Open starts them under the ids already handed out. The
 * mixer table is null until a library loads, so methods check the open flag or their own voice
 * records before calling through it.
 */
#include "engine/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/codecs/WavClipLength.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/sdl/MixerFunctions.h"
#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

using Quorlane::Libraries::Log;

namespace {

constexpr int InitialChannels = 16;

// Clamps first, then scales to the mixer's range: 0.5 becomes 64 of 128, and 1.7 becomes 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer keeps the buffer its conversion worked in, which for a clip of another rate
// and channel count is up to twice the samples it ends with: those go back.
void TrimToSamples(Mix_Chunk& chunk) {
  // A chunk with allocated 0 does not own its buffer, so it must not be reallocated; a length of 0
  // could make the reallocation free it.
  if (chunk.allocated == 0 || chunk.alen == 0)
    return;
  // If the reallocation fails the old block is still valid, so the chunk simply keeps it.
  if (void* trimmed = SDL_realloc(chunk.abuf, chunk.alen))
    chunk.abuf = static_cast<Uint8*>(trimmed);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(Settings settings) : mixerLibrary(std::move(settings.mixerLibrary)) {
  if (settings.openLater) {
    opening = true;
    laterDriver = std::move(settings.driver);
    return;
  }
  OpenWithFallback(settings.driver);
}

void SdlAudioOutput::Open() {
  if (!opening)
    return;
  opening = false;
  OpenWithFallback(laterDriver);
  std::vector<Waiting> played;
  // The queue is emptied even if no device opens, so that its voices then count as ended instead
  // of waiting forever.
  played.swap(waiting);
  if (!open)
    return;
  for (const Waiting& voice : played)
    Start(voice.clip, voice.volume, voice.loop, voice.voice);
}

void SdlAudioOutput::OpenWithFallback(const std::string& driver) {
  mix = MixerFunctions::Load(mixerLibrary);
  open = mix && OpenDevice(driver);
  // The dummy driver is a second try, made only when the mixer library loaded and the first try
  // was not already the dummy.
  if (mix && !open && driver != "dummy") {
    // Copied now, because the next attempt may overwrite the error text.
    const std::string reason = Mix_GetError();
    open = OpenDevice("dummy");
    if (open) {
      Log::Info(fmt::format("Audio: no sound device ({}); running silent", reason));
    }
  }
  if (!open) {
    Log::Error(fmt::format("Audio: the mixer did not open ({}); no sound", Mix_GetError()));
    return;
  }
  // Sized by what the mixer really allocated; entry i holds the voice last started on channel i,
  // and 0 marks one with none.
  channelVoices.assign(static_cast<std::size_t>(mix->AllocateChannels(InitialChannels)), 0);
}

bool SdlAudioOutput::OpenDevice(const std::string& driver) {
  // SDL picks its driver when the audio subsystem starts, so a retry has to shut it down before
  // the new hint can count.
  if (audioStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
  }
  if (!driver.empty())
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  audioStarted = true;
  return mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Playback stops before the sounds are freed, and they are freed before the device closes. Clips
  // that failed to load are null entries here, which Mix_FreeChunk ignores.
  if (open) {
    mix->HaltChannel(-1);
    FreeStream();
    for (auto& [name, chunk] : chunks)
      mix->FreeChunk(chunk);
    mix->CloseAudio();
  }
  if (audioStarted)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioOutput::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

Mix_Chunk* SdlAudioOutput::Chunk(const std::string& name) {
  if (auto it = chunks.find(name); it != chunks.end())
    return it->second;
  Mix_Chunk* chunk = nullptr;
  try {
    if (const auto bytes = Platform::Resources().TryLoadBytes(name)) {
      SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      // The 1 makes the mixer close the stream. The bytes need to live only for this call, since
      // the chunk holds its own decoded samples.
      chunk = stream ? mix->LoadWAV_RW(stream, 1) : nullptr;
    }
    if (chunk)
      TrimToSamples(*chunk);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Audio: clip {} unreadable: {}", name, e.what()));
  }
  if (!chunk)
    Log::Error(fmt::format("Audio: clip {} not found or not a sound; it stays silent", name));
  // Kept even when missing, so that the failure is logged once.
  chunks.emplace(name, chunk);
  return chunk;
}

int SdlAudioOutput::FreeChannel() {
  for (std::size_t channel = 0; channel < channelVoices.size(); ++channel) {
    // A voice that ended by itself leaves its id behind, so the mixer is asked whether the channel
    // still plays.
    if (channelVoices[channel] == 0 || !mix->Playing(static_cast<int>(channel)))
      return static_cast<int>(channel);
  }
  // Every channel busy: twice as many, the first new one for this voice.
  const int before = static_cast<int>(channelVoices.size());
  // With 16 busy channels this asks for 32 and returns channel 16; if the mixer grants no more,
  // the result is -1 and the sound is dropped.
  const int allocated = mix->AllocateChannels(before * 2);
  channelVoices.resize(static_cast<std::size_t>(std::max(allocated, 0)), 0);
  return allocated > before ? before : -1;
}

bool SdlAudioOutput::LoadStream(const std::string& name) {
  // The stream stays loaded after it stops or ends, so playing the same clip again skips the read.
  if (stream && streamName == name)
    return true;
  FreeStream();
  try {
    auto bytes = Platform::Resources().TryLoadBytes(name);
    // SDL takes the size as an int, hence the upper limit. On false, Start falls back to loading
    // the clip whole.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT_MAX))
      return false;
    // The mixer reads from these bytes while it plays, so they are moved into the member before a
    // pointer to them is taken, and stay until FreeStream.
    streamBytes = std::move(*bytes);
  } catch (const std::exception&) {
    return false;  // the whole clip's load tells why
  }
  SDL_RWops* source = SDL_RWFromConstMem(streamBytes.data(), static_cast<int>(streamBytes.size()));
  stream = source ? mix->LoadMUS_RW(source, 1) : nullptr;
  if (!stream) {
    streamBytes = {};
    return false;
  }
  streamName = name;
  return true;
}

void SdlAudioOutput::FreeStream() {
  if (stream) {
    mix->HaltMusic();
    // The music goes before streamBytes, which it still reads from.
    mix->FreeMusic(stream);
  }
  stream = nullptr;
  streamVoice = 0;
  streamName.clear();
  streamBytes = {};
}

VoiceId SdlAudioOutput::PlayStreamed(const AudioClip& clip, float volume, bool loop,
                                     VoiceId voice) {
  // A clip that failed once is not read again.
  if (const auto it = chunks.find(clip.name); it != chunks.end() && !it->second)
    return 0;
  if (!LoadStream(clip.name))
    return 0;
  mix->VolumeMusic(MixerVolume(volume));
  // A single play is 1 here but 0 for Mix_PlayChannel, which counts repeats after the first.
  if (mix->PlayMusic(stream, loop ? -1 : 1) != 0) {
    Log::Error(fmt::format("Audio: {} did not play: {}", clip.name, Mix_GetError()));
    return 0;
  }
  streamVoice = voice;
  return streamVoice;
}

VoiceId SdlAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
  if (opening) {
    // The id is used up at once, even if the voice later fails to start; once open, a failed start
    // returns 0 and leaves nextVoice unchanged.
    waiting.push_back(Waiting{nextVoice, clip, volume, loop});
    return nextVoice++;
  }
  if (!open)
    return 0;
  const VoiceId voice = Start(clip, volume, loop, nextVoice);
  if (voice != 0)
    ++nextVoice;
  return voice;
}

VoiceId SdlAudioOutput::Start(const AudioClip& clip, float volume, bool loop, VoiceId voice) {
  // There is one music stream, so a second long clip overlapping the first is decoded whole and
  // takes a channel.
  const bool streamFree = streamVoice == 0 || mix->PlayingMusic() == 0;
  if (clip.length >= StreamFromSeconds && streamFree) {
    if (PlayStreamed(clip, volume, loop, voice) != 0)
      return voice;
  }
  Mix_Chunk* chunk = Chunk(clip.name);
  if (!chunk)
    return 0;
  // Asked for only once the clip has loaded, so a missing clip cannot cause more channels to be
  // allocated.
  const int channel = FreeChannel();
  if (channel < 0)
    return 0;
  mix->Volume(channel, MixerVolume(volume));
  if (mix->PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error(fmt::format("Audio: {} did not play: {}", clip.name, Mix_GetError()));
    return 0;
  }
  channelVoices[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

// The pointer refers into the waiting list and is valid only until that list changes.
SdlAudioOutput::Waiting* SdlAudioOutput::Waits(VoiceId voice) {
  const auto it = std::find_if(waiting.begin(), waiting.end(),
                               [voice](const Waiting& w) { return w.voice == voice; });
  return it == waiting.end() ? nullptr : &*it;
}

bool SdlAudioOutput::IsStreamed(VoiceId voice) const {
  // The id comparisons come first, so the mixer is not touched when no stream has started.
  return voice != 0 && voice == streamVoice && mix->PlayingMusic() != 0;
}

int SdlAudioOutput::ChannelOf(VoiceId voice) const {
  if (voice == 0 || voice == streamVoice)
    return -1;
  for (std::size_t channel = 0; channel < channelVoices.size(); ++channel) {
    // A finished voice may still be recorded here; it gives -1, so Stop and SetVolume leave its
    // channel alone.
    if (channelVoices[channel] == voice)
      return mix->Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
  }
  return -1;
}

int SdlAudioOutput::ChannelVolume(int channel) const {
  // Passing -1 reads the volume without changing it.
  return channel < 0 || !open ? 0 : mix->Volume(channel, -1);
}

void SdlAudioOutput::Stop(VoiceId voice) {
  // A voice stopped before the device opens is dropped from the queue and will not start.
  std::erase_if(waiting, [voice](const Waiting& w) { return w.voice == voice; });
  if (IsStreamed(voice)) {
    mix->HaltMusic();
    streamVoice = 0;
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0)
    return;
  mix->HaltChannel(channel);
  channelVoices[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
  if (Waiting* w = Waits(voice)) {
    // Stored as given; MixerVolume clamps it when the voice starts.
    w->volume = volume;
    return;
  }
  if (IsStreamed(voice)) {
    mix->VolumeMusic(MixerVolume(volume));
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel >= 0)
    mix->Volume(channel, MixerVolume(volume));
}

// A queued voice counts as playing, so a caller does not take it for finished before Open has run.
bool SdlAudioOutput::IsPlaying(VoiceId voice) const {
  return IsStreamed(voice) || ChannelOf(voice) >= 0 ||
         std::any_of(waiting.begin(), waiting.end(),
                     [voice](const Waiting& w) { return w.voice == voice; });
}

// The file's length whether a device opened or not: the game's timings never depend on
// the machine's sound.
float SdlAudioOutput::ClipLength(std::span<const std::uint8_t> bytes) const {
  return Codecs::WavClipLength(bytes);
}

}  // namespace Quorlane::Engine::Sdl
