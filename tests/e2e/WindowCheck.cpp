// Starts the game window, taps the splash screen, and checks that the board is on screen.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: e2e_window_check CRUMBLE DATA_DIR SCREENSHOT\n");
        return 2;
    }
    std::string game = argv[1], data = argv[2], shot = argv[3];
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    // A tap in the middle of the 450 x 800 splash at 0.5 s; the fade takes 1 s, the board builds.
    std::string command = "\"" + game + "\" --seconds 4 --taps 225,400@0.5 --data \"" + data + "\" --screenshot \"" +
                          shot + "\"";
    if (int rc = std::system(command.c_str()); rc != 0) {
        std::fprintf(stderr, "the game exited with %d: %s\n", rc, command.c_str());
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
            float h = mx == r ? std::fmod((g - b) / (mx - mn) + 6, 6.0f) : mx == g ? (b - r) / (mx - mn) + 2 : (r - g) / (mx - mn) + 4;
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
