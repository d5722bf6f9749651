// The goals' side of the event player: the moves and score counters, target copies flying to
// their counters, the hint the core found, the reshuffle, the gingerbread men, encouragement, the
// bonus play and the level's end, each as the screen showed it before the core decided them.
#include "play/GoalEvents.h"

#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Cage.h"
#include "core/Item.h"
#include "core/Node.h"
#include "core/Waffle.h"
#include "goals/Celebration.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "goals/Hints.h"
#include "goals/LevelEnd.h"
#include "goals/UITarget.h"
#include "goals/UITop.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "play/BoardEvents.h"
#include "rules/State.h"

namespace crumble::play {

namespace {

AudioManager* Audio() { return AudioManager::instance.get(); }

void ShowScore(Board& board) {
    if (UITop* top = board.UITop.get()) {
        top->UpdateProgressBar(board.score);
        top->UpdateScoreAmount(board.score);
    }
}

// The level's end and the bonus play are decided once every counted piece has landed in the
// panel, as the screen's own move waited for them.
Routine CopiesLanded(Board& board) {
    co_await WaitWhile(1.0 / 60.0, [&board] { return board.flyingItems > 0; });
}

double SwapSeconds() {
    const Configure* config = Configure::instance.get();
    return config ? config->swapTime : 0.2;
}

// The oven's two pieces stay lit while they change places.
void LightOvenSwap(Board& board, const rules::Event& e) {
    Ref<Node> first(NodeAt(board, e.cell));
    Ref<Node> second(NodeAt(board, e.other));
    for (const Ref<Node>& n : {first, second})
        if (Node* node = n.get()) node->AddOvenBoosterActive();
    if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
    board.StartCoroutine([](Ref<Node> a, Ref<Node> b, double seconds) -> Routine {
        co_await WaitSeconds(seconds);
        for (const Ref<Node>& n : {a, b})
            if (Node* node = n.get()) node->RemoveOvenBoosterActive();
    }(first, second, SwapSeconds()));
}

}  // namespace

Routine PlayGoalEvent(Board& board, rules::Event e) {
    switch (e.type) {
        case rules::EVENT::MOVE_SPENT:
            board.moveLeft = e.value;
            board.dropTime = 1;
            if (UITop* top = board.UITop.get()) top->DecreaseMoves(false);
            break;
        case rules::EVENT::SCORED:
            board.score = rules::AddScore(board.score, e.value);
            ShowScore(board);
            break;
        case rules::EVENT::TARGET: {
            goals::SlotLeft(board, e.value) = e.other;
            // A layer counted (waffle, cage) flies as its own picture; a piece as its kind's copy.
            goals::SendTargetFlight(board, goals::SlotType(e.value), e.kind, CellWorld(board, e.cell), e.value);
            break;
        }
        case rules::EVENT::COMBINED:
            celebration::ComboWord();
            break;
        case rules::EVENT::NO_MOVES:
            // Said once the move's copies have landed; the core's recolouring (CHANGED) plays
            // while the board is out of sight.
            co_await CopiesLanded(board);
            if (goals::NoMovesShowing()) break;
            co_await goals::NoMovesAnnounced(board);
            break;
        case rules::EVENT::CASCADE:
            board.dropTime = e.value;
            break;
        case rules::EVENT::RESHUFFLED:
            co_await goals::BoardSlidesBack(board);
            if (board.state == GAME_STATE::NO_MATCHES_REGENERATING) board.state = GAME_STATE::WAITING_USER_SWAP;
            break;
        case rules::EVENT::GINGERBREAD_ESCAPED:
        case rules::EVENT::GINGERBREAD_MADE: {
            Node* n = NodeAt(board, e.cell);
            Item* it = n ? n->item.get() : nullptr;
            if (!it) break;
            if (e.type == rules::EVENT::GINGERBREAD_MADE) {
                if (AudioManager* audio = Audio()) audio->GingerbreadAudio();
                goals::PlayEffectAt(Configure::CookieExplosion(it->color), it->transform().position());
            } else if (AudioManager* audio = Audio()) {
                // Out at the top: the man becomes a plain cookie, with the climb's step sound.
                audio->GingerbreadExplodeAudio();
                audio->gingerbread_movingAudio();
            }
            it->type = e.kind;
            it->color = KindOf(e.kind).color;
            match::RefreshPicture(*it);
            co_await WaitSeconds(0.2);
            break;
        }
        case rules::EVENT::ENCOURAGED: {
            PopupOpener* openers[] = {board.amazingPopup.get(), board.fantasticPopup.get(), board.perfectPopup.get()};
            const int which = e.value >= 0 && e.value <= 2 ? e.value : 0;
            if (AudioManager* audio = Audio()) {
                if (which == 0)
                    audio->kid_amazingAudio();
                else if (which == 1)
                    audio->kid_fantasticAudio();
                else
                    audio->kid_perfectAudio();
            }
            board.StartCoroutine(board.InspiringPopup(openers[which], which));
            break;
        }
        case rules::EVENT::BONUS_BEGAN:
            co_await CopiesLanded(board);
            // From here to the win popup a tap plays the rest unseen (Board::SkipPreWinAutoPlay).
            board.bonusPlaying = true;
            co_await goals::CompletedPopup(board);
            board.state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
            goals::ShowSkipHint(board);
            break;
        case rules::EVENT::BONUS_MOVE: {
            board.moveLeft = e.value;
            if (UITop* top = board.UITop.get()) top->DecreaseMoves(true);
            Node* n = NodeAt(board, e.cell);
            Item* it = n ? n->item.get() : nullptr;
            if (!it) break;
            it->next = e.kind;
            it->nextSound = false;
            // The star lands on the cookie; its destruction (the next beat) leaves the breaker.
            co_await goals::BonusStarFlight(board, Ref<Item>(it));
            break;
        }
        case rules::EVENT::WON: {
            co_await CopiesLanded(board);
            const bool afterBonus = board.bonusPlaying;
            if (afterBonus) co_await WaitSeconds(0.5);
            board.state = GAME_STATE::OPENING_POPUP;
            goals::HideSkipHint(board);
            board.SaveLevelInfo();
            if (afterBonus)
                goals::WinAfterBonusSound();
            else if (AudioManager* audio = Audio())
                audio->PopupWinAudio();
            goals::Open(board.winPopup.get());
            board.bonusPlaying = false;
            break;
        }
        case rules::EVENT::LOST:
            co_await CopiesLanded(board);
            if (board.state == GAME_STATE::NO_MATCHES_REGENERATING) {
                // No recolouring found a move: the board comes back and the level is lost.
                co_await goals::BoardSlidesBack(board);
                Log::Line("No move can be made on this board; the level is lost.");
            }
            board.LoseLevel();
            break;
        case rules::EVENT::MOVES_ADDED:
            board.moveLeft = board.rulesState ? board.rulesState->moveLeft : board.moveLeft + e.value;
            if (e.why != rules::WHY::BEGIN) {
                if (UITop* top = board.UITop.get()) top->Set5Moves();
                board.state = GAME_STATE::WAITING_USER_SWAP;
            }
            break;
        case rules::EVENT::BOOSTER_USED:
            // The touch already played the booster's sound and took it from the stock.
            if (static_cast<BOOSTER_TYPE>(e.value) == BOOSTER_TYPE::OVEN_BREAKER) LightOvenSwap(board, e);
            break;
        case rules::EVENT::LEFT_LEVEL:
            break;  // the lose popup saves the skipped level as it leaves
        default:
            // HINT: shown once the board is at rest (AfterEvents); SWAPPED... are the board's.
            break;
    }
}

std::size_t ApplySkippedBonus(Board& board, const EventList& events, std::size_t from) {
    std::size_t i = from;
    for (; i < events.size() && events[i].type != rules::EVENT::WON; ++i) {
        const rules::Event& e = events[i];
        switch (e.type) {
            case rules::EVENT::MOVE_SPENT:
            case rules::EVENT::BONUS_MOVE:
                board.moveLeft = e.value;
                if (UITop* top = board.UITop.get())
                    while (top->moves > e.value) top->DecreaseMoves(false);
                break;
            case rules::EVENT::SCORED:
                board.score = rules::AddScore(board.score, e.value);
                break;
            case rules::EVENT::TARGET:
                goals::SlotLeft(board, e.value) = e.other;
                break;
            case rules::EVENT::CASCADE:
                board.dropTime = e.value;
                break;
            case rules::EVENT::LAYER_DAMAGED: {
                Node* n = NodeAt(board, e.cell);
                if (!n) break;
                if (e.value == 2) {
                    if (Cage* c = n->cage.get()) GameObject::Destroy(&c->gameObject());
                    n->cage = nullptr;
                } else if (Waffle* w = n->waffle.get(); w && e.other <= 0) {
                    GameObject::Destroy(&w->gameObject());
                    n->waffle = nullptr;
                } else if (w) {
                    w->type = static_cast<WAFFLE_TYPE>(e.other);
                    const std::string image = match::TemplateSprite(Configure::WaffleTemplate(w->type));
                    if (!image.empty())
                        if (auto* r = w->gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sprite = image;
                }
                break;
            }
            default:
                break;  // the pieces: rebuilt from the core's board below
        }
    }
    // The core's board after the input is the board at the win: only the cells that differ change.
    MatchCoreBoard(board);
    ShowScore(board);
    return i;
}

void AfterEvents(Board& board) {
    board.lockSwap = false;
    if (board.state == GAME_STATE::DESTROYING_ITEMS || board.state == GAME_STATE::PRE_WIN_AUTO_PLAYING)
        board.state = GAME_STATE::WAITING_USER_SWAP;
    if (board.state != GAME_STATE::WAITING_USER_SWAP || board.moveLeft <= 0) return;
    if (board.HelpActive())
        board.HelpShow();
    else
        board.ShowRulesHint();
}

}  // namespace crumble::play

namespace crumble {

void Board::ShowRulesHint() {
    HideHint();
    if (!rulesState) return;
    if (rulesState->hintCount > 0) {
        rulesHint = rulesState->hint;
        rulesHintCount = rulesState->hintCount;
    } else if (rulesBoardChanged || !rulesState->Playing()) {
        rulesHintCount = 0;
    }
    for (int k = 0; k < rulesHintCount && k < static_cast<int>(rulesHint.size()); ++k)
        if (Node* n = play::NodeAt(*this, rulesHint[static_cast<std::size_t>(k)]))
            if (Item* it = n->item.get()) hintItems.emplace_back(it);
    if (!hintItems.empty()) StartCoroutine(ShowHint());
}

}  // namespace crumble
