// The goals' side of the event player: the moves and score counters, target copies flying to
// their counters, the hint the core found, the reshuffle, the gingerbread men, encouragement, the
// bonus play and the level's end, each as the screen showed it before the core decided them.
#include "play/GoalEvents.h"

#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Item.h"
#include "goals/Celebration.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "goals/UITarget.h"
#include "goals/UITop.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"
#include "rules/State.h"

namespace crumble::play {

namespace {

constexpr const char* kNoMatchesPopup = "NoMatchesPopup(Clone)";

AudioManager* Audio() { return AudioManager::instance.get(); }

void ShowScore(Board& board) {
    if (UITop* top = board.UITop.get()) {
        top->UpdateProgressBar(board.score);
        top->UpdateScoreAmount(board.score);
    }
}

}  // namespace

Routine PlayGoalEvent(Board& board, rules::Event e) {
    switch (e.type) {
        case rules::EVENT::MOVE_SPENT:
            board.moveLeft = e.value;
            if (UITop* top = board.UITop.get()) top->DecreaseMoves(false);
            break;
        case rules::EVENT::SCORED:
            board.score += e.value;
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
            // The board has no move left: say so while the core's recolouring is shown.
            board.state = GAME_STATE::NO_MATCHES_REGENERATING;
            if (AudioManager* audio = Audio()) audio->PopupNoMatchesAudio();
            goals::Open(board.noMatchesPopup.get());
            co_await WaitSeconds(1.0);
            goals::ClosePopup(kNoMatchesPopup);
            co_await WaitSeconds(0.5);
            break;
        case rules::EVENT::RESHUFFLED:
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
                audio->GingerbreadExplodeAudio();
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
            board.HideHint();
            board.dropTime = 1;
            board.state = GAME_STATE::OPENING_POPUP;
            co_await WaitSeconds(0.5);
            goals::Open(board.completedPopup.get());
            if (AudioManager* audio = Audio()) audio->PopupCompletedAudio();
            co_await WaitSeconds(1.0);
            goals::ClosePopup("CompletedPopup(Clone)");
            co_await WaitSeconds(0.5);
            board.state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
            break;
        case rules::EVENT::BONUS_MOVE: {
            board.moveLeft = e.value;
            if (UITop* top = board.UITop.get()) top->DecreaseMoves(true);
            if (Node* n = NodeAt(board, e.cell))
                if (Item* it = n->item.get()) it->next = e.kind;
            co_await WaitSeconds(0.1);
            break;
        }
        case rules::EVENT::WON:
            board.state = GAME_STATE::OPENING_POPUP;
            board.SaveLevelInfo();
            if (AudioManager* audio = Audio()) audio->PopupWinAudio();
            goals::Open(board.winPopup.get());
            break;
        case rules::EVENT::LOST:
            board.LoseLevel();
            break;
        case rules::EVENT::MOVES_ADDED:
            board.moveLeft = board.rulesState ? board.rulesState->moveLeft : board.moveLeft + e.value;
            if (e.why != rules::WHY::BEGIN) {
                if (UITop* top = board.UITop.get()) top->Set5Moves();
                board.state = GAME_STATE::WAITING_USER_SWAP;
            }
            break;
        case rules::EVENT::LEFT_LEVEL:
            board.SaveLevelInfo(false);
            break;
        default:
            // HINT: shown once the board is at rest (AfterEvents); SWAPPED... are the board's.
            break;
    }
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
    for (int k = 0; k < rulesState->hintCount && k < static_cast<int>(rulesState->hint.size()); ++k)
        if (Node* n = play::NodeAt(*this, rulesState->hint[static_cast<std::size_t>(k)]))
            if (Item* it = n->item.get()) hintItems.emplace_back(it);
    if (!hintItems.empty()) StartCoroutine(ShowHint());
}

}  // namespace crumble
