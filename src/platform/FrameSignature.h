// A cheap fingerprint of what a frame would draw, so a window can leave an unchanged frame alone.
#pragma once

#include <cstdint>

namespace crumble {

class Engine;

// Folds in, for everything drawn now, what decides its pixels: sprites (picture, place, size,
// turn, tint, flips), UI widgets (picture or text, screen rectangle, turn, colour, fill), the camera
// and the screen size. Two equal fingerprints draw the same picture (collisions aside, which a
// 64-bit hash makes negligible); any visible change gives a new one.
std::uint64_t FrameSignature(Engine& engine);

}  // namespace crumble
