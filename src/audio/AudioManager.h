// The one sound-effect player: every sound of the game is requested here by event name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class AudioSource;

// Clips are named assets ("Sounds/swap"); the catalogue template "Prefabs/AudioManager" binds
// each clip field by name. Events that a cascade can fire many times at once are rate-limited:
// at most one start per `delay` (0.3 s) each, later calls inside the window dropped, not queued.
// Besides the cascade events, the three that fire once per piece (a piece reaching the target
// panel, a collectible or a gingerbread man destroyed) are limited the same way: a rainbow
// sends a dozen pieces to the panel within a second, and a dozen copies of one clip only pile up
// into a roar.
// Whatever the event, one clip starts at most `maxStartsPerFrame` times in a frame: more copies
// of the same sound at the same instant only add level. Special explosions, boosters, praise
// and the bonus play duck the music for a moment, so the big moments stand out without
// being louder.
class AudioManager : public Component {
public:
    static inline thread_local Ref<AudioManager> instance;

    // The source that plays every effect (on the same object; made at Awake when absent).
    Ref<AudioSource> efxSource;

    // Clip per event.
    std::string swap = "Sounds/swap";
    std::string swapBack = "Sounds/swapBack";
    std::string cookieCrush = "Sounds/cookieCrush";
    std::string bomb = "Sounds/bomb";
    std::string bombExplode = "Sounds/bombExplode";
    std::string colRowBreaker = "Sounds/colRowBreaker";
    std::string colRowBreakerExplode = "Sounds/colRowBreakerExplode";
    std::string rainbow = "Sounds/rainbow";
    std::string rainbowExplode = "Sounds/rainbowExplode";
    std::string drop = "Sounds/drop";
    std::string waffleExplode = "Sounds/waffleExplode";
    std::string cageExplode = "Sounds/cageExplode";
    std::string marshmallowExplode = "Sounds/marshmallowExplode";
    std::string chocolateExplode = "Sounds/chocolateExplode";
    std::string rockCandyExplode = "Sounds/rockCandyExplode";
    std::string collectTarget = "Sounds/collectTarget";
    std::string collectibleExplode = "Sounds/collectibleExplode";
    std::string gingerbreadExplode = "Sounds/gingerbreadExplode";
    std::string gingerbread = "Sounds/gingerbread";
    std::string gingerbread_moving = "Sounds/gingerbread_moving";
    std::string buttonClick = "Sounds/buttonClick";
    std::string UIPopupTarget = "Sounds/UIPopupTarget";
    std::string UIPopupCompleted = "Sounds/UIPopupCompleted";
    std::string UIPopupLevelSkipped = "Sounds/UIPopupLevelSkipped";
    std::string UIPopupNoMatches = "Sounds/UIPopupNoMatches";
    std::string coinPay = "Sounds/coinPay";
    std::string coinAdd = "Sounds/coinAdd";
    std::string singleBooster = "Sounds/singleBooster";
    std::string rowBooster = "Sounds/rowBooster";
    std::string columnBooster = "Sounds/columnBooster";
    std::string rainbowBooster = "Sounds/rainbowBooster";
    std::string ovenBooster = "Sounds/ovenBooster";
    std::string star1 = "Sounds/star1";
    std::string star2 = "Sounds/star2";
    std::string star3 = "Sounds/star3";
    std::string kid_amazing = "Sounds/kid_amazing";
    std::string kid_fantastic = "Sounds/kid_fantastic";
    std::string kid_perfect = "Sounds/kid_perfect";
    std::string UIPopupWin = "Sounds/UIPopupWin";
    std::string kid_you_win = "Sounds/kid_you_win";
    std::string kid_well_done = "Sounds/kid_well_done";
    std::string kid_victory = "Sounds/kid_victory";
    std::string kid_congratulations = "Sounds/kid_congratulations";
    std::string UIPopupLose = "Sounds/UIPopupLose";
    std::string kid_you_lose = "Sounds/kid_you_lose";
    std::string kid_you_failed = "Sounds/kid_you_failed";
    std::string kid_try_again = "Sounds/kid_try_again";
    std::string kid_oh_nooo = "Sounds/kid_oh_nooo";
    std::string kid_game_over = "Sounds/kid_game_over";
    std::string kid_lets_go = "Sounds/kid_lets_go";

    // Rate-limit windows: up while the event's window is open.
    bool playingCookieCrush = false;
    bool playingBomb = false;
    bool playingBombExplode = false;
    bool playingColRowBreaker = false;
    bool playingColRowBreakerExplode = false;
    bool playingRainbow = false;
    bool playingRainbowExplode = false;
    bool playingDrop = false;
    bool playingWaffleExplode = false;
    bool playingCageExplode = false;
    bool playingMarshmallowExplode = false;
    bool playingChocolateExplode = false;
    bool playingRockCandyExplode = false;
    bool playingCollectTarget = false;
    bool playingCollectibleExplode = false;
    bool playingGingerbreadExplode = false;

