// Sound requests: effective volumes, the record of plays, and the hand-over to the sink.
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Templates.h"

namespace crumble {

namespace {
// Works out the effective volume of each sound request, writes plays and stops to a history, and
// passes them to the current sink, which is this silent one by default. Sources enter a per-thread
// list when constructed and leave it when destroyed, so a change of the global volume can reach
// those that are playing. One-shots asked for during unseen frames are recorded but not sent to
// the sink, while source starts and stops are sent regardless.
class SilentSink final : public AudioSink {
public:
    void PlayOneShot(const std::string&, float) override {}
    void Play(std::uint64_t, const std::string&, float, bool) override {}
    void Stop(std::uint64_t) override {}
    void SetVolume(std::uint64_t, float) override {}
};

struct AudioState {
    float volume = 1;
    std::vector<AudioPlay> history;
    std::vector<double> ducks;
    std::unique_ptr<AudioSink> sink = std::make_unique<SilentSink>();
    std::vector<AudioSource*> sources;
    std::uint64_t serial = 0;
};

AudioState& State() {
    static thread_local AudioState state;
    return state;
}

double Now() { return Engine::HasCurrent() ? Engine::Current().time() : 0; }
// Frames run unseen (a skipped stretch) would pile up hundreds of sounds in a moment.
bool Unheard() { return Engine::HasCurrent() && Engine::Current().runningUnseen(); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void Record(AUDIO_EVENT kind, const std::string& clip, float volume, bool loop) {
    State().history.push_back({kind, clip, Now(), volume, loop});
}
}  // namespace

// Only playing sources are updated; an idle one works out its volume afresh when it next plays.
void RefreshSourceVolumes() {
    for (AudioSource* s : State().sources)
        if (s->playing_) State().sink->SetVolume(s->serial_, s->EffectiveVolume());
}

// ---- AudioSource ----

AudioSource::AudioSource() : serial_(++State().serial) { State().sources.push_back(this); }

// Leaving the list here keeps RefreshSourceVolumes from following a pointer to a dead source.
AudioSource::~AudioSource() {
    auto& list = State().sources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// With a source volume of 0.5 and a global volume of 0.4 this gives 0.2, or 0.5 if the source
// ignores the global volume.
float AudioSource::EffectiveVolume() const { return volume_ * (ignoreListenerVolume ? 1.0f : Audio::volume()); }

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (playing_) State().sink->SetVolume(serial_, EffectiveVolume());
}

void AudioSource::Play() {
    if (clip.empty()) return;
    // A restart silences the running clip in the sink but records no STOP, so the history then
    // shows two PLAY entries in a row.
    if (playing_) State().sink->Stop(serial_);
    playing_ = true;
    Record(AUDIO_EVENT::PLAY, clip, EffectiveVolume(), loop);
    State().sink->Play(serial_, clip, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
    // Makes Stop harmless on an idle source, so OnDestroy can call it without adding a false STOP
    // to the history.
    if (!playing_) return;
    playing_ = false;
    Record(AUDIO_EVENT::STOP, clip, EffectiveVolume(), loop);
    State().sink->Stop(serial_);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    // Only the scale is clamped here, since both factors of the effective volume are already kept
    // within 0..1. A scale of 1.5 counts as 1.
    float v = Clamp01(volumeScale) * EffectiveVolume();
    Record(AUDIO_EVENT::ONE_SHOT, oneShotClip, v, false);
    // The request is already in the history by now, so CountPlays gives the same number whether or
    // not the frames were seen.
    if (!Unheard()) State().sink->PlayOneShot(oneShotClip, v);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::BindFields(FieldBinder& fields) {
    fields.String("clip", clip);
    float v = volume_;
    // Goes through a local copy so that a template's volume is clamped like one given to
    // SetVolume.
    if (fields.Float("volume", v)) volume_ = Clamp01(v);
    fields.Bool("loop", loop);
    fields.Bool("playOnAwake", playOnAwake);
    fields.Bool("ignoreListenerVolume", ignoreListenerVolume);
}

// ---- Audio ----

namespace Audio {

float volume() { return State().volume; }

void SetVolume(float v) {
    State().volume = Clamp01(v);
    RefreshSourceVolumes();
}

void PlayOneShot(const std::string& clip, float v) {
    if (clip.empty()) return;
    float heard = Clamp01(v) * State().volume;
    Record(AUDIO_EVENT::ONE_SHOT, clip, heard, false);
    if (!Unheard()) State().sink->PlayOneShot(clip, heard);
}

void DuckMusic(float seconds) {
    if (seconds <= 0) return;
    // Ducks have their own list of times and do not appear in History.
    State().ducks.push_back(Now());
    State().sink->DuckMusic(seconds);
}

const std::vector<AudioPlay>& History() { return State().history; }
const std::vector<double>& Ducks() { return State().ducks; }

// STOP entries are left out, so a clip started once and then stopped counts as one play.
std::size_t CountPlays(const std::string& clip) {
    return static_cast<std::size_t>(
        std::count_if(State().history.begin(), State().history.end(),
                      [&](const AudioPlay& p) { return p.clip == clip && p.kind != AUDIO_EVENT::STOP; }));
}

void ClearHistory() {
    State().history.clear();
    State().ducks.clear();
}

void SetSink(std::unique_ptr<AudioSink> sink) {
    // A null sink is swapped for the silent one, which is why the rest of the code can dereference
    // the sink without a check.
    State().sink = sink ? std::move(sink) : std::make_unique<SilentSink>();
}

AudioSink& sink() { return *State().sink; }

// Living sources stay registered and keep their own volume and playing flag; only the shared
// settings, the history and the sink are renewed.
void Reset() {
    State().volume = 1;
    ClearHistory();
    SetSink(nullptr);
}

}  // namespace Audio

}  // namespace crumble
