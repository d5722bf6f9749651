// The audio subsystem's bridge to the engine's sound interface.
#include "audio/AudioPlayback.h"

namespace crumble::audio {
// Wired to the engine's sources once its sound interface is in the tree.
AudioSource* EffectSourceOn(GameObject&) { return nullptr; }
void PlayOneShot(AudioSource*, const std::string&) {}
}  // namespace crumble::audio
