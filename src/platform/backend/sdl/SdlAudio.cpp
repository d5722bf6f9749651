// SDL_mixer sound: decoded clips are cached; each sound source keeps the channel it plays on.
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace crumble {

namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Line(std::string("No sound: ") + Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<SdlAudioSink>(new SdlAudioSink());
}

SdlAudioSink::~SdlAudioSink() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioSink::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string path = clip.rfind("Sounds/", 0) == 0 ? clip : "Sounds/" + clip;
    if (auto file = Resources::Locate(path)) chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) Log::Line("No sound file for " + path);
    chunks_[clip] = chunk;
    return chunk;
}

void SdlAudioSink::PlayOneShot(const std::string& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioSink::Play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
    Stop(source);
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, MixVolume(volume));
    channels_[source] = channel;
}

void SdlAudioSink::Stop(std::uint64_t source) {
    if (auto it = channels_.find(source); it != channels_.end()) {
        Mix_HaltChannel(it->second);
        channels_.erase(it);
    }
}

void SdlAudioSink::SetVolume(std::uint64_t source, float volume) {
    if (auto it = channels_.find(source); it != channels_.end()) Mix_Volume(it->second, MixVolume(volume));
}

}  // namespace crumble
