// The rules' State from a loaded level: layers, exits, targets and the level's draws and markers.
#include "level/RulesLevel.h"

#include <algorithm>

namespace crumble {

namespace {
// Turns a loaded level into the State the rules start from. RulesStateFor fills sizes, numbers and
// lists first, then the targets, then the cells, because the cell loop runs over the clamped sizes
// and must know whether a target is a collectible. Copy carries the loader's vectors into the
// State's own lists, and LayerAt reads the layers.
template <class T>
T LayerAt(const std::vector<T>& layer, int k) {
    // The sign is tested before the cast, so a negative k gives T{} instead of wrapping to a huge
    // index. A layer shorter than the board also reads as T{}.
    return k >= 0 && k < static_cast<int>(layer.size()) ? layer[static_cast<std::size_t>(k)] : T{};
}
template <class T, int N, class U>
void Copy(rules::Listed<T, N>& to, const std::vector<U>& from) {
    // Ends at the first refused Add, so what is kept is the front of the list in its old order.
    for (const U& v : from)
        if (!to.Add(static_cast<T>(v))) break;
}
}  // namespace

rules::State RulesStateFor(const LevelData& d, int levelNumber, const rules::Config& config) {
    rules::State s;
    s.config = config;
    rules::Level& l = s.level;
    l.number = levelNumber;
    l.rows = std::clamp(d.row, 0, rules::kMaxRows);
    l.columns = std::clamp(d.column, 0, rules::kMaxColumns);
    l.moves = d.moves;
    l.score1Star = d.score1Star;
    l.score2Star = d.score2Star;
    l.score3Star = d.score3Star;
    Copy(l.cookies, d.usingCookies);
    Copy(l.cookieWeights, d.cookieWeight);
    Copy(l.gingerbreads, d.usingGingerbreads);
    Copy(l.gingerbreadWeights, d.gingerbreadWeight);
    Copy(l.usingColors, d.usingColors);
    Copy(l.gingerbreadMarkers, d.gingerbreadMarkers);
    l.maxGingerbread = d.maxGingerbread;
    Copy(l.collectibleGenerateMarkers, d.collectibleGenerateMarkers);
    l.collectibleMaxOnBoard = d.collectibleMaxOnBoard;
    l.marshmallowMoreThanTarget = d.marshmallowMoreThanTarget;
    for (std::size_t c = 0; c < d.tutorialRefill.size() && c < l.tutorialRefill.size(); ++c)
        Copy(l.tutorialRefill[c], d.tutorialRefill[c]);

    const TARGET_TYPE types[] = {d.target1Type, d.target2Type, d.target3Type, d.target4Type};
    const int amounts[] = {d.target1Amount, d.target2Amount, d.target3Amount, d.target4Amount};
    const int colors[] = {d.target1Color, d.target2Color, d.target3Color, d.target4Color};
    bool collectibleTarget = false;
    for (std::size_t k = 0; k < 4; ++k) {
        // The amount goes in twice, so both numbers of a target start out equal.
        s.targets[k] = {types[k], colors[k], amounts[k], amounts[k]};
        collectibleTarget = collectibleTarget || types[k] == TARGET_TYPE::COLLECTIBLE;
    }

    for (int i = 0; i < l.rows; ++i)
        for (int j = 0; j < l.columns; ++j) {
            // The stride is the level's own width, not the clamped l.columns, which would shift
            // each row after the first if the clamp had cut it.
            const int order = d.column * i + j;  // the level file's own order
            rules::Cell& c = s.at(s.Index(i, j));
            c.tile = LayerAt(d.tileLayerData, order);
            const WAFFLE_TYPE w = LayerAt(d.waffleLayerData, order);
            // Waffle values outside 1 to 3 become NONE.
            c.waffle = ToInt(w) >= 1 && ToInt(w) <= 3 ? w : WAFFLE_TYPE::NONE;
            c.cage = LayerAt(d.cageLayerData, order) == CAGE_TYPE::CAGE_1;
            // Asked after the cell's tile, waffle and cage are set; a cell that stores nothing
            // ignores the item layer.
            c.origin = c.Stores() ? LayerAt(d.itemLayerData, order) : ITEM_TYPE::NONE;
            // Column markers count only in the last row, node markers anywhere. On a 9 x 9 board
            // column marker 4 opens row 8, column 4, and node marker 21 opens row 2, column 3.
            if (collectibleTarget)
                c.exit = (i == l.rows - 1 &&
                          std::find(d.collectibleCollectColumnMarkers.begin(), d.collectibleCollectColumnMarkers.end(),
                                    j) != d.collectibleCollectColumnMarkers.end()) ||
                         std::find(d.collectibleCollectNodeMarkers.begin(), d.collectibleCollectNodeMarkers.end(),
                                   order) != d.collectibleCollectNodeMarkers.end();
        }
    s.moveLeft = d.moves;
    return s;
}

}  // namespace crumble
