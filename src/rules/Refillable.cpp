// The refill question of Refillable.h, answered by running the core's Drop on test boards.
#include "rules/Refillable.h"

#include "rules/Play.h"

namespace crumble::rules {

namespace {

// Drops until a drop changes nothing (at most once per cell: each useful drop fills one at least).
void DropToRest(State& s) {
    Events events;
    detail::Play play(s, events);
    for (int pass = 0; pass <= s.Cells(); ++pass) {
        int emptyBefore = 0;
        for (int k = 0; k < s.Cells(); ++k) emptyBefore += s.at(k).Stores() && s.at(k).Empty();
        if (emptyBefore == 0) return;
        events.Clear();
        play.Drop();
        int emptyAfter = 0;
        for (int k = 0; k < s.Cells(); ++k) emptyAfter += s.at(k).Stores() && s.at(k).Empty();
        if (emptyAfter == emptyBefore) return;
    }
}

void Empty(Cell& c) {
    c.type = ITEM_TYPE::NONE;
    c.color = 0;
    c.next = ITEM_TYPE::NONE;
    c.id = 0;
}

}  // namespace

std::vector<int> CellsNeverRefilled(const State& level) {
    State full = level;
    const ITEM_TYPE cookie = CookieOfColor(1);
    for (int k = 0; k < full.Cells(); ++k) {
        Cell& c = full.at(k);
        c.cage = false;
        c.exit = false;
        Empty(c);
        if (c.Stores()) {
            c.type = cookie;
            c.color = static_cast<std::int8_t>(KindOf(cookie).color);
        }
    }
    // New pieces are drawn from the level's cookies; a level without any still gets plain ones.
    if (full.level.cookies.empty()) {
        full.level.cookies.Add(cookie);
        full.level.cookieWeights.Add(1);
    }
    std::vector<bool> never(static_cast<std::size_t>(full.Cells()), false);
    State all = full;
    for (int k = 0; k < full.Cells(); ++k) {
        if (!full.at(k).Stores()) continue;
        Empty(all.at(k));
        State alone = full;
        Empty(alone.at(k));
        DropToRest(alone);
        if (alone.at(k).Empty()) never[static_cast<std::size_t>(k)] = true;
    }
    DropToRest(all);
    std::vector<int> cells;
    for (int k = 0; k < full.Cells(); ++k)
        if (never[static_cast<std::size_t>(k)] || (all.at(k).Stores() && all.at(k).Empty())) cells.push_back(k);
    return cells;
}

}  // namespace crumble::rules
