// The goals' side of the event player: the moves and score counters, target copies flying to
// their counters, the hint the core found, the reshuffle, the gingerbread men, encouragement, the
// bonus play and the level's end, each as the screen showed it before the core decided them.
#include "play/GoalEvents.h"

#include <cmath>
#include <numbers>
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
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "rules/State.h"

namespace crumble::play {

namespace {

constexpr const char* kNoMatchesPopup = "NoMatchesPopup(Clone)";
constexpr const char* kSkipHintTemplate = "Prefabs/PlayScene/UI/SkipHint";

// The moves label's centre on the board's plane, where the bonus play's stars start.
Vector3 MovesLabelWorld(Board& board) {
    UITop* top = board.UITop.get();
    Text* label = top ? top->movesText.get() : nullptr;
    if (!label) return board.transform().position();
    Camera* camera = Camera::main();
    if (!camera) return label->transform().position();
    const Vector2 centre = label->ScreenRect().center();
    Vector3 world = camera->ScreenToWorldPoint(Vector3(centre.x, centre.y, 0));
    world.z = 0;
    return world;
}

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
            board.dropTime = 1;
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
        case rules::EVENT::CASCADE:
            board.dropTime = e.value;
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
            board.bonusPlaying = true;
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
            if (!board.skippingPreWin)
                if (GameObject* canvas = GameObject::Find("Canvas"))
                    board.skipHint = Templates::Instantiate(kSkipHintTemplate, &canvas->transform());
            break;
        case rules::EVENT::BONUS_MOVE: {
            board.moveLeft = e.value;
            if (UITop* top = board.UITop.get()) top->DecreaseMoves(true);
            if (Node* n = NodeAt(board, e.cell))
                if (Item* it = n->item.get()) it->next = e.kind;
            // A star flies from the moves label to the cookie that turns.
            const Vector3 from = MovesLabelWorld(board);
            const Vector3 to = CellWorld(board, e.cell);
            Ref<GameObject> star(Templates::Instantiate(Configure::StarGold()));
            if (GameObject* s = star.get()) {
                s->transform().SetPosition(from);
                Tween::Value(s, 0, 1, 0.2, [star, from, to](float f) {
                    if (GameObject* o = star.get())
                        o->transform().SetPosition(Vector3::Lerp(from, to, f) +
                                                   Vector3(1, 1, 0) * std::sin(std::numbers::pi_v<float> * f));
                });
            }
            co_await WaitSeconds(0.2);
            if (GameObject* s = star.get()) GameObject::Destroy(s);
            break;
        }
        case rules::EVENT::WON: {
            const bool afterBonus = board.bonusPlaying;
            if (afterBonus) co_await WaitSeconds(0.5);
            board.state = GAME_STATE::OPENING_POPUP;
            if (GameObject* hint = board.skipHint.get()) GameObject::Destroy(hint);
            board.skipHint = nullptr;
            board.SaveLevelInfo();
            if (AudioManager* audio = Audio()) {
                // After the bonus play one of five cheers, as a choice of looks (not the game's draws).
                switch (afterBonus ? Random::Variant(5) : 0) {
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
            goals::Open(board.winPopup.get());
            board.bonusPlaying = false;
            break;
        }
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
            break;  // the lose popup saves the skipped level as it leaves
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
