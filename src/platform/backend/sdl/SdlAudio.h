// Plays the game's sounds with SDL_mixer: clips are "Sounds/<name>" files found among the assets.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace crumble {

class SdlAudioSink : public AudioSink {
public:
    // Opens the audio device; returns none (with one log line) when there is no sound device.
    static std::unique_ptr<SdlAudioSink> Open();
    ~SdlAudioSink() override;

    void PlayOneShot(const std::string& clip, float volume) override;
    void Play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;

private:
    SdlAudioSink() = default;
    Mix_Chunk* Chunk(const std::string& clip);

    std::map<std::string, Mix_Chunk*> chunks_;  // none for clips without a file (logged once)
    std::map<std::uint64_t, int> channels_;     // source -> mixer channel it plays on
};

}  // namespace crumble
