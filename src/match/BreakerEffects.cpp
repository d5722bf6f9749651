// What each kind does when its destruction starts: sounds, visuals and the areas breakers clear.
#include <initializer_list>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "level/LevelLoader.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"

namespace crumble {

namespace {
// Carries out what happens when a piece starts to go: a sound, a visual and, for breakers, the
// clearing of an area. Board's area methods collect items into a list, DestroyArea destroys them
// one by one, and Item's explosion methods join sound and visual to that clearing. ShowGoing, at
// the end, plays and shows the same sort of thing from a kind and a place alone and destroys
// nothing. Board sizes are read from the LevelLoader instance whenever an area is built.
int Rows() {
    LevelLoader* l = LevelLoader::instance.get();
    // Without a loader the size is 0, so the loops over rows simply do not run.
    return l ? l->row : 0;
}
int Columns() {
    LevelLoader* l = LevelLoader::instance.get();
    return l ? l->column : 0;
}
void Add(ItemList& list, Node* n) {
    // A null node is dropped, but a node without an item still adds a null entry, which
    // DestroyArea skips.
    if (n) list.push_back(n->item.get());
}
// The n-th accessor of a family of six, by cookie colour; empty for other colours.
template <class... F>
std::string ByColor(int color, F... family) {
    // The arguments must be given in colour order, as position decides: colour 3 takes paths[2].
    // All six accessors run on each call.
    std::string paths[] = {family()...};
    return color >= 1 && color <= 6 ? paths[color - 1] : std::string();
}
std::string LineEffect(int c) {
    return ByColor(c, Configure::ColRowBreaker1, Configure::ColRowBreaker2, Configure::ColRowBreaker3,
                   Configure::ColRowBreaker4, Configure::ColRowBreaker5, Configure::ColRowBreaker6);
}
std::string Beam(int c) {
    return ByColor(c, Configure::ColumnBreakerAnimation1, Configure::ColumnBreakerAnimation2,
                   Configure::ColumnBreakerAnimation3, Configure::ColumnBreakerAnimation4,
                   Configure::ColumnBreakerAnimation5, Configure::ColumnBreakerAnimation6);
}
std::string WideBeam(int c) {
    return ByColor(c, Configure::BigColumnBreakerAnimation1, Configure::BigColumnBreakerAnimation2,
                   Configure::BigColumnBreakerAnimation3, Configure::BigColumnBreakerAnimation4,
                   Configure::BigColumnBreakerAnimation5, Configure::BigColumnBreakerAnimation6);
}
std::string BombEffect(int c) {
    return ByColor(c, Configure::BreakerExplosion1, Configure::BreakerExplosion2, Configure::BreakerExplosion3,
                   Configure::BreakerExplosion4, Configure::BreakerExplosion5, Configure::BreakerExplosion6);
}
int CookieColorOf(const Item& it) { return CookieColor(it.type); }

// Destroys every item of an area in list order; a rainbow caught in it first clears a colour.
void DestroyArea(const ItemList& area) {
    // The list was filled before the first Destroy, so items are taken from the area as it stood
    // then.
    for (Item* it : area) {
        if (!it) continue;
        if (it->type == ITEM_TYPE::COOKIE_RAINBOW) {
            // A level without cookie weights draws no colour (0); clearing "colour 0" would take
            // every rainbow, marshmallow and chocolate, so that step is skipped.
            LevelLoader* l = LevelLoader::instance.get();
            if (const int c = l ? l->RandomColor() : 0; c != 0) it->DestroyItemsSameColor(c);
        }
        // A rainbow goes too, after the colour it cleared.
        it->Destroy(false);
    }
}
}  // namespace

// --- Areas ---

ItemList Board::ItemAround(Node* n) const {
    ItemList list;
    if (!n) return list;
    // The 3 x 3 block includes the node itself. For a node at 0, 0 the loops ask for row and
    // column -1 as well, and Add drops those when GetNode gives null.
    for (int r = n->i - 1; r <= n->i + 1; ++r)
        for (int c = n->j - 1; c <= n->j + 1; ++c) Add(list, GetNode(r, c));
    return list;
}

ItemList Board::XCrossItems(Node* n) const {
    ItemList list;
    if (!n) return list;
    for (int r = 0; r < Rows(); ++r) {
        // On the node's own row the distance is 0, and both diagonal lookups would give the same
        // node twice.
        if (r == n->i) {
            Add(list, n);
            continue;
        }
        // Distance in rows equals distance in columns on a diagonal. For a node at row 4, column
        // 2, row 2 gives columns 0 and 4, while row 1 gives columns -1 and 5.
        const int d = r < n->i ? n->i - r : r - n->i;
        Add(list, GetNode(r, n->j - d));
        Add(list, GetNode(r, n->j + d));
    }
    return list;
}

// The column is taken literally here: -1 is a line off the board, not the item's own column as in
// ColumnDestroy.
ItemList Board::ColumnItems(int column) const {
    ItemList list;
    for (int r = 0; r < Rows(); ++r) Add(list, GetNode(r, column));
    return list;
}

ItemList Board::RowItems(int row) const {
    ItemList list;
    for (int c = 0; c < Columns(); ++c) Add(list, GetNode(row, c));
    return list;
}

// --- Area destruction ---

void Item::BombBreakerDestroy() {
    // Only the board needs a check, since ItemAround returns an empty list for a null node.
    if (Board* b = board.get()) DestroyArea(b->ItemAround(node.get()));
}

void Item::XBreakerDestroy() {
    if (Board* b = board.get()) DestroyArea(b->XCrossItems(node.get()));
}

void Item::ColumnDestroy(int col) {
    Board* b = board.get();
    Node* n = node.get();
    // -1 stands for the item's own column, so only then is a node required; a given column works
    // without one.
    if (!b || (col == -1 && !n)) return;
    DestroyArea(b->ColumnItems(col == -1 ? n->j : col));
}

void Item::RowDestroy(int row) {
    Board* b = board.get();
    Node* n = node.get();
    // The same rule for rows: -1 needs the item's node, a given row does not.
    if (!b || (row == -1 && !n)) return;
    DestroyArea(b->RowItems(row == -1 ? n->i : row));
}

// --- Effects by kind ---

void Item::CookieExplosion() {
    match::Sound([](AudioManager& a) { a.CookieCrushAudio(); });
    match::ShowEffect(Configure::CookieExplosion(color), transform().position());
}

void Item::GingerbreadExplosion() {
    match::Sound([](AudioManager& a) { a.GingerbreadExplodeAudio(); });
    // Gingerbread shares the cookie's visual for its colour and differs in sound.
    match::ShowEffect(Configure::CookieExplosion(color), transform().position());
}

void Item::MarshmallowExplosion() {
    match::Sound([](AudioManager& a) { a.MarshmallowExplodeAudio(); });
    match::ShowEffect(Configure::MarshmallowExplosion(), transform().position());
}

void Item::ChocolateExplosion() {
    match::Sound([](AudioManager& a) { a.ChocolateExplodeAudio(); });
    match::ShowEffect(Configure::ChocolateExplosion(), transform().position());
}

void Item::RockCandyExplosion() {
    match::Sound([](AudioManager& a) { a.RockCandyExplodeAudio(); });
    match::ShowEffect(Configure::CookieExplosion(color), transform().position());
}

// Sound only: no visual is shown here and nothing else is cleared.
void Item::CollectibleExplosion() {
    match::Sound([](AudioManager& a) { a.CollectibleExplodeAudio(); });
}

// Clears nothing itself; a rainbow caught in an area has its colour cleared by DestroyArea.
void Item::RainbowExplosion() {
    match::Sound([](AudioManager& a) { a.RainbowExplodeAudio(); });
    match::ShowEffect(Configure::RainbowExplosion(), transform().position());
}

void Item::BombBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.BombExplodeAudio(); });
    // The kind decides only the visual. The area below is cleared for other kinds too, which
    // matters when BombXBreakerExplosion runs this on a piece that is not a bomb.
    if (IsBombBreaker(type))
        if (GameObject* fx = match::ShowEffect(BombEffect(CookieColorOf(*this)), transform().position())) {
            Vector3 p = fx->transform().position();
            // Keeps x and y and sets only the depth.
            fx->transform().SetPosition({p.x, p.y, -12});
        }
    BombBreakerDestroy();
}

