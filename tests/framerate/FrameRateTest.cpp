// The same seed and swaps give the same game at any frame rate: recorded games on the headless
// play screen at 30, 60 and 120 Hz and with uneven frames, compared after every swap with the
// 60 Hz game and with the rules core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "core/Board.h"
#include "goals/LevelEnd.h"
#include "level/PlayDriver.h"
#include "level/RulesLevel.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "rules/Differential.h"
#include "rules/Rules.h"

namespace crumble::testing {
namespace {

// What a swap's outcome is judged on: every cell (kind, waffle layers, cage), moves, score, targets.
std::string OfScreen(const Board& board, const LevelLoader& loader) {
    std::ostringstream out;
    for (int i = 0; i < loader.row; ++i) {
        for (int j = 0; j < loader.column; ++j) {
            Node* n = board.GetNode(i, j);
            out << (n && n->cage ? "[" : "") << (n && n->item ? ItemName(n->item->type) : std::string_view("-"));
            if (n && n->waffle && ToInt(n->waffle->type)) out << "~" << ToInt(n->waffle->type);
            out << (n && n->cage ? "] " : " ");
        }
        out << "\n";
    }
    out << "moves " << board.moveLeft << " score " << board.score << " targets " << board.target1Left << ","
        << board.target2Left << "," << board.target3Left << "," << board.target4Left;
    return out.str();
}

std::string OfCore(const rules::State& s) {
    std::ostringstream out;
    for (int k = 0; k < s.Cells(); ++k) {
        const rules::Cell& c = s.at(k);
        out << (c.cage ? "[" : "") << (c.type != ITEM_TYPE::NONE ? ItemName(c.type) : std::string_view("-"));
        if (ToInt(c.waffle)) out << "~" << ToInt(c.waffle);
        out << (c.cage ? "] " : " ");
        if ((k + 1) % s.level.columns == 0) out << "\n";
    }
    out << "moves " << s.moveLeft << " score " << s.score << " targets ";
    for (std::size_t t = 0; t < s.targets.size(); ++t) out << (t ? "," : "") << s.targets[t].left;
    return out.str();
}

// The recorded game's swaps (up to its first other step) on the screen with frames from
// `frames`; the picture after the start and after each swap (and the "swaps" log lines by then).
std::vector<std::string> PlayOnScreen(const RecordedGame& game, const std::function<void(play::PlaySession&)>& frames,
                                      std::vector<std::size_t>* logLinesAfter = nullptr, double idleBeforeSwap = 0,
                                      int* outOfStep = nullptr) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("crumble-framerate-" + game.name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    DataFolder::SetPath(data);
    play::PlaySession session(game.levelJson, game.seed, game.name);
    session.loader->level = game.levelNumber;
    frames(session);
    std::vector<std::string> pictures;
    if (session.WaitReady()) {
        pictures.push_back(OfScreen(*session.board, *session.loader));
        for (const RecordedStep& step : game.steps) {
            if (step.kind != RecordedStep::KIND::SWAP) break;
            if (idleBeforeSwap > 0) session.RunFor(idleBeforeSwap);
            session.Swap(step.cells[0], step.cells[1], step.cells[2], step.cells[3]);
            session.RunUntil([&] { return !goals::PreWinRunning(*session.board) && session.AtRest(); },
                             play::PlaySession::kRestLimit);
            pictures.push_back(OfScreen(*session.board, *session.loader));
            if (logLinesAfter) logLinesAfter->push_back(Log::LinesOf("swaps").size());
        }
    }
    if (outOfStep) *outOfStep = session.board->outOfStep;
    std::filesystem::remove_all(data);
    return pictures;
}

std::vector<std::string> PlayOnCore(const RecordedGame& game, int swaps) {
    // The level as the screen reads it, built into the core's state.
    play::PlaySession session(game.levelJson, game.seed, game.name);
    rules::State s = RulesStateFor(*session.loader, game.levelNumber);
    rules::Events ev;
    rules::Start(s, game.seed, {}, ev);
    std::vector<std::string> pictures{OfCore(s)};
    for (int k = 0; k < swaps; ++k) {
        const auto& c = game.steps[static_cast<std::size_t>(k)].cells;
        rules::Swap(s, c[0], c[1], c[2], c[3], ev);
        pictures.push_back(OfCore(s));
    }
    return pictures;
}

// Pictures agreeing with `reference`, counted up to the first that differs (the start not counted).
int Agreeing(const std::vector<std::string>& pictures, const std::vector<std::string>& reference) {
    int n = 0;
    for (std::size_t k = 0; k < pictures.size() && k < reference.size() && pictures[k] == reference[k]; ++k) n += 1;
    return std::max(0, n - 1);
}

// Games and rates that go out of step with 60 Hz, after which swap, and why. The screen's own
// rules had three (the hint look drew from the game's stream on its 0.1 s poll, so how long after
// rest a swap came moved the game); showing the core's events, it has none. One that agrees now
// is taken off.
const std::map<std::pair<std::string, std::string>, int> kKnownDifferences = {};

struct Rate {
    const char* name;
    std::function<void(play::PlaySession&)> set;
};

// A small generator of its own, so the frame lengths never touch the game's random stream.
std::function<double()> Jitter(std::uint32_t seed) {
    return [seed]() mutable {
        seed = seed * 1664525u + 1013904223u;
        return (0.5 + static_cast<double>(seed >> 8) / static_cast<double>(1u << 24)) / 60.0;  // 1/120 .. 1/40 s
    };
}
std::function<double()> Drops() {
    return [frame = 0]() mutable { return ++frame % 7 == 0 ? 3.0 / 60.0 : 1.0 / 60.0; };  // two frames lost in seven
}

TEST(FrameRateTest, RecordedGamesPlayTheSameAtEveryFrameRate) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const std::vector<Rate> rates = {
        {"30 Hz", [](play::PlaySession& s) { s.frameTime = 1.0 / 30.0; }},
        {"120 Hz", [](play::PlaySession& s) { s.frameTime = 1.0 / 120.0; }},
        {"jitter", [](play::PlaySession& s) { s.frameLengths = Jitter(3); }},
        {"dropped frames", [](play::PlaySession& s) { s.frameLengths = Drops(); }},
    };
    std::vector<std::filesystem::path> games;
    const char* only = std::getenv("CRUMBLE_FRAMERATE_GAME");
    for (const auto& entry : std::filesystem::directory_iterator(REPLAYS_DIR))
        if (entry.path().extension() == ".args" && (!only || entry.path().stem() == only))
            games.push_back(entry.path());
    std::sort(games.begin(), games.end());
    ASSERT_FALSE(games.empty());
    int moves = 0, with60 = 0, withCore = 0, core60 = 0, runs = 0;
    for (const auto& path : games) {
        const RecordedGame game = ReadRecordedGame(path.stem().string(), ReadWholeFile(path.string()), REPLAYS_DIR);
        const std::vector<std::string> at60 = PlayOnScreen(game, [](play::PlaySession&) {});
        ASSERT_GT(at60.size(), 1u) << game.name;
        const int swaps = static_cast<int>(at60.size()) - 1;
        const std::vector<std::string> core = PlayOnCore(game, swaps);
        const int core60Agree = Agreeing(at60, core);
        std::cout << game.name << ": " << swaps << " swaps; 60 Hz agrees with the core on " << core60Agree << "\n";
        for (const Rate& rate : rates) {
            const std::vector<std::string> screen = PlayOnScreen(game, rate.set);
            const int same60 = Agreeing(screen, at60), sameCore = Agreeing(screen, core);
            std::cout << "  " << rate.name << ": " << same60 << " agree with 60 Hz, " << sameCore << " with the core\n";
            moves += swaps;
            with60 += same60;
            withCore += sameCore;
            core60 += core60Agree;
            runs += 1;
            EXPECT_EQ(screen.size(), at60.size()) << game.name << " at " << rate.name;
            const auto known = kKnownDifferences.find({game.name, rate.name});
            if (known != kKnownDifferences.end()) {
                EXPECT_EQ(same60, known->second - 1)
                    << game.name << " at " << rate.name << " no longer differs first after swap " << known->second;
            }
            for (std::size_t k = 0; k < screen.size() && k < at60.size(); ++k) {
                if (screen[k] == at60[k] || known != kKnownDifferences.end()) continue;
                ADD_FAILURE() << game.name << " at " << rate.name << " differs from 60 Hz "
                              << (k ? "after swap " + std::to_string(k) : std::string("at the start")) << ":\n"
                              << screen[k] << "\n60 Hz:\n"
                              << at60[k];
                break;
            }
        }
    }
    std::cout << "all: " << runs << " games x rates, " << moves << " swaps; " << with60 << " agree with 60 Hz, "
              << withCore << " with the core (60 Hz itself: " << core60
              << "), each counted up to its first difference\n";
}

// A window game logs its level's seed and each swap as `crumble-level play` arguments; those
// lines, replayed at 60 Hz as `play` plays them, give the same board, moves, score and targets
// after every swap as the window's uneven frames gave.
TEST(FrameRateTest, AWindowGamesLoggedSwapsReplayThroughPlay) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const RecordedGame recorded =
        ReadRecordedGame("logged", ReadWholeFile(std::string(REPLAYS_DIR) + "/dev_seed3.args"), REPLAYS_DIR);
    // The window: the board takes a seed of its own from the run's stream and logs it.
    Board::seedEachLevel = true;
    Board::firstLevelSeed = 0;
    Log::Clear();
    RecordedGame window = recorded;
    window.seed = 12345;  // the run's stream, not the level's seed
    std::vector<std::size_t> linesAfter;
    const std::vector<std::string> played = PlayOnScreen(
        window, [](play::PlaySession& s) { s.frameLengths = Jitter(7); }, &linesAfter);
    // A drag on an empty cell or a piece that cannot move is no swap and leaves no line; the
    // board is as it was.
    std::vector<std::string> shown{played.front()};
    for (std::size_t k = 1; k < played.size(); ++k) {
        if (linesAfter[k - 1] > (k >= 2 ? linesAfter[k - 2] : 1))
            shown.push_back(played[k]);
        else
            EXPECT_EQ(played[k], played[k - 1]) << "swap " << k << " left no line but changed the board";
    }
    Board::seedEachLevel = false;
    const std::vector<std::string> lines = Log::LinesOf("swaps");
    ASSERT_FALSE(lines.empty());
    std::string args;
    int swaps = 0;
    for (const std::string& line : lines) {
        ASSERT_EQ(line.rfind("play ", 0), 0u) << line;
        if (line.rfind("play --swap ", 0) == 0) {
            args += (swaps++ ? " " : " --swap ") + line.substr(12);
        } else {
            EXPECT_TRUE(args.empty()) << "one level, one seed line: " << line;
            args = line.substr(5);
        }
    }
    EXPECT_EQ(swaps + 1, static_cast<int>(shown.size())) << args;
    const RecordedGame replay = ReadRecordedGame("replayed", args, REPLAYS_DIR);
    EXPECT_NE(replay.seed, window.seed);
    const std::vector<std::string> replayed = PlayOnScreen(replay, [](play::PlaySession&) {});
    ASSERT_EQ(replayed.size(), shown.size()) << args;
    for (std::size_t k = 0; k < shown.size(); ++k)
        EXPECT_EQ(replayed[k], shown[k]) << "after swap " << k << " of " << args;
}

