// End-to-end checks of the real window build: "board" starts on the play screen, makes a swap,
// checks that the swap cost a move and that the board is on screen; "flow" taps through splash, map and level popup and
// checks that Play spent a life (the settings the game wrote on quit); "back" presses the back key
// on the map and checks the game ended at once with exit 0 and saved its settings; "video" starts
// on the play screen with no coins, asks for a hammer, is sent to the shop, watches its video and
// checks that the coins were saved while still in the level.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: e2e_window_check board|flow|back|video CRUMBLE DATA_DIR SCREENSHOT [CRUMBLE_SAVE]\n");
        return 2;
    }
    std::string mode = argv[1], game = argv[2], data = argv[3], shot = argv[4];
    const std::string saveTool = argc == 6 ? argv[5] : "";
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    // The window is 450 x 800. Board: the target popup is gone by 2.5 s; the swap moves the orange
    // at row 0, column 6 of the development level one cell right, lining up three greens. Flow: splash at 0.5 s, level
    // 1's button on the map at 2.8 s, the popup's Play at 4 s. Taps are quoted: ">" and ";" are the shell's.
    // Back: the back key on the map with nothing open ends the game well before its 30 s.
    // Video: level 21 (no lesson); the hammer at 3 s, its "x3 for 60 coins" at 4 s says the coins fall
    // short and opens the shop a second later, "watch a video" at 6 s, the video's close button once
    // it has paid (11.9 s), the notice's OK at 13.5 s, and the hammer's offer again at 14.5 s (the
    // popup under the shop still answers).
    std::string script = mode == "board"  ? "--seed 7 --scene Play --seconds 4 --taps \"313,274>357,274@3.0\""
                         : mode == "back" ? "--seed 7 --scene Map --seconds 30 --taps \"back@1.5\""
                         : mode == "video"
                             ? "--seed 7 --scene Play --level 21 --seconds 15 --taps "
                               "\"90,745@3.0;142,468@4.0;225,594@6.0;392,186@11.9;225,498@13.5;142,468@14.5\""
                             : "--seed 7 --seconds 7 --taps \"225,400@0.5;237,650@2.8;225,630@4\"";
    const auto began = std::chrono::steady_clock::now();
    const std::string log = data + ".log";
    std::string command =
        "\"" + game + "\" " + script + " --data \"" + data + "\" --screenshot \"" + shot + "\" >\"" + log + "\" 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream logIn(log);
    const std::string output((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    std::fputs(output.c_str(), stdout);
    if (rc != 0) {
        std::fprintf(stderr, "the game exited with %d: %s\n", rc, command.c_str());
        return 1;
    }
    if (output.find("Ignored tap") != std::string::npos) {
        std::fprintf(stderr, "the game ignored a scripted tap\n");
        return 1;
    }
    if (mode == "back") {
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::ifstream in(std::filesystem::path(data) / "settings.json");
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (took > 20) {
            std::fprintf(stderr, "the back key did not end the game (ran %.1f s)\n", took);
            return 1;
        }
        if (settings.find("string_exit_date_time") == std::string::npos) {
            std::fprintf(stderr, "the game did not save on the way out; settings written: %s\n", settings.c_str());
            return 1;
        }
        std::printf("the back key on the map ended the game after %.1f s, exit 0, settings saved\n", took);
        return 0;
    }
    if (mode == "video") {
        const std::string decoded = data + ".save.json";
        const std::string decode = "\"" + saveTool + "\" decode \"" + data + "/cookie.dat\" >\"" + decoded + "\"";
        if (std::system(decode.c_str()) != 0) {
            std::fprintf(stderr, "the save does not decode: %s\n", decode.c_str());
            return 1;
        }
        std::ifstream in(decoded);
        std::string save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (save.find("\"player_coin\":10,") == std::string::npos) {
            std::fprintf(stderr, "the video's 10 coins were not saved in the level; save: %s\n", save.c_str());
            return 1;
        }
        if (output.find("Quit on the play screen: level 21") == std::string::npos) {
            std::fprintf(stderr, "the game left the level\n");
            return 1;
        }
        std::printf("the video paid 10 coins on the play screen\n");
        return 0;
    }
    if (mode == "flow") {
        std::ifstream in(std::filesystem::path(data) / "settings.json");
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (settings.find("\"string_life\": 4") == std::string::npos) {
            std::fprintf(stderr, "Play did not spend a life; settings written: %s\n", settings.c_str());
            return 1;
        }
        std::printf("the flow reached the play screen and spent one life\n");
        return 0;
    }
    std::smatch quit;
    const std::regex quitLine("Quit on the play screen: level [0-9]+, ([0-9]+) of ([0-9]+) moves left");
    if (!std::regex_search(output, quit, quitLine) || std::stoi(quit[1]) != std::stoi(quit[2]) - 1) {
        std::fprintf(stderr, "the swap was not played (want one move spent)\n");
        return 1;
    }
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (!loaded) {
        std::fprintf(stderr, "no screenshot %s: %s\n", shot.c_str(), IMG_GetError());
        return 1;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The board shows pieces of six colours; the splash (or an empty screen) is mostly one hue.
    // Count strongly coloured samples per 60-degree hue sector.
    int sectors[6] = {};
    auto* pixels = static_cast<Uint32*>(image->pixels);
    const int band0 = image->h * 3 / 10, band1 = image->h * 8 / 10;
    for (int y = band0; y < band1; y += 3)
        for (int x = 0; x < image->w; x += 3) {
            Uint32 p = pixels[y * (image->pitch / 4) + x];
            float r = ((p >> 16) & 0xff) / 255.0f, g = ((p >> 8) & 0xff) / 255.0f, b = (p & 0xff) / 255.0f;
            float mx = std::max({r, g, b}), mn = std::min({r, g, b});
            if (mx < 0.45f || mx - mn < 0.45f * mx) continue;  // dark or greyish
            float h = mx == r   ? std::fmod((g - b) / (mx - mn) + 6, 6.0f)
                      : mx == g ? (b - r) / (mx - mn) + 2
                                : (r - g) / (mx - mn) + 4;
            ++sectors[static_cast<int>(h) % 6];
        }
    int hues = 0;
    for (int count : sectors) hues += count >= 40;
    std::printf("screenshot %dx%d: hue sectors %d %d %d %d %d %d\n", image->w, image->h, sectors[0], sectors[1],
                sectors[2], sectors[3], sectors[4], sectors[5]);
    SDL_FreeSurface(image);
    if (hues < 4) {
        std::fprintf(stderr, "the board does not seem to be on screen (see %s)\n", shot.c_str());
        return 1;
    }
    return 0;
}
