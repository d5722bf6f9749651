// A small board with the goals' displays (top bar, target panel), a progress store in a fresh
// data folder, and helpers to set a level's targets and thresholds.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/BoardFixture.h"
#include "goals/GoalsComponents.h"
#include "goals/UITarget.h"
#include "goals/UITop.h"
#include "platform/DataFolder.h"
#include "platform/UI.h"
#include "progress/GameData.h"

namespace crumble::testing {

// Gives each goals test its own temporary data folder, a GameData store and the board fixture
// beneath it. Tests describe a level first, with Level, Target and Stars writing to the shared
// loader, and then build the board. BuildWithDisplays copies the target amounts into the board and
// wires up a hand-made panel and top bar, so targets must be set before it runs.
class GoalsTest : public BoardTest {
protected:
    GoalsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-goals-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        folder = ::mkdtemp(pattern.data());
        // The path is set before GameData is created, so its save file belongs to this test's
        // folder.
        DataFolder::SetPath(folder);
        RegisterGoalsComponents();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
    }
    ~GoalsTest() override {
        // The engine is dropped here, ahead of the base class, so that the scene is gone before
        // its folder is deleted.
        engine.reset();
        // With an error code, remove_all reports a failure instead of throwing, which in a
        // destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // k counts from 1 to 4 and is not checked. Target(2, COOKIE, 5, 3) fills target2Type,
    // target2Amount and target2Color.
    void Target(int k, TARGET_TYPE type, int amount, int color = 0) {
        TARGET_TYPE* types[] = {&loader->target1Type, &loader->target2Type, &loader->target3Type, &loader->target4Type};
        int* amounts[] = {&loader->target1Amount, &loader->target2Amount, &loader->target3Amount,
                          &loader->target4Amount};
        int* colors[] = {&loader->target1Color, &loader->target2Color, &loader->target3Color, &loader->target4Color};
        *types[k - 1] = type;
        *amounts[k - 1] = amount;
        *colors[k - 1] = color;
    }
    void Stars(int s1, int s2, int s3) {
        loader->score1Star = s1;
        loader->score2Star = s2;
        loader->score3Star = s3;
    }

    template <class T>
    T* Widget(const std::string& name, GameObject* parent) {
        // A null parent leaves the object at the root of the scene.
        return GameObject::Create(name, parent ? &parent->transform() : nullptr)->AddComponent<T>();
    }

    // The board with its displays and target cells; the targets' remaining counts come from the level.
    Board* BuildWithDisplays() {
        Build();
        // These are copies: a later Target call changes the loader's type and colour but not what
        // the board still has left.
        board->target1Left = loader->target1Amount;
        board->target2Left = loader->target2Amount;
        board->target3Left = loader->target3Amount;
        board->target4Left = loader->target4Amount;

        GameObject* panel = GameObject::Create("TargetPanel");
        target = panel->AddComponent<UITarget>();
        Ref<Image>* images[] = {&target->target1, &target->target2, &target->target3, &target->target4};
        Ref<Text>* amounts[] = {&target->target1Amount, &target->target2Amount, &target->target3Amount,
                                &target->target4Amount};
        Ref<Image>* ticks[] = {&target->target1Tick, &target->target2Tick, &target->target3Tick, &target->target4Tick};
        Ref<GameObject>* cells[] = {&board->target1, &board->target2, &board->target3, &board->target4};
        for (int k = 0; k < 4; ++k) {
            GameObject* cell = GameObject::Create("Cell " + std::to_string(k + 1), &panel->transform());
            // The cells stand side by side at x 0 to 3, so each slot has a position of its own.
            cell->transform().SetPosition(Vector3(static_cast<float>(k), 5, 0));
            *images[k] = Widget<Image>("Image", cell);
            *amounts[k] = Widget<Text>("Amount", cell);
            *ticks[k] = Widget<Image>("Tick", cell);
            *cells[k] = cell;
        }

        GameObject* bar = GameObject::Create("Top");
        top = bar->AddComponent<UITop>();
        top->levelText = Widget<Text>("Level", bar);
        top->scoreText = Widget<Text>("Score", bar);
        top->movesText = Widget<Text>("Moves", bar);
        top->progess = Widget<Image>("Progress", bar);
        top->cake = Widget<Image>("Cake", bar);
        top->progressStar1 = Widget<Image>("Star1", bar);
        top->progressStar2 = Widget<Image>("Star2", bar);
        top->progressStar3 = Widget<Image>("Star3", bar);
        board->UITarget = target;
        board->UITop = top;
        return board;
    }

    // Objects of this name now in the scene.
    int CountNamed(const std::string& name) const {
        int n = 0;
        // Objects already marked for destruction can still be listed by the engine, so they are
        // left out.
        engine->ForEachObject([&](GameObject& o) { n += o.name == name && !o.destroyPending(); });
        return n;
    }

    std::filesystem::path folder;
    GameData* data = nullptr;
    // Null until BuildWithDisplays runs; a second call points both displays at the newest ones.
    UITarget* target = nullptr;
    UITop* top = nullptr;
};

}  // namespace crumble::testing
