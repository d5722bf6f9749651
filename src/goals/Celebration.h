// The moments that celebrate on the play screen: star pops, coin flights, confetti, big words.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace crumble {

class Image;

namespace celebration {

// A picture grows into place with a little overshoot, and a burst of light spreads behind it.
void PopIn(Image& star);
// `count` coins fly one after another from `from` to `to` (two widgets under the same popup);
// `landed(k)` runs as coin k (0-based) arrives. Nothing flies when count is 0.
void FlyCoins(GameObject& from, GameObject& to, int count, std::function<void(int)> landed);
// Confetti falls over the whole canvas `over` belongs to, in front of it, and is gone after
// about three seconds. Its own fixed pattern: the game's random source is left alone, so a
// replay's outcome never depends on what was shown.
void Confetti(GameObject& over);
// A short swell and back (a counter that just changed).
void Bump(GameObject& widget);
// Two specials swapped together: "Sweet combo!" over the board for a moment (one at a time; none
// where there is no screen, as in a simulation).
void ComboWord();
inline constexpr const char* kComboTemplate = "Popups/ComboPopup";

}  // namespace celebration

// On an encouraging word ("Amazing!"): it wobbles as it grows, and stars burst out round it.
class WordWobble : public Component {
public:
    float closeAfter = 0;  // above 0: the word's popup closes itself after this many seconds

    void BindFields(FieldBinder& fields) override;
    void Start() override;

private:
    Routine CloseLater();
};

}  // namespace crumble
