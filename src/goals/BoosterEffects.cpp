// What an armed booster does to the touched piece: single, row, column, rainbow and the oven's
// free swap; and the oven's highlight on a node. A booster never uses a move.
#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "goals/Booster.h"
#include "goals/BoosterKinds.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "level/LevelLoader.h"
#include "platform/Templates.h"
#include "platform/Tween.h"

namespace crumble {

namespace {

void Sound(void (AudioManager::*play)()) {
    if (AudioManager* audio = goals::Audio()) (audio->*play)();
}

// A rainbow hit by a booster takes one random colour of the level with it.
void DestroyWithRainbowColour(Item* item) {
    if (!item) return;
    if (item->type == ITEM_TYPE::COOKIE_RAINBOW)
        if (LevelLoader* loader = goals::Loader()) item->DestroyItemsSameColor(loader->RandomColor());
    item->Destroy(false);
}

float SwapTime() {
    Configure* config = goals::Config();
    return config ? config->swapTime : 0.2f;
}

}  // namespace

// With the rules core deciding: the touch (or the oven's second touch) goes to the core, which
// says whether the booster acted; the panel then takes it from the stock.
static void UseBoosterByRules(Board& board, Item* item) {
    Node* node = item->node.get();
    if (!node) return;
    const BOOSTER_TYPE type = board.booster;
    if (type == BOOSTER_TYPE::OVEN_BREAKER) {
        Item* first = board.ovenTouchItem.get();
        if (!first || first == item) {
            // The first touch marks a piece; touching it again lets it go.
            if (first) {
                if (Node* n = first->node.get()) n->RemoveOvenBoosterActive();
                board.ovenTouchItem = nullptr;
            } else if (item->Movable()) {
                board.ovenTouchItem = item;
                node->AddOvenBoosterActive();
            }
            Sound(&AudioManager::ButtonClickAudio);
            return;
        }
        Node* a = first->node.get();
        if (a) a->RemoveOvenBoosterActive();
        board.ovenTouchItem = nullptr;
        if (!a || !board.RulesBooster(type, a->i, a->j, node->i, node->j)) return;
        if (goals::LevelNumber() == 25 && HelpHooks::Step() == 2) HelpHooks::Hide();
        Sound(&AudioManager::OvenBoosterAudio);
    } else {
        board.HideHint();
        if (!board.RulesBooster(type, node->i, node->j)) return;
        if (type == BOOSTER_TYPE::SINGLE_BREAKER) Sound(&AudioManager::SingleBoosterAudio);
        if (type == BOOSTER_TYPE::ROW_BREAKER) Sound(&AudioManager::RowBoosterAudio);
        if (type == BOOSTER_TYPE::COLUMN_BREAKER) Sound(&AudioManager::ColumnBoosterAudio);
        if (type == BOOSTER_TYPE::RAINBOW_BREAKER) Sound(&AudioManager::RainbowBoosterAudio);
        const int level = goals::LevelNumber();
        for (const BoosterKind& kind : BoosterKinds())
            if (kind.destroysTouched && kind.tutorialLevel == level && HelpHooks::Step() == 2) HelpHooks::Hide();
    }
    if (Booster* panel = Booster::instance.get())
        panel->BoosterComplete();
    else
        board.booster = BOOSTER_TYPE::NONE;
}

void Board::DestroyBoosterItems(Item* item) {
    if (!item) return;
    if (playsRulesEvents && rulesState) {
        UseBoosterByRules(*this, item);
        return;
    }
    if (item->Destroyable() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
        if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !item->IsCookie()) return;
        lockSwap = true;
        // A move of its own, as the oven's swap below: a cascade begun before it (the tail of the
        // previous move's) must not unlock the board while this one's work is still running.
        swapsStarted += 1;
        switch (booster) {
            case BOOSTER_TYPE::SINGLE_BREAKER:
                DestroySingleBooster(item);
                break;
            case BOOSTER_TYPE::COLUMN_BREAKER:
                StartCoroutine(DestroyColumnBooster(item));
                break;
            case BOOSTER_TYPE::ROW_BREAKER:
                StartCoroutine(DestroyRowBooster(item));
                break;
            case BOOSTER_TYPE::RAINBOW_BREAKER:
                StartCoroutine(DestroyRainbowBooster(item));
                break;
            default:
                break;
        }
        if (Booster* panel = Booster::instance.get())
            panel->BoosterComplete();
        else
            booster = BOOSTER_TYPE::NONE;
        // Using a booster that destroys what it touches ends the second step of its lesson.
        const int level = goals::LevelNumber();
        for (const BoosterKind& kind : BoosterKinds())
            if (kind.destroysTouched && kind.tutorialLevel == level && HelpHooks::Step() == 2) HelpHooks::Hide();
    } else if (booster == BOOSTER_TYPE::OVEN_BREAKER && item->Movable()) {
        StartCoroutine(DestroyOvenBooster(item));
    }
}

