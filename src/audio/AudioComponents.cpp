// Registers the audio components for templates.
#include "audio/AudioComponents.h"

namespace crumble {
void RegisterAudioComponents() {}
}  // namespace crumble
