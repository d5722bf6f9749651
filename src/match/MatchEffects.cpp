// Effects, template pictures and sound requests for the match engine, with missing assets skipped.
#include "match/MatchEffects.h"

#include <nlohmann/json.hpp>

#include <set>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "platform/EffectPool.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"

namespace crumble::match {

namespace {
// Logs a missing asset once, so a board full of explosions does not flood the log.
bool Available(const std::string& path) {
    // An empty path counts as no asset and is not logged.
    if (path.empty()) return false;
    if (Templates::Exists(path)) return true;
    // Each thread keeps its own set, so no lock is needed and a path is logged at most once per
    // thread.
    static thread_local std::set<std::string> reported;
    if (reported.insert(path).second) Log::Line("Missing template: " + path);
    return false;
}
}  // namespace

GameObject* ShowEffect(const std::string& path, Vector3 worldPosition) {
    if (!Available(path)) return nullptr;
    GameObject* effect = EffectPool::Get(path);
    if (effect) effect->transform().SetPosition(worldPosition);
    return effect;
}

void ShowBeam(const std::string& path, Vector3 worldPosition, float turnDegrees) {
    if (!Available(path)) return;
    GameObject* beam = Templates::Instantiate(path);
    if (!beam) return;
    beam->transform().SetPosition(worldPosition);
    beam->transform().localEulerAngles = {0, 0, turnDegrees};
    Vector3 p = beam->transform().position();
    // Only the depth is replaced; x and y are read back from the position just set.
    beam->transform().SetPosition({p.x, p.y, -12});
    GameObject::Destroy(beam, 1.0f);
}

std::string TemplateSprite(const std::string& path) {
    if (!Available(path)) return {};
    return Templates::PictureOf(path);
}

void RefreshPicture(Item& item) {
    const std::string image = TemplateSprite(Configure::ItemTemplate(item.type));
    // Without a picture for the new kind the item keeps its old one, although its type has already
    // changed.
    if (image.empty()) return;
    if (auto* renderer = item.gameObject().GetComponentInChildren<SpriteRenderer>(true)) renderer->sprite = image;
}

void BeginColorRoutine(Board& board) {
    // Only the step from 0 to 1 saves the state. A second routine starting meanwhile would
    // otherwise save DESTROYING_ITEMS, and the last to end would put the board back into it.
    if (board.colorRoutines++ == 0) board.colorRoutinesSavedState = board.state;
    board.state = GAME_STATE::DESTROYING_ITEMS;
}

void EndColorRoutine(Board& board) {
    // Keeps the count from going below zero, which would stop the next first routine from saving
    // the state.
    if (board.colorRoutines > 0) board.colorRoutines -= 1;
    if (board.colorRoutines == 0 && board.state == GAME_STATE::DESTROYING_ITEMS)
        board.state = board.colorRoutinesSavedState;
}

void Sound(const std::function<void(AudioManager&)>& request) {
    // Without a player the request is never run, so callers need no check of their own.
    if (AudioManager* audio = AudioManager::instance.get()) request(*audio);
}

}  // namespace crumble::match
