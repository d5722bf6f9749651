// `crumble-level play`: plays a level headless, swap by swap, printing the board after each move
// and checking that the board is consistent once it is at rest.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "PlayDriver.h"
#include "core/BoardCheck.h"
#include "goals/Booster.h"
#include "goals/LevelEnd.h"
#include "goals/LevelEndPopups.h"
#include "platform/DataFolder.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "progress/GameData.h"

namespace crumble::leveltool {
namespace {

// The data folder of a run without --data: made fresh and removed at the end, so playing never
// touches the player's own save.
class ScratchFolder {
public:
    // mkdtemp fills in the X characters in place, so the pattern has to be a writable string. On
    // failure path stays empty, which RunPlay checks before it uses the folder.
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumble-play-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor. An empty
    // path means no folder was made, so there is nothing to remove.
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// The cell to drag and the direction: di steps rows (1 is down) and dj steps columns (1 is right).
// ParseSwap sets exactly one of them, so "3,4,up" becomes row 3, col 4, di -1, dj 0.
struct SwapArg {
    int row, col, di, dj;
};

// One step of a run, in the order given: a swap, a booster touch, or a lose-popup button.
struct Step {
    // The kind decides which other fields count: swap for SWAP, booster and cells for BOOSTER, and
    // neither for KEEP and SKIP.
    enum class KIND { SWAP, BOOSTER, KEEP, SKIP } kind = KIND::SWAP;
    SwapArg swap{};
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    std::vector<int> cells;  // R,C (R1,C1,R2,C2 for the oven)
};

// "single,R,C", "row,R,C", "column,R,C", "rainbow,R,C" or "oven,R1,C1,R2,C2".
std::optional<Step> ParseBooster(const std::string& text) {
    std::istringstream in(text);
    std::string kind, piece;
    if (!std::getline(in, kind, ',')) return std::nullopt;
    Step step;
    step.kind = Step::KIND::BOOSTER;
    step.booster = play::InPlayBoosterNamed(kind);
    if (step.booster == BOOSTER_TYPE::NONE) return std::nullopt;
    while (std::getline(in, piece, ',')) {
        try {
            std::size_t used = 0;
            step.cells.push_back(std::stoi(piece, &used));
            if (used != piece.size()) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    }
    const std::size_t want = step.booster == BOOSTER_TYPE::OVEN_BREAKER ? 4 : 2;
    if (step.cells.size() != want) return std::nullopt;
    return step;
}

// The level ended: won, or lost (at rest in the popup state with the targets not done; the runner
// closes every other popup it opens).
bool Ended(const Board& board) { return board.state == GAME_STATE::OPENING_POPUP && !goals::PreWinRunning(board); }
// These words are also the "result" values of the JSON output. It returns a plain char pointer, so
// callers that compare it wrap one side in std::string to compare text and not addresses.
const char* Result(const Board& board) {
    if (Ended(board) && board.IsLevelCompleted()) return "won";
    if (Ended(board)) return "lost";
    return "playing";
}
// Why a level was lost: its moves ran out, or moves were left but no swap could make a line
// even after the reshuffles (the board then ends the level).
const char* LostBecause(const Board& board) { return board.moveLeft <= 0 ? "out of moves" : "no move left"; }

// Reads "3,4,right" as row 3, col 4, di 0, dj 1. Any other shape, or a direction word that is not
// one of the four, gives nullopt, and RunPlay reports it as a bad swap.
std::optional<SwapArg> ParseSwap(const std::string& text) {
    std::istringstream in(text);
    std::string r, c, dir;
    // The third getline has no comma delimiter, so dir takes the rest of the text: "3,4,up,5"
    // leaves "up,5", which matches no direction and is refused.
    if (!std::getline(in, r, ',') || !std::getline(in, c, ',') || !std::getline(in, dir) || r.empty() || c.empty())
        return std::nullopt;
    // Zeroes di and dj, so the branches below need to set just the one that differs.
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
    if (dir == "up")
        s.di = -1;
    else if (dir == "down")
        s.di = 1;
    else if (dir == "left")
        s.dj = -1;
    else if (dir == "right")
        s.dj = 1;
    else
        return std::nullopt;
    return s;
}

// What a booster touch came to: fired (armed, then touched) or refused, and why.
struct BoosterOutcome {
    const char* kind = "";  // "row", as on the command line
    bool fired = false;
    const char* refused = "";  // "no stock", ...; empty when it fired
};

const char* BoosterKindName(BOOSTER_TYPE b) {
    const BoosterKind* kind = BoosterKindOf(b);
    return kind ? kind->fieldPrefix.data() : "";
}

nlohmann::ordered_json MoveJson(int k, const play::MoveResult& move, const std::optional<BoosterOutcome>& booster,
                                const Board& board, const LevelLoader& loader) {
    nlohmann::ordered_json line;
    line["swap"] = k;
    // A booster costs no move: "accepted" says whether it fired, and "booster" what it came to.
    line["accepted"] = booster ? booster->fired : move.accepted;
    if (booster) {
        line["booster"] = booster->kind;
        line["fired"] = booster->fired;
        if (!booster->fired) line["refused"] = booster->refused;
    }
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
    line["targetsLeft"] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
    line["stars"] = board.star;
    line["result"] = Result(board);
    if (line["result"] == "lost") line["reason"] = LostBecause(board);
    if (move.timedOut) line["timedOut"] = true;
    return line;
}

void PrintReadable(int k, const play::MoveResult& move, const std::optional<BoosterOutcome>& booster,
                   const Board& board, const LevelLoader& loader) {
    if (booster)
        std::cout << "booster " << k << " (" << booster->kind
                  << "): " << (booster->fired ? std::string("fired") : std::string("refused, ") + booster->refused);
    else
        std::cout << "swap " << k << ": " << (move.accepted ? "accepted" : "not accepted");
    std::cout << ", moves left " << board.moveLeft << ", score " << board.score << ", "
              << play::GameStateName(board.state) << (move.timedOut ? ", TIMED OUT" : "") << ", targets left "
              << board.target1Left << " " << board.target2Left << " " << board.target3Left << " " << board.target4Left
              << ", " << Result(board)
              << (Result(board) == std::string("lost") ? std::string(" (") + LostBecause(board) + ")" : "")
              << ", stars " << board.star << "\n";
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

// Declared ahead because kPlay holds its address, while its body needs kPlay to print the usage.
int RunPlay(const Args& args);

const Command kPlay{
    "play",
    "play LEVEL.json [--seed N] [--level N] [--swap R,C,DIR ...] [--booster KIND,R,C ...] [--keep] [--skip] "
    "[--stock N] [--coins N] [--data DIR] [--json]",
    "play swaps (DIR: up, down, left, right), booster touches (KIND: single, row, column, rainbow; "
    "oven,R1,C1,R2,C2) and lose-popup buttons, in the order given, on the headless backend and "
    "print each step; the save file goes to DIR (to a temporary folder, removed after, without --data)",
    &RunPlay};
CRUMBLE_LEVEL_COMMAND(kPlay);

// A booster touch or a lose-popup button, run until the board is at rest, noting what it made
// and destroyed.
play::MoveResult RunStep(play::PlaySession& session, Booster& panel, const Step& step,
                         std::optional<BoosterOutcome>& outcome) {
    play::MoveResult result;
    session.Note(&result);
    Board& board = *session.board;
    if (step.kind == Step::KIND::BOOSTER) {
        outcome = BoosterOutcome{BoosterKindName(step.booster)};
        const bool waiting = board.state == GAME_STATE::WAITING_USER_SWAP && !board.lockSwap && !board.PlayIsBlocked();
        // Armed (there was stock): the touch goes to the booster as the board's input would pass it.
        if (session.UseBooster(panel, step.booster, step.cells)) {
            outcome->fired = true;
        } else if (!waiting) {
            outcome->refused = Ended(board) ? "the level has ended" : "the board is not waiting for a move";
        } else if (Booster::Stock(step.booster) <= 0) {
            outcome->refused = "no stock";
            if (board.state == GAME_STATE::OPENING_POPUP)
                board.state = GAME_STATE::WAITING_USER_SWAP;  // the purchase popup is closed unbought
        } else {
            outcome->refused = "another booster is armed";
        }
        session.RunFor(0.05);
    } else {
        GameObject* popup = GameObject::Create("LosePopup(Clone)");
        auto* lose = popup->AddComponent<UILosePopup>();
        if (step.kind == Step::KIND::KEEP)
            lose->KeepButtonClick();
        else
            lose->SkipButtonClick();
        GameObject::Destroy(popup);
        session.RunFor(0.05);
    }
    result.timedOut = !session.RunUntil([&] { return session.AtRest(); }, play::PlaySession::kRestLimit);
    session.Note(nullptr);
    return result;
}

int RunPlay(const Args& args) {
    std::string path;
    std::optional<std::uint64_t> seed;
    std::vector<Step> swaps;
    std::optional<int> stock, coins, levelNumber;
    std::string dataFolder;
    bool json = false;
    auto readInt = [&](std::size_t& k, std::optional<int>& out) {
        if (k + 1 >= args.size()) return false;
        out = WholeNumber<int>(args[++k]);
        return out.has_value();
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--json") {
            json = true;
        } else if (a == "--seed" && k + 1 < args.size()) {
            seed = WholeNumber<std::uint64_t>(args[++k]);
            if (!seed) {
                std::cerr << "crumble-level play: bad seed \"" << args[k] << "\" (want a whole number 0 or more)\n";
                return 2;
            }
        } else if (a == "--swap") {
            bool any = false;
            while (k + 1 < args.size() && args[k + 1].rfind("--", 0) != 0) {
                auto s = ParseSwap(args[++k]);
                if (!s) {
                    std::cerr << "crumble-level play: bad swap \"" << args[k] << "\" (want R,C,DIR)\n";
                    return 2;
                }
                swaps.push_back(Step{Step::KIND::SWAP, *s, BOOSTER_TYPE::NONE, {}});
                any = true;
            }
            if (!any) return UsageError(kPlay);
        } else if (a == "--booster") {
            bool any = false;
            while (k + 1 < args.size() && args[k + 1].rfind("--", 0) != 0) {
                auto s = ParseBooster(args[++k]);
                if (!s) {
                    std::cerr << "crumble-level play: bad booster \"" << args[k] << "\" (want KIND,R,C)\n";
                    return 2;
                }
                swaps.push_back(*s);
                any = true;
            }
            if (!any) return UsageError(kPlay);
        } else if (a == "--keep" || a == "--skip") {
            Step step;
            step.kind = a == "--keep" ? Step::KIND::KEEP : Step::KIND::SKIP;
            swaps.push_back(step);
        } else if (a == "--stock" || a == "--coins") {
            std::optional<int>& out = a == "--stock" ? stock : coins;
            if (!readInt(k, out) || *out < 0) {
                std::cerr << "crumble-level play: bad " << a << " \"" << (k < args.size() ? args[k] : "")
                          << "\" (want a whole number 0 or more)\n";
                return 2;
            }
        } else if (a == "--level") {
            if (!readInt(k, levelNumber) || *levelNumber < 1) return UsageError(kPlay);
        } else if (a == "--data" && k + 1 < args.size()) {
            dataFolder = args[++k];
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
        if (auto doc = ParseOutsideJson(file->text); doc && doc->is_object()) {
            if (auto p = doc->find("properties"); p != doc->end() && p->is_object() && p->contains("seed")) {
                const auto& v = (*p)["seed"];
                if (v.is_string())
                    seed = WholeNumber<std::uint64_t>(v.get<std::string>());
                else if (v.is_number_unsigned())
                    seed = v.get<std::uint64_t>();
            }
        }
    }

    Log::SetEcho(false);
    std::optional<ScratchFolder> scratch;
    if (dataFolder.empty()) {
        scratch.emplace();
        if (scratch->path.empty()) {
            std::cerr << "crumble-level play: cannot make a temporary data folder; give one with --data DIR\n";
            return 1;
        }
    }
    DataFolder::SetPath(scratch ? scratch->path : std::filesystem::path(dataFolder));
    play::PlaySession session(file->text, seed.value_or(0), path);
    if (!session.loaded) {
        std::cerr << "crumble-level play: " << path << ": " << session.loader->lastError << "\n";
        return 1;
    }
    // A level file named by its number ("9999.json") plays as that level, so its result is
    // saved under it; --level names the number for any file.
    try {
        const std::string stem = std::filesystem::path(path).stem().string();
        std::size_t used = 0;
        const int number = std::stoi(stem, &used);
        if (used == stem.size() && number > 0) session.loader->level = number;
    } catch (...) {
    }
    if (levelNumber) session.loader->level = *levelNumber;
    // The progress store (the result is saved; the level counts as the newest open one) and the
    // booster panel (boosters use stock).
    GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
    if (data->openedLevel < session.loader->level) data->SaveOpendedLevel(session.loader->level);
    if (coins) data->SavePlayerCoin(*coins);
    if (stock)
        for (BOOSTER_TYPE b : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                               BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
            Booster::SetStock(b, *stock);
    Booster* panel = GameObject::Create("Booster")->AddComponent<Booster>();
    panel->board = session.board;
    // A level can end before its first swap (targets that ask for nothing, a board with no move
    // even after the reshuffles): its steps are still played, and refused, on the ended board.
    if (!session.WaitReady() && !(session.AtRest() && Ended(*session.board))) {
        std::cerr << "crumble-level play: the board was not ready within " << play::PlaySession::kRestLimit
                  << " simulated seconds\n";
        return 3;
    }
    if (Ended(*session.board))
        std::cerr << "crumble-level play: the level was " << Result(*session.board) << " before the first step"
                  << (Result(*session.board) == std::string("lost")
                          ? std::string(" (") + LostBecause(*session.board) + ")"
                          : std::string())
                  << "\n";
    int exitCode = 0;
    for (std::size_t k = 0; k < swaps.size(); ++k) {
        const Step& step = swaps[k];
        play::MoveResult move;
        std::optional<BoosterOutcome> booster;
        if (step.kind == Step::KIND::SWAP)
            move = session.Swap(step.swap.row, step.swap.col, step.swap.di, step.swap.dj);
        else
            move = RunStep(session, *panel, step, booster);
        // A won level plays its bonus to the end before the line is printed; what the bonus makes
        // and destroys belongs to the step that won.
        session.Note(&move);
        if (!session.RunUntil([&] { return !goals::PreWinRunning(*session.board) && session.AtRest(); },
                              play::PlaySession::kRestLimit))
            move.timedOut = true;
        session.Note(nullptr);
        const int number = static_cast<int>(k) + 1;
        if (json)
            std::cout << MoveJson(number, move, booster, *session.board, *session.loader).dump() << "\n";
        else
            PrintReadable(number, move, booster, *session.board, *session.loader);
        if (booster && !booster->fired && booster->refused == std::string("no stock"))
            std::cerr << "crumble-level play: step " << number << ": no " << booster->kind
                      << " booster in stock (give --stock N)\n";
        std::cout.flush();
        if (move.timedOut) {
            std::cerr << "crumble-level play: swap " << number << " did not come to rest within "
                      << play::PlaySession::kRestLimit << " simulated seconds\n";
            exitCode = 3;
            break;
        }
        if (step.kind == Step::KIND::SKIP) break;  // the run leaves for the map
        const auto faults = CheckBoardConsistency(*session.board);
        if (!faults.empty()) {
            std::cerr << "crumble-level play: BOARD INCONSISTENT after swap " << number << ":\n";
            for (const auto& f : faults) std::cerr << "  " << f << "\n";
            return 4;
        }
    }
    // The result printed is only kept when the save holds it.
    if (exitCode == 0 && !data->SaveError().empty()) {
        std::cerr << "crumble-level play: cannot write the save in " << (scratch ? scratch->path.string() : dataFolder)
                  << ": " << data->SaveError() << "\n";
        return 5;
    }
    return exitCode;
}

}  // namespace
}  // namespace crumble::leveltool
