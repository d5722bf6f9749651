// SDL_mixer sound: decoded clips are cached; each sound source keeps the channel it plays on.
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace crumble {

namespace {
SdlAudioSink* openSink = nullptr;  // the page tells it when the sound files have arrived

constexpr int effectsTag = 1;
constexpr int sourcesTag = 2;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

const char* FormatName(Uint16 format) {
    switch (format) {
        case AUDIO_F32SYS:
            return "float";
        case AUDIO_S16SYS:
            return "16-bit";
        default:
            return "other";
    }
}

// A free channel of the group; when every one is busy, the one that started longest ago.
int FreeChannel(int tag) {
    int channel = Mix_GroupAvailable(tag);
    return channel >= 0 ? channel : Mix_GroupOldest(tag);
}
}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Line(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    // Floats keep the sum of many clips unclipped until the limiter has bent it under full
    // scale; a device that refuses them still gets the 16-bit mix, limited the same way.
    const int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    if (Mix_OpenAudioDevice(rate, AUDIO_F32SYS, 2, bufferFrames, nullptr, changes) != 0 &&
        Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, bufferFrames, nullptr, changes) != 0) {
        Log::Line(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = rate, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&frequency, &format, &channels);
    Log::Info("sound", "Sound: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, " +
                           FormatName(format) + ", " + std::to_string(bufferFrames) + "-frame buffer");
    Mix_AllocateChannels(sourceChannels + effectChannels);
    // Sources (the music) keep channels of their own, so a burst of effects never steals them.
    Mix_ReserveChannels(sourceChannels);
    Mix_GroupChannels(0, sourceChannels - 1, sourcesTag);
    Mix_GroupChannels(sourceChannels, sourceChannels + effectChannels - 1, effectsTag);
    std::unique_ptr<SdlAudioSink> sink(new SdlAudioSink(frequency, format, channels));
    Mix_SetPostMix(&SdlAudioSink::PostMix, sink.get());
    openSink = sink.get();
    return sink;
}

SdlAudioSink::SdlAudioSink(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), outChannels_(channels), limiter_(frequency, channels) {}

SdlAudioSink::~SdlAudioSink() {
    if (openSink == this) openSink = nullptr;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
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

void SdlAudioSink::ReleaseStoppedLoops() {
    std::erase_if(releasing_, [this](const std::string& clip) {
        auto it = chunks_.find(clip);
        if (it == chunks_.end() || !it->second) return true;
        for (int channel = 0; channel < sourceChannels + effectChannels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second) return false;
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
        return true;
    });
}

void SdlAudioSink::PlayOneShot(const std::string& clip, float volume) {
    ReleaseStoppedLoops();
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = FreeChannel(effectsTag);
    if (channel < 0) return;
    // The level goes on before the clip starts, so its first buffer is not heard at full volume.
    Mix_Volume(channel, MixVolume(volume * effectsGain));
    if (Mix_PlayChannel(channel, chunk, 0) >= 0) Note("one-shot", clip);
}

void SdlAudioSink::Note(const char* what, const std::string& clip) const {
    if (Log::Enabled(Log::LOG_LEVEL::DEBUG, "sound"))
        Log::Debug("sound", std::string(what) + " " + clip + " at frame " + std::to_string(mixed_.load()));
}

void SdlAudioSink::Play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
    Stop(source);
    ReleaseStoppedLoops();
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) {
        if (loop) waiting_[source] = {clip, volume};
        return;
    }
    int channel = Mix_GroupAvailable(sourcesTag);
    if (channel < 0) channel = FreeChannel(effectsTag);
    if (channel < 0) return;
    if (channel < sourceChannels) {
        // The channel plays at the sources' level; the source's own volume glides in SourceEffect,
        // starting from silence (where the channel's last stop left it).
        Mix_Volume(channel, MixVolume(sourcesGain));
        target_[channel].store(std::clamp(volume, 0.0f, 1.0f));
        Mix_UnregisterAllEffects(channel);
        Mix_RegisterEffect(channel, &SdlAudioSink::SourceEffect, nullptr, this);
    } else {
        Mix_Volume(channel, MixVolume(volume * sourcesGain));
    }
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    channels_[source] = channel;
    if (loop) loops_[source] = clip;
    Note("play", clip);
}

