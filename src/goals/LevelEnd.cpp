// Level end: the pre-win bonus play and its looks, saving the result, losing, encouraging popups,
// the five-moves notice and the advert hook.
#include "goals/LevelEnd.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "goals/UITop.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "screens/Popup.h"

namespace crumble {

namespace {

// While `counter` is above 0, check again every 0.1 s; then let the frame finish.
Routine WaitForZero(const int& counter) {
    // The counter is held by reference and read again at each check, so it must outlive this
    // routine.
    co_await WaitWhile(0.1, [&counter] { return counter > 0; });
    co_await WaitEndOfFrame{};
}

// Where the moves label is, in world space (it lives on the screen-scaled canvas).
Vector3 MovesLabelWorld(Board& board) {
    UITop* top = board.UITop.get();
    Text* label = top ? top->movesText.get() : nullptr;
    // Without a label the star starts from the board's own position.
    if (!label) return board.transform().position();
    Camera* camera = Camera::main();
    if (!camera) return label->transform().position();
    // The rectangle is in screen pixels, so its centre goes through the camera to become a world
    // point.
    const Vector2 centre = label->ScreenRect().center();
    Vector3 world = camera->ScreenToWorldPoint(Vector3(centre.x, centre.y, 0));
    // Drops the camera's depth so the star flies in the plane z = 0.
    world.z = 0;
    return world;
}

// Pre-win bonus rounds at most; every round fires at least one special, so a board can only
// reach this through pieces that refuse to go, and the level still ends.
constexpr int kMaxSpecialRounds = 1000;
// A skipped bonus play runs unseen for at most this much simulated time (it ends far sooner).
constexpr double kBonusPlayLimit = 600;
constexpr const char* kSkipHintTemplate = "Prefabs/PlayScene/UI/SkipHint";

// The list lives inside the function and is created on first use, one per thread.
std::vector<const Board*>& PreWinBoards() {
    static thread_local std::vector<const Board*> boards;
    return boards;
}

// Marks a board's bonus play as under way for as long as its routine lives (also when the
// routine is dropped with its board).
struct PreWinMark {
    // Used just as an address to compare, never dereferenced.
    const Board* board;
    explicit PreWinMark(const Board* b) : board(b) { PreWinBoards().push_back(b); }
    ~PreWinMark() {
        auto& boards = PreWinBoards();
        // Removes one entry per mark, so a second mark on the same board would still count.
        if (auto it = std::find(boards.begin(), boards.end(), board); it != boards.end()) boards.erase(it);
    }
    // A copy would remove an entry it had not added.
    PreWinMark(const PreWinMark&) = delete;
    PreWinMark& operator=(const PreWinMark&) = delete;
};

// The level's result in the store's fields (not yet written); returns the coins the stars
// earned. `star` stays what this game earned (the win popup and the boast show it); only stars
// beyond the stored best are paid for.
int CreditLevel(const LevelLoader& loader, const Configure& config, GameData& data, int score, int star) {
    // A level whose file failed to load is never credited.
    if (!loader.lastError.empty()) return 0;
    const int level = loader.level;
    const int opened = data.openedLevel;
    const int coins = data.playerCoin;
    auto bonus = [&config](int stars) {
        return stars == 1 ? config.bonus1Star : stars == 2 ? config.bonus2Star : stars == 3 ? config.bonus3Star : 0;
    };
    int starCoins = 0;
    if (level == opened) {
        if (star >= 1 && star <= 3) starCoins = bonus(star);
        if (starCoins > 0) data.playerCoin = SaturatingAdd(coins, starCoins);
        data.RecordLevelStatistics(level, score, star);
        if (opened < config.maxLevel) data.openedLevel = opened + 1;
    } else if (level < opened) {
        const int old = data.GetLevelStar(level);
        data.RecordLevelStatistics(level, score, star);
        const int gained = star - old;
        if (gained == 0) {
            Log::Line("No remaining coins awarded.");
        } else if (gained > 0) {
            starCoins = bonus(gained);
            data.playerCoin = SaturatingAdd(coins, starCoins);
        }
    }
    return starCoins;
}

}  // namespace

namespace goals {

bool PreWinRunning(const Board& board) {
    if (board.bonusPlaying) return true;
    const auto& boards = PreWinBoards();
    return std::find(boards.begin(), boards.end(), &board) != boards.end();
}

Routine CompletedPopup(Board& board) {
    board.HideHint();
    board.dropTime = 1;
    board.state = GAME_STATE::OPENING_POPUP;
    co_await WaitSeconds(0.5);
    Open(board.completedPopup.get());
    if (AudioManager* audio = Audio()) audio->PopupCompletedAudio();
    co_await WaitSeconds(1.0);
    ClosePopup("CompletedPopup(Clone)");
    co_await WaitSeconds(0.5);
}

void ShowSkipHint(Board& board) {
    if (board.skippingPreWin || board.skipHint) return;
    if (GameObject* canvas = GameObject::Find("Canvas"))
        board.skipHint = Templates::Instantiate(kSkipHintTemplate, &canvas->transform());
}

void HideSkipHint(Board& board) {
    if (GameObject* hint = board.skipHint.get()) GameObject::Destroy(hint);
    board.skipHint = nullptr;
}

Routine BonusStarFlight(Board& board, Ref<Item> to) {
    const Vector3 from = MovesLabelWorld(board);
    Ref<GameObject> flyingStar(Templates::Instantiate(Configure::StarGold()));
    if (flyingStar) flyingStar->transform().SetPosition(from);
    const double began = Time::time();
    for (;;) {
        const float f = std::clamp(static_cast<float>((Time::time() - began) / 0.2), 0.0f, 1.0f);
        if (flyingStar && to)
            flyingStar->transform().SetPosition(Vector3::Lerp(from, to->transform().position(), f) +
                                                Vector3(1, 1, 0) * std::sin(std::numbers::pi_v<float> * f));
        if (f >= 1.0f) break;
        co_await WaitNextFrame{};
    }
    if (flyingStar) GameObject::Destroy(flyingStar.get());
}

void WinAfterBonusSound() {
    AudioManager* audio = Audio();
    if (!audio) return;
    switch (Random::Variant(5)) {
        case 0:
            audio->PopupWinAudio();
            break;
        case 1:
            audio->kid_you_winAudio();
            break;
        case 2:
            audio->kid_well_doneAudio();
            break;
        case 3:
            audio->kid_victoryAudio();
            break;
        default:
            audio->kid_congratulationsAudio();
            break;
    }
}

void LoseLevel(Board& board) {
    board.state = GAME_STATE::OPENING_POPUP;
    Open(board.losePopup.get());
    if (AudioManager* audio = Audio()) {
        switch (Random::Variant(5)) {
            case 0:
                audio->PopupLoseAudio();
                break;
            case 1:
                audio->kid_you_loseAudio();
                break;
            case 2:
                audio->kid_you_failedAudio();
                break;
            case 3:
                audio->kid_try_againAudio();
                break;
            default:
                audio->kid_oh_noooAudio();
                break;
        }
    }
    if (Configure* config = Config()) {
        config->number_of_failed_game += 1;
        if (LevelNumber() >= 10 && config->number_of_failed_game >= config->failed_times_show_interstitial) {
            board.ShowAds();
            config->number_of_failed_game = 0;
        }
    }
}

bool KeepPlaying(Board& board, int moves) {
    if (Board::playsRulesEvents && board.rulesState) {
        // The core adds its moves; the event shows them and hands the board back.
        board.checkHintCall = 0;
        return board.RulesKeepPlaying();
    }
    board.moveLeft = moves;
    if (UITop* top = board.UITop.get()) top->Set5Moves();
    board.checkHintCall = 0;
    board.state = GAME_STATE::WAITING_USER_SWAP;
    board.Hint();
    return true;
}

}  // namespace goals

ItemList Board::GetRandomItems(int count) {
    ItemList cookies;
    for (Item* item : GetListItems())
        if (item && item->IsCookie()) cookies.push_back(item);
    // A partial shuffle: the first `count` places get distinct random cookies.
    const int n = static_cast<int>(cookies.size());
    // Covers a negative count and a request for more cookies than the board holds.
    const int take = std::clamp(count, 0, n);
    for (int k = 0; k < take; ++k) {
        // Picks from the places not yet fixed, k to n - 1, so no cookie is chosen twice.
        const int pick = Random::Range(k, n);
        std::swap(cookies[static_cast<std::size_t>(k)], cookies[static_cast<std::size_t>(pick)]);
    }
    cookies.resize(static_cast<std::size_t>(take));
    return cookies;
}

// Collects breakers and rainbows, the pieces the bonus play fires one by one.
ItemList Board::GetAllSpecialItems() const {
    ItemList specials;
    for (Item* item : GetListItems())
        if (item && (IsBreaker(item->type) || item->type == ITEM_TYPE::COOKIE_RAINBOW)) specials.push_back(item);
    return specials;
}

Routine Board::PreWinAutoPlay() {
    const PreWinMark running(this);
    co_await goals::CompletedPopup(*this);

    // Every move left turns a cookie into a breaker; a star flies from the moves label to it.
    state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    goals::ShowSkipHint(*this);
    std::vector<Ref<Item>> chosen;
    for (Item* item : GetRandomItems(moveLeft)) chosen.emplace_back(item);
    for (const Ref<Item>& ref : chosen) {
        if (!ref) continue;
        ref->SetRandomNextType();
        ref->nextSound = false;
        moveLeft -= 1;
        if (::crumble::UITop* top = UITop.get()) top->DecreaseMoves(true);
        co_await goals::BonusStarFlight(*this, ref);
        if (ref) ref->Destroy(false);
        co_await WaitSeconds(0.1);
    }
    co_await WaitSeconds(0.5);

    // Fire every special on the board, one at a time, until the cascades leave none.
    for (int round = 0; round < kMaxSpecialRounds && !GetAllSpecialItems().empty(); ++round) {
        calmBase = dropTime;
        ItemList specials = GetAllSpecialItems();
        Item* picked = specials[static_cast<std::size_t>(Random::Range(0, static_cast<int>(specials.size())))];
        if (picked->type == ITEM_TYPE::COOKIE_RAINBOW)
            if (LevelLoader* loader = goals::Loader()) picked->DestroyItemsSameColor(loader->RandomColor());
        picked->Destroy(false);
        co_await WaitForZero(destroyingItems);
        Drop();
        co_await WaitForZero(droppingItems);
        if (GetAllSpecialItems().empty()) {
            StartCoroutine(DestroyMatches());
            co_await WaitUntil([this] { return matching == 0; });
        }
    }

    co_await WaitForZero(destroyingItems);
    co_await WaitForZero(droppingItems);
    co_await WaitSeconds(0.5);

    state = GAME_STATE::OPENING_POPUP;
    goals::HideSkipHint(*this);
    SaveLevelInfo();
    goals::WinAfterBonusSound();
    goals::Open(winPopup.get());
}

bool Board::SkipPreWinAutoPlay() {
    if (playsRulesEvents && rulesState && bonusPlaying) {
        // The rest of the bonus play's events run unseen: the same frames, only not drawn.
        if (skippingPreWin) return false;
        skippingPreWin = true;
        goals::HideSkipHint(*this);
        Ref<Board> self(this);
        Engine::Current().RunUnseen([self] { return !self || !self->bonusPlaying; }, kBonusPlayLimit);
        return true;
    }
    if (skippingPreWin || !goals::PreWinRunning(*this)) return false;
    skippingPreWin = true;
    goals::HideSkipHint(*this);
    // The same frames, only not drawn: the score, stars and coins come out as if watched.
    Ref<Board> self(this);
    Engine::Current().RunUnseen([self] { return !self || !goals::PreWinRunning(*self); }, kBonusPlayLimit);
    return true;
}

void Board::SaveLevelInfo(bool won) {
    LevelLoader* loader = goals::Loader();
    Configure* config = goals::Config();
    GameData* data = goals::Data();
    if (!loader) return;
    star = goals::StarsForScore(score, loader->score1Star, loader->score2Star, loader->score3Star);
    starCoins = 0;
    if (!data || !config) return;
    // Every change is made in memory first and written once, with the life a win gives back:
    // a crash keeps the whole level end or none of it, so no bonus is paid twice.
    starCoins = CreditLevel(*loader, *config, *data, score, star);
    std::optional<int> lives;
    if (won) lives = config->life = std::min(config->life + 1, config->maxLife);
    data->SaveLevelEnd(lives);
}

void Board::ShowInspiringPopup() {
    // The number passed on must match the popup's place in the name table of InspiringPopup, or
    // the wrong popup would be closed.
    switch (Random::Range(0, 3)) {
        case 0:
            if (AudioManager* audio = goals::Audio()) audio->kid_amazingAudio();
            StartCoroutine(InspiringPopup(amazingPopup.get(), 0));
            break;
        case 1:
            if (AudioManager* audio = goals::Audio()) audio->kid_fantasticAudio();
            StartCoroutine(InspiringPopup(fantasticPopup.get(), 1));
            break;
        default:
            if (AudioManager* audio = goals::Audio()) audio->kid_perfectAudio();
            StartCoroutine(InspiringPopup(perfectPopup.get(), 2));
            break;
    }
}

Routine Board::InspiringPopup(PopupOpener* opener, int encouraging) {
    // One encouraging popup at a time; a request that comes during another is dropped, not queued.
    if (showingInspiringPopup) {
        co_await WaitNextFrame{};
        co_return;
    }
    Ref<PopupOpener> open(opener);
    showingInspiringPopup = true;
    goals::Open(open.get());
    co_await WaitSeconds(1.0);
    static const char* names[] = {"AmazingPopup(Clone)", "FantasticPopup(Clone)", "PerfectPopup(Clone)"};
    if (encouraging >= 0 && encouraging <= 2) goals::ClosePopup(names[encouraging]);
    // Keeps the flag for a second after closing, so two popups begin at least two seconds apart.
    co_await WaitSeconds(1.0);
    showingInspiringPopup = false;
}

Routine Board::Plus5MovesPopup() {
    // Cleared first, so the notice is not due again on a later check of this flag.
    if (Configure* config = goals::Config()) config->beginFiveMoves = false;
    goals::Open(plus5MovesPopup.get());
    co_await WaitSeconds(1.0);
    goals::ClosePopup("Plus5MovesPopup(Clone)");
}

void Board::ShowAds() { StartCoroutine(ShowPopupAds()); }

Routine Board::ShowPopupAds() {
    // The hook is optional; without one the routine just waits briefly and ends.
    if (goals::onAdvertHook) goals::onAdvertHook();
    co_await WaitSeconds(0.2);
}

// Uses up one booster chosen before the level and saves the new count at once. Other booster types
// are ignored.
void Board::TakeBeginBooster(BOOSTER_TYPE type) {
    GameData* data = goals::Data();
    if (!data) return;
    switch (type) {
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            // Stops at 0, so taking a booster that has run out does not store a negative count.
            data->SaveBeginFiveMoves(std::max(0, data->beginFiveMoves - 1));
            break;
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            data->SaveBeginRainbow(std::max(0, data->beginRainbow - 1));
            break;
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            data->SaveBeginBombBreaker(std::max(0, data->beginBombBreaker - 1));
            break;
        default:
            break;
    }
}

bool Board::HelpActive() const { return HelpHooks::Active(); }

void Board::HelpShow() {
    // Without a step to show, the hint check runs, so a board without moves is still reshuffled.
    if (HelpHooks::show)
        HelpHooks::show();
    else
        Hint();
}

}  // namespace crumble
