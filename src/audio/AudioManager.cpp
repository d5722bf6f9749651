// The effect player's events: plain ones play at once, cascade and per-piece ones once per 0.3 s window.
#include "audio/AudioManager.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"

namespace crumble {

// Plays the game's sound events as one-shots on a single source, efxSource, which Awake finds or
// adds once this manager has claimed the instance. Every event here ends in PlayAt, which obeys
// the sound switch and caps how often a clip starts in one frame. Events that come in bursts pass
// through PlayLimited first, where a flag per event blocks repeats until CloseWindow clears it.
// Some events also duck the music, but only when their clip really started. A manager that fails
// the claim returns before it gets a source, so PlayAt refuses its sounds.
void AudioManager::Awake() {
    if (!ClaimSingleton(this, instance)) return;
    efxSource = Ref<AudioSource>(GetComponent<AudioSource>());
    if (!efxSource) efxSource = Ref<AudioSource>(gameObject().AddComponent<AudioSource>());
}

// Pairs each template field name with the string member that holds the clip. Pointers to members
// are not tied to an object, so one table, built on the first call, serves any manager. A new clip
// member needs a row here before a template can set it.
const std::vector<std::pair<const char*, AudioManager::ClipField>>& AudioManager::Clips() {
    static const std::vector<std::pair<const char*, ClipField>> clips = {
        {"swap", &AudioManager::swap},
        {"swapBack", &AudioManager::swapBack},
        {"cookieCrush", &AudioManager::cookieCrush},
        {"bomb", &AudioManager::bomb},
        {"bombExplode", &AudioManager::bombExplode},
        {"colRowBreaker", &AudioManager::colRowBreaker},
        {"colRowBreakerExplode", &AudioManager::colRowBreakerExplode},
        {"rainbow", &AudioManager::rainbow},
        {"rainbowExplode", &AudioManager::rainbowExplode},
        {"drop", &AudioManager::drop},
        {"waffleExplode", &AudioManager::waffleExplode},
        {"cageExplode", &AudioManager::cageExplode},
        {"marshmallowExplode", &AudioManager::marshmallowExplode},
        {"chocolateExplode", &AudioManager::chocolateExplode},
        {"rockCandyExplode", &AudioManager::rockCandyExplode},
        {"collectTarget", &AudioManager::collectTarget},
        {"collectibleExplode", &AudioManager::collectibleExplode},
        {"gingerbreadExplode", &AudioManager::gingerbreadExplode},
        {"gingerbread", &AudioManager::gingerbread},
        {"gingerbread_moving", &AudioManager::gingerbread_moving},
        {"buttonClick", &AudioManager::buttonClick},
        {"UIPopupTarget", &AudioManager::UIPopupTarget},
        {"UIPopupCompleted", &AudioManager::UIPopupCompleted},
        {"UIPopupLevelSkipped", &AudioManager::UIPopupLevelSkipped},
        {"UIPopupNoMatches", &AudioManager::UIPopupNoMatches},
        {"coinPay", &AudioManager::coinPay},
        {"coinAdd", &AudioManager::coinAdd},
        {"singleBooster", &AudioManager::singleBooster},
        {"rowBooster", &AudioManager::rowBooster},
        {"columnBooster", &AudioManager::columnBooster},
        {"rainbowBooster", &AudioManager::rainbowBooster},
        {"ovenBooster", &AudioManager::ovenBooster},
        {"star1", &AudioManager::star1},
        {"star2", &AudioManager::star2},
        {"star3", &AudioManager::star3},
        {"kid_amazing", &AudioManager::kid_amazing},
        {"kid_fantastic", &AudioManager::kid_fantastic},
        {"kid_perfect", &AudioManager::kid_perfect},
        {"UIPopupWin", &AudioManager::UIPopupWin},
        {"kid_you_win", &AudioManager::kid_you_win},
        {"kid_well_done", &AudioManager::kid_well_done},
        {"kid_victory", &AudioManager::kid_victory},
        {"kid_congratulations", &AudioManager::kid_congratulations},
        {"UIPopupLose", &AudioManager::UIPopupLose},
        {"kid_you_lose", &AudioManager::kid_you_lose},
        {"kid_you_failed", &AudioManager::kid_you_failed},
        {"kid_try_again", &AudioManager::kid_try_again},
        {"kid_oh_nooo", &AudioManager::kid_oh_nooo},
        {"kid_game_over", &AudioManager::kid_game_over},
        {"kid_lets_go", &AudioManager::kid_lets_go},
    };
    return clips;
}

void AudioManager::BindFields(FieldBinder& fields) {
    for (auto& [name, clip] : Clips()) fields.String(name, this->*clip);
}

void AudioManager::OnDestroy() {
    // Only the manager that holds the instance clears it. A duplicate turned away in Awake is
    // destroyed too, and must not unhook the one in use.
    if (instance.get() == this) instance = nullptr;
}

bool AudioManager::PlaySingleSound(const std::string& clip) { return PlayAt(clip, 1.0f); }

// Returns true only when the clip was handed to the source; callers rely on this to decide whether
// to duck the music.
bool AudioManager::PlayAt(const std::string& clip, float volume) {
    // Read at each start, so a change of the switch counts from the next sound on.
    if (SettingsStore::GetInt("sound_on") != 1) return false;
    auto* source = efxSource.get();
    if (!source) return false;
    // Without an engine the frame stays 0, so the counts below are not cleared between calls and
    // the cap spans all of them.
    const std::uint64_t frame = Engine::HasCurrent() ? Time::frameCount() : 0;
    if (frame != startsFrame_) {
        startsFrame_ = frame;
        starts_.clear();
    }
    // Counts go by clip name, not by event, so two events that name the same clip share one cap.
    auto it = std::find_if(starts_.begin(), starts_.end(), [&](const auto& s) { return s.first == clip; });
    if (it == starts_.end()) it = starts_.insert(starts_.end(), {clip, 0});
    // Were the cap 2, the calls of one frame would see counts 0, 1 and 2: the first two play and
    // the third is refused without being counted.
    if (it->second >= maxStartsPerFrame) return false;
    ++it->second;
    source->PlayOneShot(clip, volume);
    return true;
}

// Lets an event sound once per window. The flag's address also identifies the event in lastStarts_
// and is kept by CloseWindow, so the flag must stay at the same place in memory while the manager
// uses it.
bool AudioManager::PlayLimited(bool& window, const std::string& clip) {
    if (window) return false;
    // Set before the sound is tried, so the window opens even if PlayAt then refuses the clip.
    window = true;
    // A start right after the last window closed is the same cascade going on: a long one
    // would otherwise sound every 0.3 s at full level and add up to a roar.
    const double now = Engine::HasCurrent() ? Time::time() : 0;
    auto last = std::find_if(lastStarts_.begin(), lastStarts_.end(), [&](const auto& s) { return s.first == &window; });
    // An event not heard before gets a start far in the past, so its first sound is no repeat and
    // plays at full volume.
    if (last == lastStarts_.end()) last = lastStarts_.insert(lastStarts_.end(), {&window, -1e9});
    // Measured from the previous start, not the first of the cascade. With starts at 0, 0.3 and
    // 0.6 s and a repeatSpan of, say, 0.5, both later gaps are 0.3, so both play at repeatVolume;
    // full volume returns after a gap of at least repeatSpan.
    const bool repeat = now - last->second < repeatSpan;
    last->second = now;
    bool played = PlayAt(clip, repeat ? repeatVolume : 1.0f);
    // Started whether or not the clip played; otherwise a refused clip would leave the flag set
    // and silence the event for good.
    StartCoroutine(CloseWindow(&window));
    return played;
}

// With the sound switched off, or the clip at its cap, the music keeps its level, as there is
// nothing to make room for.
void AudioManager::PlayDucked(const std::string& clip, float seconds) {
    if (PlaySingleSound(clip)) Audio::DuckMusic(seconds);
}

Routine AudioManager::CloseWindow(bool* window) {
    co_await WaitSeconds(delay);
    *window = false;
}

// Plays a sound by name. A name in kEvents runs that event's method, and so shares its window, its
// template clip and its ducking. Any other name is taken as a file under "Sounds/" with a window
// of its own: "swap" is not in the table, so it plays "Sounds/swap" whatever the swap member
// holds.
void AudioManager::PlayNamed(std::string_view name) {
    if (name.empty()) return;
    // The events a kind's row can name, with the behaviour each has always had.
    using Event = void (AudioManager::*)();
    static constexpr std::pair<std::string_view, Event> kEvents[] = {
        {"cookieCrush", &AudioManager::CookieCrushAudio},
        {"bombExplode", &AudioManager::BombExplodeAudio},
        {"colRowBreakerExplode", &AudioManager::ColRowBreakerExplodeAudio},
        {"rainbowExplode", &AudioManager::RainbowExplodeAudio},
        {"waffleExplode", &AudioManager::WaffleExplodeAudio},
        {"cageExplode", &AudioManager::CageExplodeAudio},
        {"marshmallowExplode", &AudioManager::MarshmallowExplodeAudio},
        {"chocolateExplode", &AudioManager::ChocolateExplodeAudio},
        {"rockCandyExplode", &AudioManager::RockCandyExplodeAudio},
        {"collectibleExplode", &AudioManager::CollectibleExplodeAudio},
        {"gingerbreadExplode", &AudioManager::GingerbreadExplodeAudio},
    };
    for (const auto& [event, play] : kEvents)
        if (event == name) {
            (this->*play)();
            return;
        }
    // The entry is made on first use and kept, as PlayLimited and CloseWindow hold on to the
    // address of its flag. The map must therefore not move its values when it grows.
    auto window = namedWindows_.find(name);
    if (window == namedWindows_.end()) window = namedWindows_.emplace(std::string(name), false).first;
    PlayLimited(window->second, "Sounds/" + std::string(name));
}

// Plain events have no window, so quick repeats all sound, up to the cap per frame in PlayAt.
void AudioManager::SwapAudio() { PlaySingleSound(swap); }
void AudioManager::SwapBackAudio() { PlaySingleSound(swapBack); }
// Each limited event has its own flag, so a crush does not silence a bomb that falls in the same
// window.
void AudioManager::CookieCrushAudio() { PlayLimited(playingCookieCrush, cookieCrush); }
void AudioManager::BombBreakerAudio() { PlayLimited(playingBomb, bomb); }
void AudioManager::BombExplodeAudio() {
    // Ducks only for the blast that opened the window; the others in the same burst return false
    // and leave the music alone.
    if (PlayLimited(playingBombExplode, bombExplode)) Audio::DuckMusic(duckSpecial);
}
void AudioManager::ColRowBreakerAudio() { PlayLimited(playingColRowBreaker, colRowBreaker); }
void AudioManager::ColRowBreakerExplodeAudio() {
    if (PlayLimited(playingColRowBreakerExplode, colRowBreakerExplode)) Audio::DuckMusic(duckSpecial);
}
void AudioManager::RainbowAudio() { PlayLimited(playingRainbow, rainbow); }
void AudioManager::RainbowExplodeAudio() {
    if (PlayLimited(playingRainbowExplode, rainbowExplode)) Audio::DuckMusic(duckSpecial);
}
void AudioManager::DropAudio() { PlayLimited(playingDrop, drop); }
void AudioManager::WaffleExplodeAudio() { PlayLimited(playingWaffleExplode, waffleExplode); }
void AudioManager::CageExplodeAudio() { PlayLimited(playingCageExplode, cageExplode); }
void AudioManager::MarshmallowExplodeAudio() { PlayLimited(playingMarshmallowExplode, marshmallowExplode); }
void AudioManager::ChocolateExplodeAudio() { PlayLimited(playingChocolateExplode, chocolateExplode); }
void AudioManager::RockCandyExplodeAudio() { PlayLimited(playingRockCandyExplode, rockCandyExplode); }
void AudioManager::CollectTargetAudio() { PlayLimited(playingCollectTarget, collectTarget); }
void AudioManager::CollectibleExplodeAudio() { PlayLimited(playingCollectibleExplode, collectibleExplode); }
void AudioManager::GingerbreadExplodeAudio() { PlayLimited(playingGingerbreadExplode, gingerbreadExplode); }
void AudioManager::GingerbreadAudio() { PlaySingleSound(gingerbread); }
void AudioManager::gingerbread_movingAudio() { PlaySingleSound(gingerbread_moving); }
void AudioManager::ButtonClickAudio() { PlaySingleSound(buttonClick); }
void AudioManager::PopupTargetAudio() { PlaySingleSound(UIPopupTarget); }
// Popups and voices that celebrate duck for duckMoment, blasts and boosters for duckSpecial.
void AudioManager::PopupCompletedAudio() { PlayDucked(UIPopupCompleted, duckMoment); }
void AudioManager::PopupLevelSkippedAudio() { PlaySingleSound(UIPopupLevelSkipped); }
void AudioManager::PopupNoMatchesAudio() { PlaySingleSound(UIPopupNoMatches); }
void AudioManager::CoinPayAudio() { PlaySingleSound(coinPay); }
void AudioManager::CoinAddAudio() { PlaySingleSound(coinAdd); }
// Boosters skip the window, so each use that starts its clip also ducks the music.
void AudioManager::SingleBoosterAudio() { PlayDucked(singleBooster, duckSpecial); }
void AudioManager::RowBoosterAudio() { PlayDucked(rowBooster, duckSpecial); }
void AudioManager::ColumnBoosterAudio() { PlayDucked(columnBooster, duckSpecial); }
void AudioManager::RainbowBoosterAudio() { PlayDucked(rainbowBooster, duckSpecial); }
void AudioManager::OvenBoosterAudio() { PlayDucked(ovenBooster, duckSpecial); }
void AudioManager::Star1Audio() { PlaySingleSound(star1); }
void AudioManager::Star2Audio() { PlaySingleSound(star2); }
void AudioManager::Star3Audio() { PlaySingleSound(star3); }
void AudioManager::kid_amazingAudio() { PlayDucked(kid_amazing, duckMoment); }
void AudioManager::kid_fantasticAudio() { PlayDucked(kid_fantastic, duckMoment); }
void AudioManager::kid_perfectAudio() { PlayDucked(kid_perfect, duckMoment); }
void AudioManager::PopupWinAudio() { PlayDucked(UIPopupWin, duckMoment); }
void AudioManager::kid_you_winAudio() { PlayDucked(kid_you_win, duckMoment); }
void AudioManager::kid_well_doneAudio() { PlayDucked(kid_well_done, duckMoment); }
void AudioManager::kid_victoryAudio() { PlayDucked(kid_victory, duckMoment); }
void AudioManager::kid_congratulationsAudio() { PlayDucked(kid_congratulations, duckMoment); }
// The losing sounds, unlike the winning ones, play over the music at its current level.
void AudioManager::PopupLoseAudio() { PlaySingleSound(UIPopupLose); }
void AudioManager::kid_you_loseAudio() { PlaySingleSound(kid_you_lose); }
void AudioManager::kid_you_failedAudio() { PlaySingleSound(kid_you_failed); }
void AudioManager::kid_try_againAudio() { PlaySingleSound(kid_try_again); }
void AudioManager::kid_oh_noooAudio() { PlaySingleSound(kid_oh_nooo); }
void AudioManager::kid_game_overAudio() { PlaySingleSound(kid_game_over); }
void AudioManager::kid_lets_goAudio() { PlaySingleSound(kid_lets_go); }

}  // namespace crumble