void SdlAudioSink::Stop(std::uint64_t source) {
    waiting_.erase(source);
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    const int channel = it->second;
    channels_.erase(it);
    if (auto loop = loops_.find(source); loop != loops_.end()) {
        if (std::find(releasing_.begin(), releasing_.end(), loop->second) == releasing_.end())
            releasing_.push_back(loop->second);
        loops_.erase(loop);
    }
    if (channel < sourceChannels) {
        // Halting mid-waveform clicks: ramp to silence first, halt once it is there.
        target_[channel].store(0.0f);
        Mix_ExpireChannel(channel, stopAfterMs);
    } else {
        Mix_HaltChannel(channel);
    }
    Note("stop", "source " + std::to_string(source));
}

void SdlAudioSink::SetVolume(std::uint64_t source, float volume) {
    if (auto w = waiting_.find(source); w != waiting_.end()) w->second.volume = volume;
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    if (it->second < sourceChannels)
        target_[it->second].store(std::clamp(volume, 0.0f, 1.0f));
    else
        Mix_Volume(it->second, MixVolume(volume * sourcesGain));
}

void SdlAudioSink::FilesArrived() {
    for (auto it = chunks_.begin(); it != chunks_.end();) it = it->second ? std::next(it) : chunks_.erase(it);
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& [source, w] : waiting) Play(source, w.clip, w.volume, true);
}

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void crumble_sounds_arrived() {
    if (openSink) openSink->FilesArrived();
}
#endif

void SdlAudioSink::DuckMusic(float seconds) {
    std::uint64_t until = mixed_.load() + static_cast<std::uint64_t>(std::max(0.0f, seconds) * frequency_);
    if (until > duckUntil_.load()) duckUntil_.store(until);
}

void SdlAudioSink::PostMix(void* self, std::uint8_t* stream, int len) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    const int channels = std::max(1, sink->outChannels_);
    if (sink->format_ == AUDIO_F32SYS) {
        int frames = len / static_cast<int>(sizeof(float)) / channels;
        sink->limiter_.Process(reinterpret_cast<float*>(stream), frames);
        sink->mixed_ += static_cast<std::uint64_t>(frames);
    } else if (sink->format_ == AUDIO_S16SYS) {
        int frames = len / static_cast<int>(sizeof(std::int16_t)) / channels;
        sink->limiter_.Process(reinterpret_cast<std::int16_t*>(stream), frames);
        sink->mixed_ += static_cast<std::uint64_t>(frames);
    }
}

// Glides the source channel's volume towards the one asked for, and eases it down while a duck
// is asked for and back up after.
void SdlAudioSink::SourceEffect(int channel, void* stream, int len, void* self) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    if (channel < 0 || channel >= sourceChannels) return;
    const int channels = std::max(1, sink->outChannels_);
    const bool isFloat = sink->format_ == AUDIO_F32SYS;
    if (!isFloat && sink->format_ != AUDIO_S16SYS) return;
    const int width = isFloat ? static_cast<int>(sizeof(float)) : static_cast<int>(sizeof(std::int16_t));
    const int frames = len / width / channels;
    const float rate = static_cast<float>(sink->frequency_);
    // The post-mix count runs one buffer behind this one; close enough for a dip of 0.5 s or more.
    const float duckTarget = sink->mixed_.load() < sink->duckUntil_.load() ? duckGain : 1.0f;
    const float down = 1.0f - std::exp(-1.0f / (0.06f * rate));
    const float up = 1.0f - std::exp(-1.0f / (0.4f * rate));
    // A one-pole glide with a quarter of `glideSeconds` as its time constant: settled (to -140 dB
    // of the step) well before a stopped channel halts.
    const float glide = 1.0f - std::exp(-1.0f / (0.25f * glideSeconds * rate));
    const float target = sink->target_[channel].load();
    float duck = sink->duckLevel_[channel];
    float level = sink->level_[channel];
    for (int f = 0; f < frames; ++f) {
        duck += (duckTarget - duck) * (duckTarget < duck ? down : up);
        level += (target - level) * glide;
        const float g = duck * level;
        for (int c = 0; c < channels; ++c) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(f) * channels + c;
            if (isFloat)
                static_cast<float*>(stream)[i] *= g;
            else
                static_cast<std::int16_t*>(stream)[i] =
                    static_cast<std::int16_t>(std::lround(static_cast<std::int16_t*>(stream)[i] * g));
        }
    }
    sink->duckLevel_[channel] = duck;
    sink->level_[channel] = level;
}

}  // namespace crumble
