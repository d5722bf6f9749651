// Entry point of the game: the SDL2 window by default, or the headless demo.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/HeadlessDemo.h"
#include "app/WindowedGame.h"  // options only; the window needs the SDL build

namespace {
// Turns the command line into one WindowOptions and hands it to RunWindowed, whose result becomes
// the exit code. Arguments are read left to right, so a repeated option keeps its last value, and
// --headless-demo or --help acts as soon as it is reached, whatever follows. Usage mistakes end
// with code 2 and a message on standard error, while the text asked for with --help goes to
// standard output.
void Usage(std::ostream& out) {
    out << "usage: crumble [options]\n"
           "  --headless-demo      run a small scene for 3 simulated seconds without a window\n"
           "  --scene NAME         first scene (default Splash)\n"
           "  --size WxH           window size in pixels (default 450x800)\n"
           "  --seconds S          quit after S seconds of play\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --taps LIST          scripted taps \"x,y@seconds;...\" or drags \"x,y>x2,y2@seconds\" (window pixels)\n"
           "  --data DIR           folder for the save file and settings\n"
           "  --level N            choose level N first, as the map does (with --scene Play)\n"
           "  --seed N             seed the random source (the same seed and moves replay a game)\n"
           "  --screen-rules       the play screen decides moves by its own rules, as before the rules core\n"
           "  --handheld           behave as a phone: a short sideways window asks to be turned upright\n"
           "                       (a desktop window shows the game as a portrait column in the middle)\n"
           "Each level's seed and swaps are logged as crumble-level play arguments; CRUMBLE_LOG=swaps:info\n"
           "shows them (--seed N is the first level's seed).\n";
}
}  // namespace

int main(int argc, char** argv) {
    crumble::app::WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read it as an option too. With "--scene Play --level 3", i steps from "--scene" to
        // "Play" here, and the loop's own ++i then reaches "--level".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "crumble: " << arg << " needs a value\n";
                // The lambda has to return a string, so it cannot make main return 2; it ends the
                // process with that code instead.
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless-demo") return crumble::app::RunHeadlessDemo(std::cout);
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        // The numeric options below turn text that is no number into 0, which is also their
        // default: no time limit, a new seed, no level chosen.
        if (arg == "--scene")
            options.scene = value();
        else if (arg == "--size") {
            std::string v = value();
            // Both numbers must be read: "450x800" gives 2, but "450" stops after 1 and is
            // refused, as is "0x800" for its zero width.
            if (std::sscanf(v.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                std::cerr << "crumble: --size wants WxH, e.g. 450x800\n";
                return 2;
            }
        } else if (arg == "--seconds")
            options.seconds = std::atof(value().c_str());
        else if (arg == "--screenshot")
            options.screenshot = value();
        else if (arg == "--taps")
            options.taps = value();
        else if (arg == "--data")
            options.dataFolder = value();
        else if (arg == "--seed")
            options.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (arg == "--screen-rules")
            options.screenRules = true;
        else if (arg == "--handheld")
            options.handheld = true;
        else if (arg == "--level")
            options.level = std::atoi(value().c_str());
        else {
            std::cerr << "crumble: unknown option " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
    }
#ifdef CRUMBLE_WITH_WINDOW
    // Options are parsed and checked the same way in both builds; only this call needs the window
    // code.
    return crumble::app::RunWindowed(options);
#else
    std::cerr << "crumble: this build has no window (configured with CRUMBLE_BUILD_SDL=OFF); try --headless-demo\n";
    return 2;
#endif
}
