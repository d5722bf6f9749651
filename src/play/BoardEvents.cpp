// The pieces' beats: swaps, destruction waves, drops and refills, changes in place, as the rules
// core reported them, with the pictures, durations, effects and sounds the screen always had.
#include "play/BoardEvents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Cage.h"
#include "core/Item.h"
#include "core/Waffle.h"
#include "goals/HelpHooks.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "play/GoalEvents.h"
#include "rules/State.h"

namespace crumble::play {

namespace {

constexpr float kCell = 0.88f;

Configure* Config() { return Configure::instance.get(); }
float SwapTime() { return Config() ? Config()->swapTime : 0.2f; }
float DestroyTime() { return Config() ? Config()->destroyTime : 0.2f; }
float DropTime() { return Config() ? Config()->dropTime : 0.1f; }

Item* ItemAt(const Board& board, int cell) {
    Node* n = NodeAt(board, cell);
    return n ? n->item.get() : nullptr;
}

void SetOrder(Item& item, int order) {
    if (auto* r = item.gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sortingOrder = order;
}

// Puts `item` on node `to` (its picture stays where it is until a tween moves it).
void Link(Item* item, Node* to) {
    if (!to) return;
    to->item = item;
    if (!item) return;
    item->node = to;
    item->transform().SetParent(&to->transform(), true);
}

// A new piece of `kind` on the cell, from its template.
Item* Make(Board& board, int cell, ITEM_TYPE kind) {
    Node* n = NodeAt(board, cell);
    if (!n) return nullptr;
    n->item = nullptr;
    n->GenerateItem(kind);
    return n->item.get();
}

void BreakerMadeSound(ITEM_TYPE made) {
    if (Item::IsBombBreaker(made) || Item::IsXBreaker(made))
        match::Sound([](AudioManager& a) { a.BombBreakerAudio(); });
    else if (Item::IsColumnBreaker(made) || Item::IsRowBreaker(made))
        match::Sound([](AudioManager& a) { a.ColRowBreakerAudio(); });
    else if (made == ITEM_TYPE::COOKIE_RAINBOW)
        match::Sound([](AudioManager& a) { a.RainbowAudio(); });
}

// A waffle one layer thinner (gone at the last), or the cage gone.
void ShowLayerHit(Board& board, const rules::Event& e) {
    Node* n = NodeAt(board, e.cell);
    if (!n) return;
    if (e.value == 1) {
        Waffle* w = n->waffle.get();
        if (!w) return;
        match::Sound([](AudioManager& a) { a.WaffleExplodeAudio(); });
        if (e.other <= 0) {
            GameObject::Destroy(&w->gameObject());
            n->waffle = nullptr;
            return;
        }
        w->type = static_cast<WAFFLE_TYPE>(e.other);
        const std::string image = match::TemplateSprite(Configure::WaffleTemplate(w->type));
        if (!image.empty())
            if (auto* r = w->gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sprite = image;
        return;
    }
    if (Cage* c = n->cage.get()) {
        if (Item* it = n->item.get())
            match::ShowEffect(Configure::CookieExplosion(CookieColor(it->type)), it->transform().position());
        match::Sound([](AudioManager& a) { a.CageExplodeAudio(); });
        GameObject::Destroy(&c->gameObject());
        n->cage = nullptr;
    }
}

}  // namespace

// ---- Destruction waves ----

bool InDestroyWave(const rules::Event& e) {
    switch (e.type) {
        case rules::EVENT::DESTROYED:
        case rules::EVENT::FIRED:
        case rules::EVENT::LAYER_DAMAGED:
        case rules::EVENT::TARGET:
        case rules::EVENT::SCORED:
        case rules::EVENT::MARKED:
        case rules::EVENT::COLLECTED:
            return true;
        case rules::EVENT::CREATED:
            return e.why == rules::WHY::MARK || e.why == rules::WHY::LAYER;
        default:
            return false;
    }
}

std::size_t DestroyWaveEnd(const EventList& events, std::size_t begin) {
    // A cell goes once in a wave; a second destruction of it (a new piece made there and hit
    // again) starts the next wave.
    std::vector<int> gone;
    bool completing = false;  // the wave's completions (scores, marks) have begun
    std::size_t k = begin;
    for (; k < events.size() && InDestroyWave(events[k]); ++k) {
        const rules::Event& e = events[k];
        if (e.type == rules::EVENT::DESTROYED) {
            if (completing || std::find(gone.begin(), gone.end(), e.cell) != gone.end()) break;
            gone.push_back(e.cell);
        }
        if (e.type == rules::EVENT::LAYER_DAMAGED && e.value == 2 && completing) break;
        if (e.type == rules::EVENT::SCORED || e.type == rules::EVENT::CREATED) completing = true;
    }
    return std::max(k, begin + 1);
}

double StartDestroyWave(Board& board, const EventList& events, std::size_t begin, std::size_t end, DestroyWave& wave) {
    bool anyGoing = false;
    for (std::size_t k = begin; k < end; ++k) {
        const rules::Event& e = events[k];
        switch (e.type) {
            case rules::EVENT::DESTROYED: {
                Node* n = NodeAt(board, e.cell);
                Item* it = n ? n->item.get() : nullptr;
                if (!it) break;
                it->destroying = true;
                n->item = nullptr;
                // A special shows its line or blast when it fires; anything else as it starts to go.
                if (!IsBreaker(it->type) && it->type != ITEM_TYPE::COOKIE_RAINBOW)
                    match::ShowGoing(it->type, it->effect, it->transform().position());
                Tween::Scale(&it->gameObject(), Vector3::zero(), DestroyTime()).SetEase(EASE::LINEAR);
                wave.going.emplace_back(it);
                anyGoing = true;
                break;
            }
            case rules::EVENT::FIRED:
                match::ShowGoing(e.kind, static_cast<BREAKER_EFFECT>(e.value), CellWorld(board, e.cell));
                break;
            case rules::EVENT::LAYER_DAMAGED:
                ShowLayerHit(board, e);
                break;
            case rules::EVENT::MARKED:
                if (Item* it = ItemAt(board, e.cell)) it->next = e.kind;
                break;
            case rules::EVENT::TARGET:
            case rules::EVENT::COLLECTED:
                // Counted as it starts to go: the copy flies from where it stood.
                board.StartCoroutine(PlayGoalEvent(board, e));
                break;
            default:
                break;  // completions: at the wave's end
        }
    }
    return anyGoing ? DestroyTime() : 0;
}

void FinishDestroyWave(Board& board, const EventList& events, std::size_t begin, std::size_t end, DestroyWave& wave) {
    for (std::size_t k = begin; k < end; ++k) {
        const rules::Event& e = events[k];
        if (e.type == rules::EVENT::SCORED) {
            board.StartCoroutine(PlayGoalEvent(board, e));
        } else if (e.type == rules::EVENT::CREATED) {
            if (e.why == rules::WHY::MARK && e.value != 0) BreakerMadeSound(e.kind);
            Make(board, e.cell, e.kind);
        }
    }
    for (const Ref<Item>& ref : wave.going)
        if (Item* it = ref.get()) GameObject::Destroy(&it->gameObject());
    wave.going.clear();
}

// ---- Drops ----

bool InDrop(const rules::Event& e) {
    return e.type == rules::EVENT::MOVED || (e.type == rules::EVENT::CREATED && e.why == rules::WHY::REFILL);
}

std::size_t DropEnd(const EventList& events, std::size_t begin) {
    std::size_t k = begin;
    while (k < events.size() && InDrop(events[k])) ++k;
    return k;
}

double StartDrop(Board& board, const EventList& events, std::size_t begin, std::size_t end) {
    const int columns = board.rulesState ? board.rulesState->level.columns : Board::LevelColumns();
    auto rowOf = [columns](int cell) { return columns > 0 ? cell / columns : 0; };
    auto colOf = [columns](int cell) { return columns > 0 ? cell % columns : 0; };
    struct Path {
        Ref<Item> item;
        std::vector<Vector3> points;
    };
    std::vector<Path> paths;
    auto pathOf = [&paths](Item* it) -> Path& {
        for (Path& p : paths)
            if (p.item == it) return p;
        paths.push_back({Ref<Item>(it), {}});
        return paths.back();
    };
    // Refills of one column come in stacked above it, the lowest first.
    std::vector<float> spawnTop(static_cast<std::size_t>(std::max(columns, 1)), 1e9f);
    for (std::size_t k = begin; k < end; ++k) {
        const rules::Event& e = events[k];
        if (e.type == rules::EVENT::CREATED) {
            Item* it = Make(board, e.cell, e.kind);
            if (!it) continue;
            const auto column = static_cast<std::size_t>(colOf(e.cell));
            const Vector3 home = CellLocal(board, e.cell);
            float y = home.y + kCell * static_cast<float>(rowOf(e.cell) + 1);
            if (spawnTop[column] < 1e8f) y = std::max(y, spawnTop[column] + kCell);
            spawnTop[column] = y;
            it->transform().localPosition = Vector3(home.x, y, home.z);
            pathOf(it).points.push_back(home);
            continue;
        }
        // MOVED: the piece on `cell` goes to `other`, sliding in from the column beside.
        Node* from = NodeAt(board, e.cell);
        Item* it = from ? from->item.get() : nullptr;
        if (!it) continue;
        from->item = nullptr;
        Link(it, NodeAt(board, e.other));
        Path& path = pathOf(it);
        const int r1 = rowOf(e.cell), c1 = colOf(e.cell), r2 = rowOf(e.other), c2 = colOf(e.other);
        if (c1 != c2 && r2 - 1 > r1) path.points.push_back(board.NodeLocalPosition(r2 - 1, c1));
        path.points.push_back(board.NodeLocalPosition(r2, c2));
    }
    double longest = 0;
    for (Path& p : paths) {
        Item* it = p.item.get();
        if (!it || p.points.empty()) continue;
        std::vector<Vector3> points{it->transform().localPosition};
        points.insert(points.end(), p.points.begin(), p.points.end());
        float length = 0;
        for (std::size_t k = 1; k < points.size(); ++k) length += (points[k] - points[k - 1]).Magnitude();
        const double seconds = length / kCell * DropTime();
        longest = std::max(longest, seconds);
        Tween::MovePathLocal(&it->gameObject(), points, seconds).SetEase(EASE::LINEAR).OnComplete([] {
            if (AudioManager* audio = AudioManager::instance.get()) audio->DropAudio();
        });
    }
    return longest;
}

// ---- Exchanges and changes in place ----

double PlayExchange(Board& board, const rules::Event& e) {
    Node* a = NodeAt(board, e.cell);
    Node* b = NodeAt(board, e.other);
    if (!a || !b) return 0;
    Item* first = a->item.get();
    Item* second = b->item.get();
    if (e.type == rules::EVENT::SWAPPED) {
        match::Sound([](AudioManager& s) { s.SwapAudio(); });
        board.HideHint();
        board.ClearSelection();
        HelpHooks::Hide();
    } else if (e.type == rules::EVENT::SWAPPED_BACK) {
        match::Sound([](AudioManager& s) { s.SwapBackAudio(); });
        HelpHooks::HideOnSwapBack();
    } else if (AudioManager* audio = AudioManager::instance.get()) {
        audio->gingerbread_movingAudio();
    }
    Link(first, b);
    Link(second, a);
    const double seconds = SwapTime();
    if (first) {
        SetOrder(*first, 1);
        Ref<Item> ref(first);
        Tween::MoveLocal(&first->gameObject(), CellLocal(board, e.other), seconds)
            .SetEase(EASE::LINEAR)
            .OnComplete([ref] {
                if (Item* it = ref.get()) SetOrder(*it, 0);
            });
    }
    if (second) Tween::MoveLocal(&second->gameObject(), CellLocal(board, e.cell), seconds).SetEase(EASE::LINEAR);
    return seconds;
}

void PlayChanged(Board& board, const rules::Event& e) {
    Item* it = ItemAt(board, e.cell);
    if (!it) {
        Make(board, e.cell, e.kind);
        return;
    }
    it->type = e.kind;
    it->color = KindOf(e.kind).color;
    match::RefreshPicture(*it);
}

int MatchCoreBoard(Board& board) {
    if (!board.rulesState) return 0;
    const rules::State& s = *board.rulesState;
    int rebuilt = 0;
    for (int k = 0; k < s.Cells(); ++k) {
        Node* n = NodeAt(board, k);
        if (!n) continue;
        const ITEM_TYPE want = s.at(k).type;
        Item* it = n->item.get();
        if ((it ? it->type : ITEM_TYPE::NONE) == want) continue;
        rebuilt += 1;
        if (it) GameObject::Destroy(&it->gameObject());
        Make(board, k, want);
    }
    return rebuilt;
}

}  // namespace crumble::play
