// Sound: named clips played once or by looping sources, a global volume, and a pluggable sink that really plays them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace crumble {

// What the player heard asked for; kept so tests (and the headless build) can read it.
enum class AUDIO_EVENT : int32_t { ONE_SHOT, PLAY, STOP };

struct AudioPlay {
    AUDIO_EVENT kind = AUDIO_EVENT::ONE_SHOT;
    std::string clip;  // the clip's name (its asset path, "Sounds/swap")
    double time = 0;   // engine time of the request
    float volume = 1;  // as heard: clip scale × source volume × global volume (unless ignored)
    bool loop = false;
};

// Where sounds go. The headless build keeps the default sink, which plays nothing; a window
// build plugs in one that plays for real. Volumes given are the effective ones.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    virtual void Play(std::uint64_t source, const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(std::uint64_t source) = 0;
    virtual void SetVolume(std::uint64_t source, float volume) = 0;
    // Lowers the looping sources (the music) a few dB for `seconds` from now, so a combo or the
    // bonus play stands out; a later call extends the dip. Sinks without music ignore it.
    virtual void DuckMusic(float /*seconds*/) {}
};

// A sound source on an object: one clip played (or looped, for music) at the source's volume,
// and one-shots that overlap whatever it plays.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    // Music keeps its own level when the sound switch turns the global volume down.
    bool ignoreListenerVolume = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; a playing clip follows at once
    void Play();
    void Stop();
    // Whether Play ran and no Stop since (the length of a clip is the sink's business).
    bool isPlaying() const { return playing_; }
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);

    // What a listener hears from this source now.
    float EffectiveVolume() const;

    void Awake() override;
    void OnDestroy() override;
    // Template fields: "clip", "volume", "loop", "playOnAwake", "ignoreListenerVolume".
    void BindFields(FieldBinder& fields) override;

    std::uint64_t serial() const { return serial_; }

private:
    friend void RefreshSourceVolumes();
    float volume_ = 1;
    bool playing_ = false;
    std::uint64_t serial_;
};

namespace Audio {
// The global volume (0..1) applied to every source that does not ignore it.
float volume();
void SetVolume(float volume);
// Plays a clip once without a source (at the global volume × `volume`).
void PlayOneShot(const std::string& clip, float volume = 1);
// Asks the sink to duck the music for `seconds` (see AudioSink::DuckMusic).
void DuckMusic(float seconds);

// Every request since start (or the last Reset), oldest first.
const std::vector<AudioPlay>& History();
// The one-shot and started clips of that name in the history.
std::size_t CountPlays(const std::string& clip);
// Engine times of the music ducks asked for since start (or the last Reset or ClearHistory).
const std::vector<double>& Ducks();
void ClearHistory();

// Replaces the sink (none: the silent default).
void SetSink(std::unique_ptr<AudioSink> sink);
AudioSink& sink();
// Back to start: global volume 1, empty history, default sink (tests start from here).
void Reset();
}  // namespace Audio

}  // namespace crumble
