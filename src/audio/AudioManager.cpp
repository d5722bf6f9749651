// The effect player's events: plain ones play at once, cascade ones once per 0.3 s window.
#include "audio/AudioManager.h"

#include "audio/AudioPlayback.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"

namespace crumble {

void AudioManager::Awake() {
    if (!ClaimSingleton(this, instance)) return;
    audio::EffectSourceOn(gameObject());
}

void AudioManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void AudioManager::PlaySingleSound(const std::string& clip) {
    if (SettingsStore::GetInt("sound_on") != 1) return;
    audio::PlayOneShot(efxSource.get(), clip);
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
