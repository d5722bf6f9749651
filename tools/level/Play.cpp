// `crumble-level play`: plays a level headless, swap by swap, printing the board after each move
// and checking that the board is consistent once it is at rest.
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "PlayDriver.h"
#include "core/BoardCheck.h"
#include "platform/Log.h"

namespace crumble::leveltool {
namespace {

struct SwapArg {
    int row, col, di, dj;
};

std::optional<SwapArg> ParseSwap(const std::string& text) {
    std::istringstream in(text);
    std::string r, c, dir;
    if (!std::getline(in, r, ',') || !std::getline(in, c, ',') || !std::getline(in, dir) || r.empty() || c.empty())
        return std::nullopt;
    SwapArg s{};
    try {
        std::size_t used = 0;
        s.row = std::stoi(r, &used);
        if (used != r.size()) return std::nullopt;
        s.col = std::stoi(c, &used);
        if (used != c.size()) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    if (dir == "up") s.di = -1;
    else if (dir == "down") s.di = 1;
    else if (dir == "left") s.dj = -1;
    else if (dir == "right") s.dj = 1;
    else return std::nullopt;
    return s;
}

nlohmann::ordered_json MoveJson(int k, const play::MoveResult& move, const Board& board, const LevelLoader& loader) {
    nlohmann::ordered_json line;
    line["swap"] = k;
    line["accepted"] = move.accepted;
    line["moveLeft"] = board.moveLeft;
    line["score"] = board.score;
    line["state"] = play::GameStateName(board.state);
    auto grid = [&](auto cell) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int i = 0; i < loader.row; ++i) {
            nlohmann::ordered_json row = nlohmann::ordered_json::array();
            for (int j = 0; j < loader.column; ++j) row.push_back(cell(board.GetNode(i, j)));
            rows.push_back(row);
        }
        return rows;
    };
    line["board"] = grid([](Node* n) { return n && n->item ? std::string(ItemName(n->item->type)) : std::string(); });
    line["waffle"] = grid([](Node* n) { return n && n->waffle ? ToInt(n->waffle->type) : 0; });
    line["cage"] = grid([](Node* n) { return n && n->cage ? ToInt(n->cage->type) : 0; });
    nlohmann::ordered_json created = nlohmann::ordered_json::array();
    for (const play::Created& c : move.created)
        created.push_back({{"kind", std::string(ItemName(c.kind))}, {"row", c.row}, {"col", c.col}});
    line["created"] = created;
    nlohmann::ordered_json destroyed = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : move.destroyed) destroyed[kind] = count;
    line["destroyed"] = destroyed;
    if (move.timedOut) line["timedOut"] = true;
    return line;
}

void PrintReadable(int k, const play::MoveResult& move, const Board& board, const LevelLoader& loader) {
    std::cout << "swap " << k << ": " << (move.accepted ? "accepted" : "not accepted") << ", moves left "
              << board.moveLeft << ", score " << board.score << ", " << play::GameStateName(board.state)
              << (move.timedOut ? ", TIMED OUT" : "") << "\n";
    for (int i = 0; i < loader.row; ++i) {
        for (int j = 0; j < loader.column; ++j) {
            Node* n = board.GetNode(i, j);
            std::string cell = n && n->item ? std::string(ItemName(n->item->type)) : ".";
            if (n && n->cage) cell = "[" + cell + "]";
            if (n && n->waffle) cell += "~" + std::to_string(ToInt(n->waffle->type));
            std::printf(" %-24s", cell.c_str());
        }
        std::cout << "\n";
    }
    std::cout << "  created:";
    for (const play::Created& c : move.created) std::cout << " " << ItemName(c.kind) << "@" << c.row << "," << c.col;
    std::cout << "\n  destroyed:";
    for (const auto& [kind, count] : move.destroyed) std::cout << " " << kind << "=" << count;
    std::cout << "\n";
}

int RunPlay(const Args& args);

const Command kPlay{"play", "play LEVEL.json [--seed N] [--swap R,C,DIR ...] [--json]",
                    "play swaps (DIR: up, down, left, right) on the headless backend and print each move",
                    &RunPlay};
CRUMBLE_LEVEL_COMMAND(kPlay);

int RunPlay(const Args& args) {
    std::string path;
    std::optional<std::uint64_t> seed;
    std::vector<SwapArg> swaps;
    bool json = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--json") {
            json = true;
        } else if (a == "--seed" && k + 1 < args.size()) {
            try {
                seed = std::stoull(args[++k]);
            } catch (...) {
                return UsageError(kPlay);
            }
        } else if (a == "--swap") {
            bool any = false;
            while (k + 1 < args.size() && args[k + 1].rfind("--", 0) != 0) {
                auto s = ParseSwap(args[++k]);
                if (!s) {
                    std::cerr << "crumble-level play: bad swap \"" << args[k] << "\" (want R,C,DIR)\n";
                    return 2;
                }
                swaps.push_back(*s);
                any = true;
            }
            if (!any) return UsageError(kPlay);
        } else if (path.empty() && a.rfind("--", 0) != 0) {
            path = a;
        } else {
            return UsageError(kPlay);
        }
    }
    if (path.empty()) return UsageError(kPlay);

    auto file = ReadLevelFile(path);
    if (!file) {
        std::cerr << "crumble-level play: " << path << ": " << file.error() << "\n";
        return 1;
    }
    if (!seed) {
        // The level may carry its own default seed.
        try {
            auto doc = nlohmann::json::parse(file->text);
            if (auto p = doc.find("properties"); p != doc.end() && p->contains("seed")) {
                const auto& v = (*p)["seed"];
                seed = v.is_string() ? std::stoull(v.get<std::string>()) : v.get<std::uint64_t>();
            }
        } catch (...) {
        }
    }

    Log::SetEcho(false);
    play::PlaySession session(file->text, seed.value_or(0), path);
    if (!session.loaded) {
        std::cerr << "crumble-level play: " << path << ": " << session.loader->lastError << "\n";
        return 1;
    }
    if (!session.WaitReady()) {
        std::cerr << "crumble-level play: the board was not ready within " << play::PlaySession::kRestLimit
                  << " simulated seconds\n";
        return 3;
    }
    int exitCode = 0;
    for (std::size_t k = 0; k < swaps.size(); ++k) {
        const SwapArg& s = swaps[k];
        play::MoveResult move = session.Swap(s.row, s.col, s.di, s.dj);
        const int number = static_cast<int>(k) + 1;
        if (json) std::cout << MoveJson(number, move, *session.board, *session.loader).dump() << "\n";
        else PrintReadable(number, move, *session.board, *session.loader);
        std::cout.flush();
        if (move.timedOut) {
            std::cerr << "crumble-level play: swap " << number << " did not come to rest within "
                      << play::PlaySession::kRestLimit << " simulated seconds\n";
            exitCode = 3;
            break;
        }
        const auto faults = CheckBoardConsistency(*session.board);
        if (!faults.empty()) {
            std::cerr << "crumble-level play: BOARD INCONSISTENT after swap " << number << ":\n";
            for (const auto& f : faults) std::cerr << "  " << f << "\n";
            return 4;
        }
    }
    return exitCode;
}

}  // namespace
}  // namespace crumble::leveltool
