// The sound check scene's routine: music alone, each clip alone, then a pile of voices.
#include "audio/SoundCheck.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Templates.h"

namespace crumble {

void SoundCheck::BindFields(FieldBinder& fields) {
    fields.Float("musicSeconds", musicSeconds);
    fields.Float("gap", gap);
    fields.Strings("clips", clips);
    fields.Strings("pile", pile);
}

void SoundCheck::Start() { StartCoroutine(Play()); }

Routine SoundCheck::Play() {
    co_await WaitSeconds(0.5f);
    GameObject* object = GameObject::Find("BackgroundMusic");
    // A scene without a "BackgroundMusic" object, or with no source on it, skips the music part
    // and goes on to the clips.
    AudioSource* music = object ? object->GetComponent<AudioSource>() : nullptr;
    if (music) {
        Log::Info("sound", "sound check: music " + music->clip);
        // Set outright, so the music is heard at full level whatever volume the source held
        // before.
        music->SetVolume(1);
        music->Play();
        co_await WaitSeconds(musicSeconds);
        music->Stop();
    }
    co_await WaitSeconds(0.6f);
    for (const std::string& clip : clips) {
        Audio::PlayOneShot(clip);
        // Counted from the clip's start: at 0.9 s, a clip lasting 1.2 s still sounds for 0.3 s
        // under the next one.
        co_await WaitSeconds(gap);
    }
    for (const std::string& clip : pile) Audio::PlayOneShot(clip);
    // Lets the pile ring out before the closing line is logged.
    co_await WaitSeconds(1.5f);
    Log::Info("sound", "sound check: done");
}

}  // namespace crumble
