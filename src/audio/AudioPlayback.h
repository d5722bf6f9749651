// The audio subsystem's narrow bridge to the engine's sound interface.
#pragma once

#include <string>

#include "platform/GameObject.h"

namespace crumble {
class AudioSource;
}

namespace crumble::audio {
// The effect source on `object`, added when absent.
AudioSource* EffectSourceOn(GameObject& object);
// Plays `clip` once on `source` (over whatever it plays already).
void PlayOneShot(AudioSource* source, const std::string& clip);
}  // namespace crumble::audio
