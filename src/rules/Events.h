// What the rules report an input did, in the order it happened: the screen animates these,
// replays check them, players and tools read them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Vocabulary.h"

namespace crumble::rules {

enum class EVENT : std::uint8_t {
    SWAPPED,              // cell and other exchanged their pieces (the player's swap, the oven)
    SWAPPED_BACK,         // the swap made nothing and went back; no move spent
    REFUSED,              // the input cannot be played now (value: the reason, REFUSAL)
    MOVE_SPENT,           // value: moves left
    COMBINED,             // two specials swapped together: kind = the moved one, other = its partner's cell
    MARKED,               // cell will leave `kind` when it goes (a breaker made by a run)
    FIRED,                // a special went off: kind, cell, value = the BREAKER_EFFECT
    DESTROYED,            // the piece `kind` left cell (why)
    CREATED,              // `kind` appeared in cell (why: MARK, REFILL, CHOCOLATE_LAYER, ...)
    CHANGED,              // the piece in cell became `kind` where it stands (why)
    LAYER_DAMAGED,        // a layer of cell was hit: kind NONE; value = 1 waffle, 2 cage; other = layers left
    MOVED,                // a piece fell or slid from cell to other (refills come from cell -1 - column)
    TARGET,               // slot `value` (1..4) counted one; other = what it still wants
    SCORED,               // value added to the score
    CASCADE,              // a further pass of the same move began: value = the multiplier
    HINT,                 // a possible move: cell (and other) as the screen shakes them
    NO_MOVES,             // no move is possible: the board is recoloured (RESHUFFLED follows)
    RESHUFFLED,           // the recolouring is done
    GINGERBREAD_MOVED,    // a gingerbread man climbed from cell to other
    GINGERBREAD_ESCAPED,  // the man at cell reached the top and became kind
    GINGERBREAD_MADE,     // the piece at cell became the gingerbread man kind
    COLLECTED,            // the collectible kind left through its exit at cell
    ENCOURAGED,           // a long cascade earned an encouraging popup (value 0..2: which)
    BONUS_BEGAN,          // targets done with moves left: the bonus play starts
    BONUS_MOVE,           // a move left turned the cookie at cell into kind's breaker
    WON,                  // value: stars
    LOST,                 // value: 0 out of moves, 1 no move left
    MOVES_ADDED,          // value: moves added (begin booster, keep playing)
    BOOSTER_USED,         // kind NONE; value = the BOOSTER_TYPE; cell (other for the oven)
    LEFT_LEVEL,           // the lost level was skipped; value: stars recorded
};

// Why a piece went, came or changed.
enum class WHY : std::uint8_t {
    NONE,
    MATCH,        // in a run of three or more
    AREA,         // in a breaker's area
    BESIDE,       // a piece beside it went
    COMBINATION,  // one of two specials swapped together
    SAME_COLOR,   // a rainbow's colour clearing
    WHOLE_BOARD,  // two rainbows swapped together
    BOOSTER,      // an in-play booster
    EXIT,         // a collectible reached its exit
    BONUS,        // the bonus play
    MARK,         // a run's breaker, left where the marked piece went
    REFILL,       // a new piece from the top of its column
    LAYER,        // a chocolate one layer thinner
    RECOLOR,      // the start's or a reshuffle's recolouring
    BEGIN,        // a begin booster
    RAINBOW,      // a rainbow turned the cookie into a breaker
    DEFUSED,      // a combination's partner went as a plain cookie
    GINGERBREAD,  // the gingerbread men
};

enum class REFUSAL : std::uint8_t {
    NONE,
    ENDED,        // the level is over
    NOT_MOVABLE,  // a piece that cannot move, an empty cell or a cell off the board
    NOT_NEIGHBOURS,
    NO_STOCK_NEEDED,  // (reserved)
    NOT_A_TARGET,     // the booster cannot act on that piece
    NO_MOVES_LEFT,
};

struct Event {
    EVENT type = EVENT::DESTROYED;
    WHY why = WHY::NONE;
    ITEM_TYPE kind = ITEM_TYPE::NONE;
    std::int16_t cell = -1;
    std::int16_t other = -1;
    std::int32_t value = 0;
    float time = 0;  // seconds since the input, on the screen's clock
};

// The events of one input. Clear() keeps the storage, so a buffer used again allocates nothing
// once it has grown to a move's size.
class Events {
public:
    void Clear() { list_.clear(); }
    void Add(const Event& e) { list_.push_back(e); }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    const Event& operator[](std::size_t k) const { return list_[k]; }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    // How many events of one type.
    int Count(EVENT type) const {
        int n = 0;
        for (const Event& e : list_) n += e.type == type;
        return n;
    }

private:
    std::vector<Event> list_;
};

}  // namespace crumble::rules
