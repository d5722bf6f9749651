// Shared helpers of the goals code: slots of the loaded level, template pictures, the star rule.
#include "goals/GoalsCommon.h"

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "level/LevelLoader.h"
#include "platform/EffectPool.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "progress/GameData.h"
#include "screens/Popup.h"

namespace crumble::goals {

// Gives the goals code one way to reach the run-wide singletons, the loaded level's target slots,
// the score thresholds, effects and popups. The level's slots are separate numbered fields, which
// the Slot functions turn into lookups by k. What a slot asks for comes from the loader, while
// what is still needed lives on the board; ChooseSlot joins the two. Lookups answer with null, 0
// or NONE when their source is absent, so callers must allow for that.
Configure* Config() { return Configure::instance.get(); }
LevelLoader* Loader() { return LevelLoader::instance.get(); }
AudioManager* Audio() { return AudioManager::instance.get(); }
GameData* Data() { return GameData::instance.get(); }

int LevelNumber() {
    LevelLoader* loader = Loader();
    return loader ? loader->level : 0;
}

TARGET_TYPE SlotType(int k) {
    LevelLoader* l = Loader();
    if (!l) return TARGET_TYPE::NONE;
    switch (k) {
        case 1:
            return l->target1Type;
        case 2:
            return l->target2Type;
        case 3:
            return l->target3Type;
        case 4:
            return l->target4Type;
        default:
            return TARGET_TYPE::NONE;
    }
}

int SlotColor(int k) {
    LevelLoader* l = Loader();
    if (!l) return 0;
    switch (k) {
        case 1:
            return l->target1Color;
        case 2:
            return l->target2Color;
        case 3:
            return l->target3Color;
        case 4:
            return l->target4Color;
        default:
            return 0;
    }
}

int SlotAmount(int k) {
    LevelLoader* l = Loader();
    if (!l) return 0;
    switch (k) {
        case 1:
            return l->target1Amount;
        case 2:
            return l->target2Amount;
        case 3:
            return l->target3Amount;
        case 4:
            return l->target4Amount;
        default:
            return 0;
    }
}

// Returns a reference so that callers can change the board's counter in place.
int& SlotLeft(Board& board, int k) {
    static thread_local int none = 0;
    switch (k) {
        case 1:
            return board.target1Left;
        case 2:
            return board.target2Left;
        case 3:
            return board.target3Left;
        case 4:
            return board.target4Left;
        default:
            // A caller may have written to the dummy through an earlier reference, so it is
            // cleared each time it is handed out.
            none = 0;
            return none;
    }
}

// Finished slots are passed over, so two slots with the same target fill in order: if slots 1 and
// 3 both match and slot 1 has 0 left, the answer is 3. The const_cast is only for reading, as
// SlotLeft takes a mutable board.
int ChooseSlot(const Board& board, TARGET_TYPE type, int color, bool colorMatters) {
    if (type == TARGET_TYPE::NONE || type == TARGET_TYPE::SCORE) return 0;
    for (int k = 1; k <= 4; ++k) {
        if (SlotType(k) != type) continue;
        if (colorMatters && SlotColor(k) != color) continue;
        if (SlotLeft(const_cast<Board&>(board), k) > 0) return k;
    }
    return 0;
}

// Reaching a threshold earns its star: with 1000, 2000 and 3000, a score of 2000 gives 2. The
// thresholds must be in ascending order.
int StarsForScore(int score, int s1, int s2, int s3) {
    if (score < s1) return 0;
    if (score < s2) return 1;
    if (score < s3) return 2;
    return 3;
}

// The band equals the star count for the same score, and the fill is linear inside each band. With
// 1000, 2000 and 4000, a score of 1500 gives 0.33 + 0.5 * 0.33 = 0.495, and 3000 gives 0.83. Equal
// neighbouring thresholds never divide by zero, because the band between them cannot be reached.
float ProgressForScore(int score, int s1, int s2, int s3, int& band) {
    const float f = static_cast<float>(score);
    if (score < s1) {
        band = 0;
        return f / static_cast<float>(s1) * 0.33f;
    }
    if (score < s2) {
        band = 1;
        return 0.33f + (f - static_cast<float>(s1)) / static_cast<float>(s2 - s1) * (0.66f - 0.33f);
    }
    if (score < s3) {
        band = 2;
        return 0.66f + (f - static_cast<float>(s2)) / static_cast<float>(s3 - s2) * (1.0f - 0.66f);
    }
    band = 3;
    return 1.0f;
}

void PlayEffect(const std::string& path, Transform* parent) { EffectPool::Get(path, parent); }

void PlayEffectAt(const std::string& path, Vector3 world) {
    if (GameObject* effect = EffectPool::Get(path)) effect->transform().SetPosition(world);
}

Board* PlayBoard() {
    // Inactive boards are skipped, including those under an inactive parent; the first active one
    // wins.
    for (Board* board : Engine::Current().FindAll<Board>())
        if (board->gameObject().activeInHierarchy()) return board;
    return nullptr;
}

GameObject* Open(PopupOpener* opener) { return opener ? opener->OpenPopup() : nullptr; }

void ClosePopup(const char* name) {
    // Does nothing if no object has that name or the one found carries no Popup.
    if (GameObject* open = GameObject::Find(name))
        if (Popup* popup = open->GetComponent<Popup>()) popup->Close();
}

}  // namespace crumble::goals