void Item::XBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
    // Tests for a colour, not for an X breaker, so other coloured pieces running a combined
    // explosion also get the two diagonal beams.
    if (const int c = CookieColorOf(*this); c != 0) {
        match::ShowEffect(LineEffect(c), transform().position());
        match::ShowBeam(Beam(c), transform().position(), 45);
        match::ShowBeam(Beam(c), transform().position(), -45);
    }
    XBreakerDestroy();
}

void Item::ColumnBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
    if (IsColumnBreaker(type)) {
        match::ShowEffect(LineEffect(CookieColorOf(*this)), transform().position());
        match::ShowBeam(Beam(CookieColorOf(*this)), transform().position(), 0);
    }
    // -1 clears the column this item stands in, whatever its kind.
    ColumnDestroy(-1);
}

void Item::RowBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
    if (IsRowBreaker(type)) {
        match::ShowEffect(LineEffect(CookieColorOf(*this)), transform().position());
        match::ShowBeam(Beam(CookieColorOf(*this)), transform().position(), 90);
    }
    RowDestroy(-1);
}

void Item::BigColumnBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
    if (IsColumnBreaker(type)) {
        match::ShowEffect(LineEffect(CookieColorOf(*this)), transform().position());
        match::ShowBeam(WideBeam(CookieColorOf(*this)), transform().position(), 0);
    }
    // Lines beyond the board's edge are empty (not "own line", as −1 would mean to ColumnDestroy).
    Board* b = board.get();
    // Each column's list is built when its turn comes, so it holds the items left by the column
    // before. For a piece in column 0 the loop runs over -1, 0 and 1, and -1 clears nothing.
    if (Node* n = node.get(); b && n)
        for (int c = n->j - 1; c <= n->j + 1; ++c) DestroyArea(b->ColumnItems(c));
}

