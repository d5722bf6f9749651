// Registers the audio components (effect player, music, switches) for templates.
#pragma once

namespace crumble {
void RegisterAudioComponents();
}
