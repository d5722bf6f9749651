// The game in an SDL2 window.
#pragma once

#include <cstdint>
#include <string>

namespace crumble::app {

struct WindowOptions {
    int width = 450;  // a phone's portrait shape at a desktop-friendly size
    int height = 800;
    std::string scene = "Splash";
    double seconds = 0;      // quit after this much play (0: when the window closes)
    std::string screenshot;  // PNG written of the last frame
    std::string taps;        // scripted taps "x,y@t;..." in window pixels, for end-to-end checks
    std::string dataFolder;  // where the save and settings live (default: the user's data folder)
    std::uint64_t seed = 0;  // the random source's seed; 0: a new one each run
    // The play screen decides by its own rules in place of showing the rules core's events.
    bool screenRules = false;
    int level = 0;  // a level chosen before the first scene, as the map does (0: none)
    // The window stands in for a phone: turned sideways and short, it asks to be turned upright.
    bool handheld = false;
};

int RunWindowed(const WindowOptions& options);

}  // namespace crumble::app
