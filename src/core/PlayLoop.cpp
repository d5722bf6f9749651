// The play loop: starting a level, the target popup, touches, the idle check and the cascade
// routine that resolves one move.
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "core/Board.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "screens/Popup.h"

namespace crumble {

namespace {
void Open(const Ref<PopupOpener>& opener) {
    if (PopupOpener* o = opener.get()) o->OpenPopup();
}
AudioManager* Audio() { return AudioManager::instance.get(); }

// While `counter` is above 0, check again every 0.1 s; then let the frame finish.
Routine WaitForZero(const int& counter) {
    co_await WaitWhile(0.1, [&counter] { return counter > 0; });
    co_await WaitEndOfFrame{};
}
}  // namespace

void Board::Awake() { LoadLevelIfNone(); }

void Board::Start() {
    state = GAME_STATE::PREPARING_LEVEL;
    if (seedEachLevel) {
        // Drawn from the run's stream, so a run with a seed of its own replays every level too.
        const std::uint64_t seed = firstLevelSeed ? firstLevelSeed
                                                  : (static_cast<std::uint64_t>(Random::Range(1, 1 << 30)) << 30) ^
                                                        static_cast<std::uint64_t>(Random::Range(0, 1 << 30));
        firstLevelSeed = 0;
        Random::Seed(seed);
        Log::Info("swaps", "play levels/" + std::to_string(LevelNumber()) + ".json --seed " + std::to_string(seed));
    }
    ReadLevelStart();
    if (playsRulesEvents) {
        StartRules();
    } else {
        GenerateBoard();
        BeginBooster();
        GenerateNoMatches();
    }
    StartCoroutine(StartTargetPopup());
}

void Board::TargetPopup() { StartCoroutine(StartTargetPopup()); }

Routine Board::StartTargetPopup() {
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitSeconds(0.5);
    if (AudioManager* audio = Audio()) audio->PopupTargetAudio();
    Open(targetPopup);
    co_await WaitSeconds(1.0);
    if (GameObject* open = GameObject::Find("TargetPopup(Clone)"))
        if (Popup* popup = open->GetComponent<Popup>()) popup->Close();
    // The targets are read; the kid calls the start as the popup leaves.
    if (AudioManager* audio = Audio()) audio->kid_lets_goAudio();
    co_await WaitSeconds(0.5);
    state = GAME_STATE::WAITING_USER_SWAP;
    if (HelpActive())
        HelpShow();
    else if (rulesState)
        ShowRulesStart();
    else
        StartCoroutine(CheckHint());
    if (BeginsWithFiveMoves()) StartCoroutine(Plus5MovesPopup());
}

void Board::FindMatches() { StartCoroutine(DestroyMatches()); }

Item* Board::PickItem() const {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    Collider2D* hit = Physics2D::OverlapPoint(Vector2(world.x, world.y));
    return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
}

void Board::Update() {
    // A tap skips the bonus play, but one on a button is that button's alone (pause is ignored then).
    if (state != GAME_STATE::WAITING_USER_SWAP && Input::GetMouseButtonDown(0) && !PressIsOnAButton())
        SkipPreWinAutoPlay();
    const bool atRest = state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft > 0 && !PlayIsBlocked();
    if (atRest) {
        if (TouchIsSwallowed()) {
            // The tutorial overlay owns the touch; the idle check waits too.
            if (GameObject* help = GameObject::Find("Help"); help && help->activeInHierarchy()) return;
        }
        HandleTouch();
    }
    IdleCheck();
}

void Board::HandleTouch() {
    // A shown hint lasts until the player touches the board; the next one comes after the delay.
    if (Input::GetMouseButtonDown(0) && HintShown()) {
        HideHint();
        if (rulesState)
            ShowRulesHint();
        else
            StartCoroutine(CheckHint());
    }
    if (booster == BOOSTER_TYPE::NONE) {
        if (Input::GetMouseButtonDown(0)) {
            Item* item = PickItem();
            pressedItem = nullptr;
            // A tap on a neighbour of the chosen piece swaps the two; any other press drops the choice.
            if (TapSwap(item)) return;
            pressedWasSelected = item && item == selectedItem.get();
            ClearSelection();
            if (item && item->Movable()) {
                pressedItem = item;
                item->drag = true;
                item->needsEveryFrame = true;
                item->pacesFrames = true;
                Camera* camera = Camera::main();
                item->mousePostion = camera ? camera->ScreenToWorldPoint(Input::mousePosition()) : Vector3::zero();
                item->mousePostion.z = 0;
                item->deltaPosition = Vector3::zero();
                skipGenerateGingerbread = false;
                movingGingerbread = false;
                generatingGingerbread = false;
            }
        } else if (Input::GetMouseButtonUp(0)) {
            Item* item = PickItem();
            if (item) {
                item->drag = false;
                item->needsEveryFrame = false;
                item->pacesFrames = false;
                item->swapDirection = Vector3::zero();
            }
            // Pressed and released on one piece without a swap: a tap, which chooses it (a second
            // tap on the chosen piece lets it go).
            if (Item* pressed = pressedItem.get(); pressed && pressed == item && !pressedWasSelected && !lockSwap)
                SelectItem(pressed);
            pressedItem = nullptr;
        }
        return;
    }
    ClearSelection();
    if (Input::GetMouseButtonDown(0))
        if (Item* item = PickItem()) DestroyBoosterItems(item);
}

void Board::IdleCheck() {
    if (state == GAME_STATE::DESTROYING_ITEMS && IsIdle()) state = GAME_STATE::WAITING_USER_SWAP;
}

Routine Board::DestroyMatches() {
    matching += 1;
    const int move = swapsStarted;
    RunMatchingPass();
    for (;;) {
        co_await WaitForZero(destroyingItems);
        Drop();
        co_await WaitForZero(droppingItems);
        if (!GetMatches(FIND_DIRECTION::NONE, 3).empty() || CollectCollectible()) {
            dropTime += 1;
            RunMatchingPass();
            continue;
        }
        break;
    }
    co_await WaitForZero(flyingItems);

    // Another cascade, or a same-colour or changing-list routine that ends in one, will finish
    // the move; leave the decision and the swap lock to it.
    if (matching >= 2 || colorRoutines > 0) {
        matching -= 1;
        co_return;
    }

    if (state == GAME_STATE::WAITING_USER_SWAP) {
        const bool targetsDone = target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
        if (moveLeft > 0 && targetsDone) {
            StartCoroutine(PreWinAutoPlay());
        } else if (moveLeft > 0) {
            if (MoveGingerbread()) {
                co_await WaitSeconds(SwapSeconds());
                co_await WaitSeconds(0.2);
                StartCoroutine(DestroyMatches());
            }
            if (GenerateGingerbread()) {
                co_await WaitSeconds(0.2);
                StartCoroutine(DestroyMatches());
            }
            if (HelpActive())
                HelpShow();
            else
                StartCoroutine(CheckHint());
        } else if (moveLeft == 0 && targetsDone) {
            SaveLevelInfo();
            state = GAME_STATE::OPENING_POPUP;
            Open(winPopup);
            if (AudioManager* audio = Audio()) audio->PopupWinAudio();
        } else if (moveLeft == 0) {
            LoseLevel();
        }
    }

    matching -= 1;
    if (EncouragingPopupDue() && state == GAME_STATE::WAITING_USER_SWAP && !showingInspiringPopup) ShowInspiringPopup();
    co_await WaitSeconds(0.2);
    // A cascade that outlives its move (one started by the gingerbread men ends after its parent)
    // must not unlock a newer swap still in flight: that swap or its own cascade unlocks.
    if (swapsStarted == move) lockSwap = false;
}

}  // namespace crumble