void Board::DestroySingleBooster(Item* item) {
    HideHint();
    Sound(&AudioManager::SingleBoosterAudio);
    DestroyWithRainbowColour(item);
    StartCoroutine(DestroyMatches());
}

Routine Board::DestroyRowBooster(Item* boosterItem) {
    HideHint();
    Sound(&AudioManager::RowBoosterAudio);
    Node* node = boosterItem ? boosterItem->node.get() : nullptr;
    if (node) {
        std::vector<Ref<Item>> row;
        for (Item* it : RowItems(node->i)) row.emplace_back(it);
        for (const Ref<Item>& it : row) {
            if (!it) continue;
            DestroyWithRainbowColour(it.get());
            co_await WaitSeconds(0.1);
        }
    }
    StartCoroutine(DestroyMatches());
}

Routine Board::DestroyColumnBooster(Item* boosterItem) {
    HideHint();
    Sound(&AudioManager::ColumnBoosterAudio);
    Node* node = boosterItem ? boosterItem->node.get() : nullptr;
    if (node) {
        std::vector<Ref<Item>> column;
        for (Item* it : ColumnItems(node->j)) column.emplace_back(it);
        for (const Ref<Item>& it : column) {
            if (!it) continue;
            DestroyWithRainbowColour(it.get());
            co_await WaitSeconds(0.1);
        }
    }
    StartCoroutine(DestroyMatches());
}

Routine Board::DestroyRainbowBooster(Item* boosterItem) {
    HideHint();
    Sound(&AudioManager::RainbowBoosterAudio);
    if (boosterItem) boosterItem->DestroyItemsSameColor(boosterItem->color);
    co_await WaitFixedStep{};
}

Routine Board::DestroyOvenBooster(Item* boosterItem) {
    HideHint();
    Ref<Item> second(boosterItem);
    Item* first = ovenTouchItem.get();
    if (!first) {
        ovenTouchItem = boosterItem;
        if (Node* n = boosterItem->node.get()) n->AddOvenBoosterActive();
        Sound(&AudioManager::ButtonClickAudio);
        co_await WaitFixedStep{};
        co_return;
    }
    if (first == boosterItem) {
        if (Node* n = first->node.get()) n->RemoveOvenBoosterActive();
        ovenTouchItem = nullptr;
        Sound(&AudioManager::ButtonClickAudio);
        co_await WaitFixedStep{};
        co_return;
    }

    Ref<Item> one(first);
    lockSwap = true;
    // The free swap is a move of its own: the tail of the cascade before it (0.2 s after the board
    // came to rest, as after the gingerbread men walk) would otherwise unlock the board mid-swap.
    swapsStarted += 1;
    if (goals::LevelNumber() == 25 && HelpHooks::Step() == 2) HelpHooks::Hide();
    if (Node* n = boosterItem->node.get()) n->AddOvenBoosterActive();
    Sound(&AudioManager::OvenBoosterAudio);
    Sound(&AudioManager::ButtonClickAudio);
    Node* a = first->node.get();
    Node* b = boosterItem->node.get();
    if (a && b) {
        Tween::MoveLocal(&first->gameObject(), NodeLocalPosition(b->i, b->j), SwapTime()).SetEase(EASE::LINEAR);
        Tween::MoveLocal(&boosterItem->gameObject(), NodeLocalPosition(a->i, a->j), SwapTime()).SetEase(EASE::LINEAR);
    }
    co_await WaitSeconds(SwapTime());

    if (a) a->RemoveOvenBoosterActive();
    if (b) b->RemoveOvenBoosterActive();
    if (one && second && a && b) {
        one->swapItem = second.get();
        one->SwapItem();
        one->transform().localPosition = NodeLocalPosition(b->i, b->j);
        second->transform().localPosition = NodeLocalPosition(a->i, a->j);
    }
    co_await WaitEndOfFrame{};
    ovenTouchItem = nullptr;
    if (Booster* panel = Booster::instance.get())
        panel->BoosterComplete();
    else
        booster = BOOSTER_TYPE::NONE;
    co_await WaitSeconds(0.1);
    StartCoroutine(DestroyMatches());
    co_await WaitFixedStep{};
}

void Node::AddOvenBoosterActive() {
    if (ovenActive) return;
    GameObject* marker = Templates::Instantiate(Configure::BoosterActive(), &transform());
    if (!marker) return;
    if (Board* b = board.get()) marker->transform().localPosition = b->NodeLocalPosition(i, j);
    ovenActive = marker;
}

void Node::RemoveOvenBoosterActive() {
    if (GameObject* marker = ovenActive.get()) GameObject::Destroy(marker);
    ovenActive = nullptr;
}

}  // namespace crumble
