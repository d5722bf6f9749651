// End-to-end checks of the real window build: "board" starts on the play screen, makes a swap,
// checks that the swap cost a move and that the board is on screen; "flow" taps through splash, map and level popup and
// checks that Play spent a life (the settings the game wrote on quit); "back" presses the back key
// on the map and checks the game ended at once with exit 0 and saved its settings.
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
    if (argc != 5) {
        std::fprintf(stderr, "usage: e2e_window_check board|flow|back CRUMBLE DATA_DIR SCREENSHOT\n");
        return 2;
    }
    std::string mode = argv[1], game = argv[2], data = argv[3], shot = argv[4];
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    // The window is 450 x 800. Board: the target popup is gone by 2.5 s; the swap moves the orange
    // at row 0, column 6 of the development level one cell right, lining up three greens. Flow: splash at 0.5 s, level
    // 1's button on the map at 2.8 s, the popup's Play at 4 s. Taps are quoted: ">" and ";" are the shell's.
    // Back: the back key on the map with nothing open ends the game well before its 30 s.
    std::string script = mode == "board"  ? "--seed 7 --scene Play --seconds 4 --taps \"313,274>357,274@3.0\""
                         : mode == "back" ? "--seed 7 --scene Map --seconds 30 --taps \"back@1.5\""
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