// With the rules core deciding and the screen only showing its events, the frame rate, uneven
// frames and waits at rest change nothing: every recorded game's board, moves, score and targets
// after every swap are the core's own, at 30, 60 and 120 Hz, with jitter, dropped frames and a
// 2 s wait before each swap, and the screen never had to mend a cell it showed.
TEST(FrameRateTest, WithTheCoreDecidingEveryRateShowsTheCoresGame) {
    Log::SetEcho(false);
    Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
    const bool before = Board::playsRulesEvents;
    Board::playsRulesEvents = true;
    struct Run {
        const char* name;
        std::function<void(play::PlaySession&)> set;
        double idle = 0;
    };
    const std::vector<Run> runs = {
        {"60 Hz", [](play::PlaySession&) {}},
        {"30 Hz", [](play::PlaySession& s) { s.frameTime = 1.0 / 30.0; }},
        {"120 Hz", [](play::PlaySession& s) { s.frameTime = 1.0 / 120.0; }},
        {"jitter", [](play::PlaySession& s) { s.frameLengths = Jitter(3); }},
        {"dropped frames", [](play::PlaySession& s) { s.frameLengths = Drops(); }},
        {"2 s at rest", [](play::PlaySession&) {}, 2.0},
    };
    std::vector<std::filesystem::path> games;
    const char* only = std::getenv("CRUMBLE_FRAMERATE_GAME");
    for (const auto& entry : std::filesystem::directory_iterator(REPLAYS_DIR))
        if (entry.path().extension() == ".args" && (!only || entry.path().stem() == only))
            games.push_back(entry.path());
    std::sort(games.begin(), games.end());
    ASSERT_FALSE(games.empty());
    for (const auto& path : games) {
        const RecordedGame game = ReadRecordedGame(path.stem().string(), ReadWholeFile(path.string()), REPLAYS_DIR);
        std::vector<std::string> core;
        for (const Run& run : runs) {
            int mended = -1;
            const std::vector<std::string> screen = PlayOnScreen(game, run.set, nullptr, run.idle, &mended);
            ASSERT_GT(screen.size(), 1u) << game.name << " at " << run.name;
            if (core.empty()) core = PlayOnCore(game, static_cast<int>(screen.size()) - 1);
            EXPECT_EQ(mended, 0) << game.name << " at " << run.name << ": cells the screen showed wrongly";
            EXPECT_EQ(screen.size(), core.size()) << game.name << " at " << run.name;
            for (std::size_t k = 0; k < screen.size() && k < core.size(); ++k) {
                if (screen[k] == core[k]) continue;
                ADD_FAILURE() << game.name << " at " << run.name << " differs from the core "
                              << (k ? "after swap " + std::to_string(k) : std::string("at the start")) << ":\n"
                              << screen[k] << "\ncore:\n"
                              << core[k];
                break;
            }
        }
    }
    Board::playsRulesEvents = before;
}

}  // namespace
}  // namespace crumble::testing
