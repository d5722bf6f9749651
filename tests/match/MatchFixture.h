// Boards for match-engine tests written as short tokens, plus helpers to swap and to watch items.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "core/Cage.h"
#include "core/Waffle.h"

namespace crumble::testing {

class MatchTest : public BoardTest {
protected:
    MatchTest() {
        // Swaps that make nothing go back, as the game ships.
        config->checkSwap = true;
    }

    // rows: one text per board row, whitespace-separated tokens:
    //   b g o p r y   plain cookie of that colour; add | - * x for column, row, bomb, X breaker
    //   R rainbow, M marshmallow, C1..C6 chocolate, Kb rock candy, Gg gingerbread, T3 collectible
    //   . no item
    Board* Make(const std::vector<std::string>& rows) {
        std::vector<std::string> tiles;
        std::string items;
        for (const std::string& row : rows) {
            std::istringstream in(row);
            std::string token, tileRow;
            while (in >> token) {
                items += Name(token) + " ";
                tileRow += 'L';
            }
            tiles.push_back(tileRow);
        }
        Level(tiles, items);
        for (auto [i, j] : cages) SetLayer(loader->cageLayerData, i, j, CAGE_TYPE::CAGE_1, CAGE_TYPE::NONE);
        for (auto [pos, w] : waffles) SetLayer(loader->waffleLayerData, pos.first, pos.second, w, WAFFLE_TYPE::NONE);
        Build();
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->moveLeft = 20;
        board->target1Left = 99;  // an open target, so a move never ends the level here
        board->dropTime = 1;
        return board;
    }

    // A board of `rows` × `columns` on which no run of three forms: colour(i, j) =
    // colours[(2i + j) mod n] (with six colours also after a line or column has dropped), or a
    // checkerboard for two colours.
    static std::vector<std::string> Filler(int rows, int columns, const std::string& colours = "bgopry") {
        std::vector<std::string> out;
        const int n = static_cast<int>(colours.size());
        const int step = n == 2 ? 1 : 2;
        for (int i = 0; i < rows; ++i) {
            std::string row;
            for (int j = 0; j < columns; ++j)
                row += std::string(1, colours[static_cast<std::size_t>((step * i + j) % n)]) + " ";
            out.push_back(row);
        }
        return out;
    }
    static void Put(std::vector<std::string>& rows, int i, int j, const std::string& token) {
        std::istringstream in(rows[static_cast<std::size_t>(i)]);
        std::vector<std::string> tokens;
        std::string t;
        while (in >> t) tokens.push_back(t);
        tokens[static_cast<std::size_t>(j)] = token;
        std::string row;
        for (auto& x : tokens) row += x + " ";
        rows[static_cast<std::size_t>(i)] = row;
    }

    static std::string Name(const std::string& t) {
        static const std::map<char, std::string> colours = {{'b', "blue"},   {'g', "green"}, {'o', "orange"},
                                                            {'p', "purple"}, {'r', "red"},   {'y', "yellow"}};
        if (t == ".") return "-";
        if (t == "R") return "rainbow";
        if (t == "M") return "marshmallow";
        if (t.size() == 2 && t[0] == 'C') return "chocolate_" + t.substr(1);
        if (t[0] == 'T') return "collectible_" + t.substr(1);
        if (t.size() == 2 && t[0] == 'K') return colours.at(t[1]) + "_rock_candy";
        if (t.size() == 2 && t[0] == 'G') return colours.at(t[1]) + "_gingerbread";
        const std::string colour = colours.at(t[0]);
        if (t.size() == 1) return colour;
        switch (t[1]) {
            case '|':
                return colour + "_column_breaker";
            case '-':
                return colour + "_row_breaker";
            case '*':
                return colour + "_bomb_breaker";
            case 'x':
                return colour + "_x_breaker";
        }
        return t;
    }

    ITEM_TYPE Kind(const std::string& token) const { return ItemTypeFromName(Name(token)); }
    ITEM_TYPE KindAt(int i, int j) const {
        Item* it = ItemAt(i, j);
        return it ? it->type : ITEM_TYPE::NONE;
    }

    // Every item on the board now, by position, to tell later which of them were hit.
    std::map<std::pair<int, int>, Ref<Item>> Snapshot() const {
        std::map<std::pair<int, int>, Ref<Item>> out;
        for (int i = 0; i < loader->row; ++i)
            for (int j = 0; j < loader->column; ++j)
                if (Item* it = ItemAt(i, j)) out[{i, j}] = it;
        return out;
    }
    // Positions (from a snapshot) whose item is gone or being destroyed, as a text mask: X hit, . not.
    std::string HitMask(const std::map<std::pair<int, int>, Ref<Item>>& snap) const {
        std::string mask;
        for (int i = 0; i < loader->row; ++i) {
            for (int j = 0; j < loader->column; ++j) {
                auto found = snap.find({i, j});
                if (found == snap.end())
                    mask += ' ';
                else
                    mask += (!found->second || found->second->destroying) ? 'X' : '.';
            }
            mask += '\n';
        }
        return mask;
    }
    std::string MaskOf(const std::function<bool(int, int)>& hit) const {
        std::string mask;
        for (int i = 0; i < loader->row; ++i) {
            for (int j = 0; j < loader->column; ++j) mask += hit(i, j) ? 'X' : '.';
            mask += '\n';
        }
        return mask;
    }

    // Drags the item at (i, j) one cell towards dx, dy (board directions: +x right, +y down), as
    // the pointer would: the drag delta is start minus now.
    void Drag(int i, int j, int dx, int dy) {
        Item* it = ItemAt(i, j);
        ASSERT_NE(it, nullptr);
        it->drag = true;
        it->SwapDirection(Vector3(-0.5f * static_cast<float>(dx), 0.5f * static_cast<float>(dy), 0));
    }
    // Runs until the swap tween has completed (its completion resets the moved item's drag).
    void FinishSwap() { Run(config->swapTime + 0.02); }

    // Runs until nothing is resolving: counters at 0, no colour routine, swaps unlocked.
    bool RunToRest(double limit = 30) {
        return engine->RunUntil([&] { return board->IsIdle(); }, limit);
    }

    std::vector<std::pair<int, int>> cages;
    std::vector<std::pair<std::pair<int, int>, WAFFLE_TYPE>> waffles;

private:
    template <class T>
    void SetLayer(std::vector<T>& layer, int i, int j, T value, T fill) {
        layer.resize(static_cast<std::size_t>(loader->row * loader->column), fill);
        layer[static_cast<std::size_t>(i * loader->column + j)] = value;
    }
};

}  // namespace crumble::testing