void Item::BigRowBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
    if (IsRowBreaker(type)) {
        match::ShowEffect(LineEffect(CookieColorOf(*this)), transform().position());
        match::ShowBeam(WideBeam(CookieColorOf(*this)), transform().position(), 90);
    }
    Board* b = board.get();
    // Rows work the same way: a piece in row 0 clears rows 0 and 1, and row -1 yields an empty
    // list.
    if (Node* n = node.get(); b && n)
        for (int r = n->i - 1; r <= n->i + 1; ++r) DestroyArea(b->RowItems(r));
}

void Item::CrossBreakerExplosion() {
    match::Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
    if (const int c = CookieColorOf(*this); c != 0) {
        match::ShowEffect(LineEffect(c), transform().position());
        match::ShowBeam(Beam(c), transform().position(), 0);
        match::ShowBeam(Beam(c), transform().position(), 90);
    }
    // The item's own cell lies on both lines. The row is collected only after the column has been
    // destroyed, so it sees the board as that left it.
    ColumnDestroy(-1);
    RowDestroy(-1);
}

void Item::CrossXBreakerExplosion() {
    // Column and row go first, then the diagonals. The second call reads the item's node again and
    // would clear nothing if the node were gone by then.
    CrossBreakerExplosion();
    XBreakerExplosion();
}

void Item::BombXBreakerExplosion() {
    // The 3 x 3 block goes first, then the diagonals, whose nearest four cells lie in both areas.
    BombBreakerExplosion();
    XBreakerExplosion();
}