    void Awake() override;
    void OnDestroy() override;
    // Template fields: a clip per event, by the clip field's name ("swap": "Sounds/swap").
    void BindFields(FieldBinder& fields) override;

    // Every clip field by name, in the order of the event table.
    using ClipField = std::string AudioManager::*;
    static const std::vector<std::pair<const char*, ClipField>>& Clips();

    // Starts of one clip allowed in one frame.
    static constexpr int maxStartsPerFrame = 2;
    // A rate-limited event that starts again within `repeatSpan` of its last start (a cascade
    // still going) plays at `repeatVolume`: the first crush of a match is heard at full level,
    // the tenth of a long cascade does not pile up over it.
    static constexpr float repeatSpan = 0.65f;
    static constexpr float repeatVolume = 0.6f;  // -4.4 dB
    // How long the music dips after a special explosion or a booster, and after praise or the
    // start of the bonus play.
    static constexpr float duckSpecial = 0.8f;
    static constexpr float duckMoment = 1.5f;

    // Plays `clip` once, over whatever plays already, when the stored "sound_on" is 1 (and the
    // clip has not started `maxStartsPerFrame` times this frame); returns whether it started.
    bool PlaySingleSound(const std::string& clip);

    void SwapAudio();
    void SwapBackAudio();
    void CookieCrushAudio();           // rate-limited
    void BombBreakerAudio();           // rate-limited
    void BombExplodeAudio();           // rate-limited
    void ColRowBreakerAudio();         // rate-limited
    void ColRowBreakerExplodeAudio();  // rate-limited
    void RainbowAudio();               // rate-limited
    void RainbowExplodeAudio();        // rate-limited
    void DropAudio();                  // rate-limited
    void WaffleExplodeAudio();         // rate-limited
    void CageExplodeAudio();           // rate-limited
    void MarshmallowExplodeAudio();    // rate-limited
    void ChocolateExplodeAudio();      // rate-limited
    void RockCandyExplodeAudio();      // rate-limited
    void CollectTargetAudio();         // rate-limited
    void CollectibleExplodeAudio();    // rate-limited
    void GingerbreadExplodeAudio();    // rate-limited
    void GingerbreadAudio();
    void gingerbread_movingAudio();
    void ButtonClickAudio();
    void PopupTargetAudio();
    void PopupCompletedAudio();
    void PopupLevelSkippedAudio();
    void PopupNoMatchesAudio();
    void CoinPayAudio();
    void CoinAddAudio();
    void SingleBoosterAudio();
    void RowBoosterAudio();
    void ColumnBoosterAudio();
    void RainbowBoosterAudio();
    void OvenBoosterAudio();
    void Star1Audio();
    void Star2Audio();
    void Star3Audio();
    void kid_amazingAudio();
    void kid_fantasticAudio();
    void kid_perfectAudio();
    void PopupWinAudio();
    void kid_you_winAudio();
    void kid_well_doneAudio();
    void kid_victoryAudio();
    void kid_congratulationsAudio();
    void PopupLoseAudio();
    void kid_you_loseAudio();
    void kid_you_failedAudio();
    void kid_try_againAudio();
    void kid_oh_noooAudio();
    void kid_game_overAudio();
    void kid_lets_goAudio();

    // The sound a kind's row names ("chocolateExplode"): the event of that name above when there
    // is one (its window, its ducking), else the clip "Sounds/<name>" in a 0.3 s window of its
    // own, so a new kind's sound needs no field or event here. An empty name plays nothing.
    void PlayNamed(std::string_view name);

private:
    // Plays `clip` unless `window` is open; opens it for `delay` seconds either way it played.
    // Returns whether it played.
    bool PlayLimited(bool& window, const std::string& clip);
    // PlaySingleSound at `volume` (0..1) of the clip's level.
    bool PlayAt(const std::string& clip, float volume);
    Routine CloseWindow(bool* window);
    // Plays `clip` and, when it started, ducks the music for `seconds`.
    void PlayDucked(const std::string& clip, float seconds);

    float delay = 0.3f;
    // Starts per clip in the frame `startsFrame_`.
    std::uint64_t startsFrame_ = 0;
    std::vector<std::pair<std::string, int>> starts_;
    // Engine time of each limited event's last start, by its window flag.
    std::vector<std::pair<const bool*, double>> lastStarts_;
    // The windows of the sounds PlayNamed plays by clip (a map: each flag keeps its address).
    std::map<std::string, bool, std::less<>> namedWindows_;
};

}  // namespace crumble
