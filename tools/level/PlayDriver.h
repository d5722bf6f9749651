// Plays a level on the headless backend the way a player does: builds it, waits for the board,
// drags an item one cell and runs simulated time to rest, noting what the move made and destroyed.
// Shared by `crumble-level play`, the long random-play test and the move benchmark.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/Configure.h"
#include "core/Board.h"
#include "core/PlayComponents.h"
#include "goals/Booster.h"
#include "goals/BoosterKinds.h"
#include "goals/LevelEnd.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble::play {

struct Created {
    ITEM_TYPE kind;
    int row, col;
};

struct MoveResult {
    bool accepted = false;  // the swap was played and cost a move
    bool timedOut = false;  // the board did not come to rest within the time allowed
    std::vector<Created> created;
    std::map<std::string, int> destroyed;
};

inline const char* GameStateName(GAME_STATE s) {
    switch (s) {
        case GAME_STATE::PREPARING_LEVEL:
            return "PREPARING_LEVEL";
        case GAME_STATE::WAITING_USER_SWAP:
            return "WAITING_USER_SWAP";
        case GAME_STATE::PRE_WIN_AUTO_PLAYING:
            return "PRE_WIN_AUTO_PLAYING";
        case GAME_STATE::OPENING_POPUP:
            return "OPENING_POPUP";
        case GAME_STATE::NO_MATCHES_REGENERATING:
            return "NO_MATCHES_REGENERATING";
        case GAME_STATE::DESTROYING_ITEMS:
            return "DESTROYING_ITEMS";
    }
    return "?";
}

// The in-play booster a command line or a recorded game names by its row's field prefix
// ("single", "row", "column", "rainbow", "oven"); NONE for any other word.
inline BOOSTER_TYPE InPlayBoosterNamed(std::string_view word) {
    for (const BoosterKind& kind : BoosterKinds())
        if (kind.panelSlot >= 0 && !word.empty() && kind.fieldPrefix == word) return kind.type;
    return BOOSTER_TYPE::NONE;
}
// The in-play booster in panel slot 0..4 (single, row, column, rainbow, oven); NONE outside.
inline BOOSTER_TYPE InPlayBoosterInSlot(int slot) {
    for (const BoosterKind& kind : BoosterKinds())
        if (kind.panelSlot >= 0 && kind.panelSlot == slot) return kind.type;
    return BOOSTER_TYPE::NONE;
}

class PlaySession {
public:
    static constexpr double kRestLimit = 60;
    static constexpr double kBonusLimit = 600;  // a won level's bonus play, shown to its end

    // Builds the level from its JSON document. The caller sets the asset roots first.
    PlaySession(const std::string& levelJson, std::uint64_t seed, const std::string& where = "level") {
        auto backend = std::make_unique<HeadlessBackend>();
        headless = backend.get();
        engine = std::make_unique<Engine>(std::move(backend));
        engine->idleSkip = true;
        RegisterPlayComponents();
        config = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        loaded = loader->LoadDocument(levelJson, where);
        if (loader->level == 0) loader->level = 1;  // chosen: the board must not load another
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().localPosition = Vector3(0, -1, -10);
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 8;
        Random::Seed(seed);
        board = GameObject::Create("Board")->AddComponent<Board>();
        Track();
    }

    // A reshuffle is not rest: its board is about to change, or the level is about to be lost.
    bool AtRest() const {
        return board->IsIdle() && board->state != GAME_STATE::DESTROYING_ITEMS &&
               board->state != GAME_STATE::PREPARING_LEVEL && board->state != GAME_STATE::NO_MATCHES_REGENERATING;
    }
    bool Ready() const { return board->state == GAME_STATE::WAITING_USER_SWAP && AtRest(); }
    bool WaitReady(double maxSeconds = kRestLimit) {
        return Run(
            [&] {
                Track();
                return Ready();
            },
            maxSeconds);
    }

    // Presses on the item at (row, col), drags one cell towards (di, dj) and releases, then runs
    // until the board is at rest.
    MoveResult Swap(int row, int col, int di, int dj) {
        MoveResult result;
        created_ = &result.created;
        destroyed_ = &result.destroyed;
        Track();
        const int movesBefore = board->moveLeft;
        Node* node = board->GetNode(row, col);
        Item* item = node ? node->item.get() : nullptr;
        if (item) {
            const Vector3 from = item->transform().position();
            const Vector3 to = from + Vector3(static_cast<float>(dj) * 0.88f, static_cast<float>(-di) * 0.88f, 0);
            const double now = engine->time();
            const double frame = 1.0 / 60.0;
            headless->Queue(now + 0.5 * frame, HeadlessBackend::POINTER_EVENT::DOWN, camera->WorldToScreenPoint(from));
            headless->Queue(now + 1.5 * frame, HeadlessBackend::POINTER_EVENT::MOVE, camera->WorldToScreenPoint(to));
            headless->Queue(now + 2.5 * frame, HeadlessBackend::POINTER_EVENT::UP, camera->WorldToScreenPoint(to));
            // Let the press, drag and release happen, then see whether a swap started.
            Run(
                [&] {
                    Track();
                    return board->lockSwap;
                },
                0.25);
        }
        result.timedOut = !WaitRest();
        Track();
        result.accepted = board->moveLeft < movesBefore;
        created_ = nullptr;
        destroyed_ = nullptr;
        return result;
    }

    // Runs until the board rests; false when it does not within kRestLimit. A step that completes
    // the targets plays its bonus within the same step, and the board shows it all before it
    // rests: a long bonus is not a stuck step, so it gets the bonus's own allowance.
    bool WaitRest() {
        auto rest = [&] {
            Track();
            return AtRest();
        };
        if (Run(rest, kRestLimit)) return true;
        return goals::PreWinRunning(*board) && Run(rest, kBonusLimit);
    }