namespace match {

void ShowGoing(ITEM_TYPE type, BREAKER_EFFECT effect, Vector3 at) {
    const int c = CookieColor(type);
    // Shared by the line effects: the sound plays even for a kind without a colour, but the
    // visuals need one to choose their paths.
    auto lines = [&](std::initializer_list<float> turns, bool wide) {
        Sound([](AudioManager& a) { a.ColRowBreakerExplodeAudio(); });
        if (c == 0) return;
        ShowEffect(LineEffect(c), at);
        for (float turn : turns) ShowBeam(wide ? WideBeam(c) : Beam(c), at, turn);
    };
    auto bomb = [&] {
        Sound([](AudioManager& a) { a.BombExplodeAudio(); });
        if (c != 0)
            if (GameObject* fx = ShowEffect(BombEffect(c), at)) fx->transform().SetPosition({at.x, at.y, -12});
    };
    // Combined effects are settled here and return, using the kind only for its colour. NONE stays
    // silent, and NORMAL alone goes on to the tests by kind.
    switch (effect) {
        case BREAKER_EFFECT::BIG_ROW_BREAKER:
            lines({90}, true);
            return;
        case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
            lines({0}, true);
            return;
        case BREAKER_EFFECT::CROSS:
            lines({0, 90}, false);
            return;
        case BREAKER_EFFECT::CROSS_X_BREAKER:
            // Two calls, so the sound and the line effect are requested twice, just as
            // CrossXBreakerExplosion does through its two halves.
            lines({0, 90}, false);
            lines({45, -45}, false);
            return;
        case BREAKER_EFFECT::BOMB_X_BREAKER:
            bomb();
            lines({45, -45}, false);
            return;
        case BREAKER_EFFECT::NONE:
            return;
        case BREAKER_EFFECT::NORMAL:
            break;
    }
    // The first matching test wins, and a kind that matches none shows and plays nothing.
    if (IsCookie(type)) {
        Sound([](AudioManager& a) { a.CookieCrushAudio(); });
        ShowEffect(Configure::CookieExplosion(c), at);
    } else if (IsGingerbread(type)) {
        Sound([](AudioManager& a) { a.GingerbreadExplodeAudio(); });
        // The colour comes from KindOf here, not from c, which holds the cookie colour; rock candy
        // below does the same.
        ShowEffect(Configure::CookieExplosion(KindOf(type).color), at);
    } else if (type == ITEM_TYPE::MARSHMALLOW) {
        Sound([](AudioManager& a) { a.MarshmallowExplodeAudio(); });
        ShowEffect(Configure::MarshmallowExplosion(), at);
    } else if (KindOf(type).family == ITEM_FAMILY::CHOCOLATE) {
        Sound([](AudioManager& a) { a.ChocolateExplodeAudio(); });
        ShowEffect(Configure::ChocolateExplosion(), at);
    } else if (KindOf(type).family == ITEM_FAMILY::ROCK_CANDY) {
        Sound([](AudioManager& a) { a.RockCandyExplodeAudio(); });
        ShowEffect(Configure::CookieExplosion(KindOf(type).color), at);
    } else if (IsCollectible(type)) {
        Sound([](AudioManager& a) { a.CollectibleExplodeAudio(); });
    } else if (Item::IsBombBreaker(type)) {
        bomb();
    } else if (Item::IsXBreaker(type)) {
        lines({45, -45}, false);
    } else if (type == ITEM_TYPE::COOKIE_RAINBOW) {
        Sound([](AudioManager& a) { a.RainbowExplodeAudio(); });
        ShowEffect(Configure::RainbowExplosion(), at);
    } else if (Item::IsColumnBreaker(type)) {
        lines({0}, false);
    } else if (Item::IsRowBreaker(type)) {
        lines({90}, false);
    }
}

}  // namespace match
}  // namespace crumble
