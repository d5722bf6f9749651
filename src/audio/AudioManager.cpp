// The effect player's events: plain ones play at once, cascade ones once per 0.3 s window.
#include "audio/AudioManager.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"

namespace crumble {

void AudioManager::Awake() {
    if (!ClaimSingleton(this, instance)) return;
    efxSource = Ref<AudioSource>(GetComponent<AudioSource>());
    if (!efxSource) efxSource = Ref<AudioSource>(gameObject().AddComponent<AudioSource>());
}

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
    if (instance.get() == this) instance = nullptr;
}

void AudioManager::PlaySingleSound(const std::string& clip) {
    if (SettingsStore::GetInt("sound_on") != 1) return;
    if (auto* source = efxSource.get()) source->PlayOneShot(clip);
}

void AudioManager::PlayLimited(bool& window, const std::string& clip) {
    if (window) return;
    window = true;
    PlaySingleSound(clip);
    StartCoroutine(CloseWindow(&window));
}

Routine AudioManager::CloseWindow(bool* window) {
    co_await WaitSeconds(delay);
    *window = false;
}

void AudioManager::SwapAudio() { PlaySingleSound(swap); }
void AudioManager::SwapBackAudio() { PlaySingleSound(swapBack); }
void AudioManager::CookieCrushAudio() { PlayLimited(playingCookieCrush, cookieCrush); }
void AudioManager::BombBreakerAudio() { PlayLimited(playingBomb, bomb); }
void AudioManager::BombExplodeAudio() { PlayLimited(playingBombExplode, bombExplode); }
void AudioManager::ColRowBreakerAudio() { PlayLimited(playingColRowBreaker, colRowBreaker); }
void AudioManager::ColRowBreakerExplodeAudio() { PlayLimited(playingColRowBreakerExplode, colRowBreakerExplode); }
void AudioManager::RainbowAudio() { PlayLimited(playingRainbow, rainbow); }
void AudioManager::RainbowExplodeAudio() { PlayLimited(playingRainbowExplode, rainbowExplode); }
void AudioManager::DropAudio() { PlayLimited(playingDrop, drop); }
void AudioManager::WaffleExplodeAudio() { PlayLimited(playingWaffleExplode, waffleExplode); }
void AudioManager::CageExplodeAudio() { PlayLimited(playingCageExplode, cageExplode); }
void AudioManager::MarshmallowExplodeAudio() { PlayLimited(playingMarshmallowExplode, marshmallowExplode); }
void AudioManager::ChocolateExplodeAudio() { PlayLimited(playingChocolateExplode, chocolateExplode); }
void AudioManager::RockCandyExplodeAudio() { PlayLimited(playingRockCandyExplode, rockCandyExplode); }
void AudioManager::CollectTargetAudio() { PlaySingleSound(collectTarget); }
void AudioManager::CollectibleExplodeAudio() { PlaySingleSound(collectibleExplode); }
void AudioManager::GingerbreadExplodeAudio() { PlaySingleSound(gingerbreadExplode); }
void AudioManager::GingerbreadAudio() { PlaySingleSound(gingerbread); }
void AudioManager::gingerbread_movingAudio() { PlaySingleSound(gingerbread_moving); }
void AudioManager::ButtonClickAudio() { PlaySingleSound(buttonClick); }
void AudioManager::PopupTargetAudio() { PlaySingleSound(UIPopupTarget); }
void AudioManager::PopupCompletedAudio() { PlaySingleSound(UIPopupCompleted); }
void AudioManager::PopupLevelSkippedAudio() { PlaySingleSound(UIPopupLevelSkipped); }
void AudioManager::PopupNoMatchesAudio() { PlaySingleSound(UIPopupNoMatches); }
void AudioManager::CoinPayAudio() { PlaySingleSound(coinPay); }
void AudioManager::CoinAddAudio() { PlaySingleSound(coinAdd); }
void AudioManager::SingleBoosterAudio() { PlaySingleSound(singleBooster); }
void AudioManager::RowBoosterAudio() { PlaySingleSound(rowBooster); }
void AudioManager::ColumnBoosterAudio() { PlaySingleSound(columnBooster); }
void AudioManager::RainbowBoosterAudio() { PlaySingleSound(rainbowBooster); }
void AudioManager::OvenBoosterAudio() { PlaySingleSound(ovenBooster); }
void AudioManager::Star1Audio() { PlaySingleSound(star1); }
void AudioManager::Star2Audio() { PlaySingleSound(star2); }
void AudioManager::Star3Audio() { PlaySingleSound(star3); }
void AudioManager::kid_amazingAudio() { PlaySingleSound(kid_amazing); }
void AudioManager::kid_fantasticAudio() { PlaySingleSound(kid_fantastic); }
void AudioManager::kid_perfectAudio() { PlaySingleSound(kid_perfect); }
void AudioManager::PopupWinAudio() { PlaySingleSound(UIPopupWin); }
void AudioManager::kid_you_winAudio() { PlaySingleSound(kid_you_win); }
void AudioManager::kid_well_doneAudio() { PlaySingleSound(kid_well_done); }
void AudioManager::kid_victoryAudio() { PlaySingleSound(kid_victory); }
void AudioManager::kid_congratulationsAudio() { PlaySingleSound(kid_congratulations); }
void AudioManager::PopupLoseAudio() { PlaySingleSound(UIPopupLose); }
void AudioManager::kid_you_loseAudio() { PlaySingleSound(kid_you_lose); }
void AudioManager::kid_you_failedAudio() { PlaySingleSound(kid_you_failed); }
void AudioManager::kid_try_againAudio() { PlaySingleSound(kid_try_again); }
void AudioManager::kid_oh_noooAudio() { PlaySingleSound(kid_oh_nooo); }
void AudioManager::kid_game_overAudio() { PlaySingleSound(kid_game_over); }
void AudioManager::kid_lets_goAudio() { PlaySingleSound(kid_lets_go); }

}  // namespace crumble