    // For steps other than swaps (a booster touch, a popup button, the bonus play): from now on
    // what the board makes and destroys is noted in `into`, until Note(nullptr).
    void Note(MoveResult* into) {
        Track();
        created_ = into ? &into->created : nullptr;
        destroyed_ = into ? &into->destroyed : nullptr;
    }
    // Runs simulated time, looking at the board every frame, until `done` holds; false when
    // `maxSeconds` pass first.
    template <class Done>
    bool RunUntil(Done done, double maxSeconds) {
        return Run(
            [&] {
                Track();
                return done();
            },
            maxSeconds);
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // An in-play booster used as a player uses it: its button pressed (Booster::Click, what the
    // panel's button does) and, when that armed it, the cells touched as the board's input passes
    // them (R,C; R1,C1,R2,C2 for the oven, the second touch 0.05 s after the first). True when it
    // was armed; the caller runs the board on (and closes a purchase popup the press opened).
    bool UseBooster(Booster& panel, BOOSTER_TYPE type, const std::vector<int>& cells) {
        auto itemAt = [this](int r, int c) -> Item* {
            Node* n = board->GetNode(r, c);
            return n ? n->item.get() : nullptr;
        };
        panel.Click(type);
        if (board->booster != type || cells.size() < 2) return false;
        board->DestroyBoosterItems(itemAt(cells[0], cells[1]));
        if (cells.size() >= 4) {
            RunFor(0.05);
            board->DestroyBoosterItems(itemAt(cells[2], cells[3]));
        }
        return true;
    }

    // Every swap of two neighbouring items that the player could try now: (row, col, di, dj).
    std::vector<std::array<int, 4>> CandidateSwaps() const {
        std::vector<std::array<int, 4>> swaps;
        for (const Ref<Node>& n : board->nodes) {
            if (!n || !n->item || !n->item->Movable()) continue;
            for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                Node* other = board->GetNode(n->i + di, n->j + dj);
                if (other && other->item && other->item->Movable()) swaps.push_back({n->i, n->j, di, dj});
            }
        }
        return swaps;
    }

    // How long each display frame is: a steady rate (1/60 s unless set), or, when `frameLengths`
    // is set, one length a call (a jittery or frame-dropping machine). Other than a steady 60 Hz,
    // the frames are played as the window plays them (Engine::Advance).
    double frameTime = 1.0 / 60.0;
    std::function<double()> frameLengths;

    std::unique_ptr<Engine> engine;
    HeadlessBackend* headless = nullptr;
    Configure* config = nullptr;
    LevelLoader* loader = nullptr;
    Camera* camera = nullptr;
    Board* board = nullptr;
    bool loaded = false;

private:
    bool Run(const std::function<bool()>& done, double maxSeconds) {
        if (!frameLengths && frameTime == Engine::kGameStep) return engine->RunUntil(done, maxSeconds, frameTime);
        // Display frames as the window plays them.
        const double end = engine->time() + maxSeconds;
        while (!done()) {
            if (engine->time() >= end - 1e-9) return false;
            engine->Advance(frameLengths ? frameLengths() : frameTime);
        }
        return true;
    }

    // Notes items that appeared (breakers and rainbows made by marks) and items that were
    // removed (completed destructions) since the last look. It runs every frame, so it only
    // looks closer at nodes whose item changed since the last look: an item still on the node
    // where it was last seen is already tracked.
    void Track() {
        // Items are made on a node and die or change nodes (a new scene parent) only with a
        // change to the object tree; without one only their kinds can have changed.
        if (TreeVersion::Now() == trackedVersion_) {
            for (std::size_t k = 0; k < live_.size(); ++k) tracked_[k].second = live_[k]->type;
            return;
        }
        for (std::size_t k = 0; k < tracked_.size();) {
            Item* item = tracked_[k].first.get();
            if (!item) {
                if (destroyed_) (*destroyed_)[std::string(ItemName(tracked_[k].second))] += 1;
                tracked_[k] = std::move(tracked_.back());
                tracked_.pop_back();
                live_[k] = live_.back();
                live_.pop_back();
                continue;
            }
            tracked_[k].second = item->type;
            ++k;
        }
        // From here on live_ holds only living items, so comparing addresses is sound.
        const std::vector<Ref<Node>>& nodes = board->nodes;
        if (seen_.size() != nodes.size()) seen_.assign(nodes.size(), nullptr);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            Node* n = nodes[k].get();
            Item* item = n ? n->item.get() : nullptr;
            if (item == seen_[k].get()) continue;  // a dead item reads as none, so a new one at its address differs
            seen_[k] = item;
            if (!item || std::find(live_.begin(), live_.end(), item) != live_.end()) continue;
            tracked_.emplace_back(item, item->type);
            live_.push_back(item);
            if (created_ && (IsBreaker(item->type) || item->type == ITEM_TYPE::COOKIE_RAINBOW))
                created_->push_back({item->type, n->i, n->j});
        }
        trackedVersion_ = TreeVersion::Now();
    }

    std::vector<std::pair<Ref<Item>, ITEM_TYPE>> tracked_;
    std::vector<Item*> live_;           // tracked_'s items, in the same order
    std::vector<Ref<Item>> seen_;       // each node's item at the last look
    std::uint64_t trackedVersion_ = 0;  // the object tree's version at the last look
    std::vector<Created>* created_ = nullptr;
    std::map<std::string, int>* destroyed_ = nullptr;
};

}  // namespace crumble::play
