// Plays the game's sounds with SDL_mixer: clips are "Sounds/<name>" files found among the assets.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/SoftLimiter.h"

struct Mix_Chunk;

namespace crumble {

// Effects play on their own channels with headroom; sources (the music) on a few reserved ones,
// ducked on request. A source's volume glides to each new value and a stopped source ramps to
// silence before its channel halts, so neither a fade run frame by frame nor a scene switch
// steps the waveform. The final mix goes through a look-ahead limiter, so it stays under full scale.
class SdlAudioSink : public AudioSink {
public:
    // Device: 48 kHz stereo, 512-frame buffer (about 11 ms), mixed in floats where possible.
    static constexpr int rate = 48000;
    static constexpr int bufferFrames = 512;
    static constexpr int effectChannels = 32;
    static constexpr int sourceChannels = 4;
    // Levels applied on top of each clip's own: headroom for effects that pile up, the music
    // set under the everyday match, and the dip of a duck.
    static constexpr float effectsGain = 0.56f;  // -5 dB
    static constexpr float sourcesGain = 0.8f;   // -2 dB
    static constexpr float duckGain = 0.63f;     // -4 dB
    // A source's volume moves to a new value over this time (about one frame of a fade routine);
    // a stopped source fades over the same time and its channel halts after `stopAfterMs`.
    static constexpr float glideSeconds = 0.02f;
    static constexpr int stopAfterMs = 80;

    // Opens the audio device; returns none (with one log line) when there is no sound device.
    static std::unique_ptr<SdlAudioSink> Open();
    ~SdlAudioSink() override;

    void PlayOneShot(const std::string& clip, float volume) override;
    void Play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;
    void DuckMusic(float seconds) override;
    // Sound files came after the start (the browser fetches them after the first frame): clips
    // that had none are looked up again, and looping sources that had none start now.
    void FilesArrived();

private:
    SdlAudioSink(int frequency, std::uint16_t format, int channels);
    Mix_Chunk* Chunk(const std::string& clip);
    // Frees the decoded music of stopped loops once no channel plays it: a minute-long loop
    // decoded for the mixer takes about 25 MB, and only the scene's own is needed.
    void ReleaseStoppedLoops();
    // Runs on the audio thread.
    static void PostMix(void* self, std::uint8_t* stream, int len);
    static void SourceEffect(int channel, void* stream, int len, void* self);
    // Logs (at debug level, category "sound") what starts or stops, at which frame of the mix, so
    // a recording of the game can be matched to its events.
    void Note(const char* what, const std::string& clip) const;

    std::map<std::string, Mix_Chunk*> chunks_;    // none for clips without a file (logged once)
    std::map<std::uint64_t, int> channels_;       // source -> mixer channel it plays on
    std::map<std::uint64_t, std::string> loops_;  // source -> the clip it loops
    std::vector<std::string> releasing_;          // clips of stopped loops, freed once silent
    struct Waiting {
        std::string clip;
        float volume;
    };
    std::map<std::uint64_t, Waiting> waiting_;  // looping sources whose clip had no file yet

    int frequency_;
    std::uint16_t format_;
    int outChannels_;
    SoftLimiter limiter_;                             // audio thread only
    std::atomic<std::uint64_t> mixed_{0};             // frames through the final mix so far
    std::atomic<std::uint64_t> duckUntil_{0};         // the frame the current duck ends at
    float duckLevel_[sourceChannels] = {1, 1, 1, 1};  // per source channel, audio thread only
    float level_[sourceChannels] = {0, 0, 0, 0};      // the gliding volume, audio thread only
    std::atomic<float> target_[sourceChannels] = {};  // the volume asked for, per source channel
};

}  // namespace crumble
