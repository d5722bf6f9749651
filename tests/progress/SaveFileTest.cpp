// The save file: container bytes, JSON text, GameData's rules, and the fallbacks for damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ProgressFixture.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "progress/SaveContainer.h"

namespace crumble::testing {
namespace {

// Drives the save path from the outside in: container bytes first, then the JSON rules, then a
// whole GameData store on a real temporary folder. A store's values become JSON, which is
// encrypted to Base64, wrapped in the container and written to cookie.dat; a load takes the same
// road back. The store tests plant or damage files through SaveFile::Write or WriteRaw, start a
// store with StartStore or Restart, and check getters, file bytes and log lines. Order matters
// there: the store loads as it is created, so a prepared file must be in place before that.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// The 22 bytes expected in front of the length prefix. They are built from a list of numbers
// because a plain string literal turned into std::string would end at the first zero byte.
const std::string kHeader =
    Bytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x06, 0x01, 0, 0, 0});

// Must match the writer character for character: member order, no spaces, and entries in the order
// they were added. Several tests edit copies of it by searching for exact pieces of text, so a
// change here can break their search patterns too.
const std::string kExampleJson =
    R"({"player_coin":120,"opened_level":3,"single_breaker":0,"row_breaker":1,"column_breaker":0,)"
    R"("rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":2,"begin_rainbow":0,"begin_bomb_breaker":0,)"
    R"("level_statistics":[{"level_number":1,"level_score":5400,"level_star":3},)"
    R"({"level_number":2,"level_score":3100,"level_star":1}]})";

// Writes straight to the path, without SafeFile's temporary file or backup, so a test controls
// exactly which files exist. The stream is a temporary that closes at the end of the statement, so
// the bytes can be read back as soon as this returns.
void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SaveContainer, LayoutWithShortAndLongLengthPrefix) {
    EXPECT_EQ(SaveContainer::Wrap("abc"), kHeader + Bytes({0x03}) + "abc" + Bytes({0x0B}));
    // The prefix holds seven bits per byte, lowest first, with the top bit set while more bytes
    // follow. For 200 the low seven bits are 0x48, which become 0xC8 with the top bit, and 200 >>
    // 7 leaves 0x01.
    const std::string long200(200, 'x');  // 200 = 0xC8 -> C8 01
    EXPECT_EQ(SaveContainer::Wrap(long200), kHeader + Bytes({0xC8, 0x01}) + long200 + Bytes({0x0B}));
    const std::string exactly128(128, 'y');  // the first length that needs two bytes
    EXPECT_EQ(SaveContainer::Wrap(exactly128).substr(kHeader.size(), 2), Bytes({0x80, 0x01}));
    // The round trip covers the empty string and prefixes of one, two and three bytes: 20000 needs
    // three, A0 9C 01.
    for (const std::string& s : {std::string(), std::string("abc"), long200, std::string(20000, 'z')})
        EXPECT_EQ(*SaveContainer::Unwrap(SaveContainer::Wrap(s)), s);
}

TEST(SaveContainer, RejectsDamagedContainers) {
    const std::string good = SaveContainer::Wrap("abcdef");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Offset 5 holds 0xFF in a good header, so one altered byte there must be enough for a refusal
    // even though the string behind it is intact.
    std::string flippedHeader = good;
    flippedHeader[5] = 0x7F;
    // Four bytes of 0xFF and a 0x07 decode to 2147483647, while only three characters and the end
    // byte follow. The length has to be checked against what is left in the file before it is
    // used.
    std::string hugePrefix = kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "abc" + Bytes({0x0B});
    // The first five bytes all have the continuation bit set, so a reader that goes on until the
    // bit clears would take a sixth byte. A 32-bit length never needs more than five.
    std::string endlessPrefix = kHeader + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) + "abc" + Bytes({0x0B});
    const Case cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 10)},
        {"truncated string", good.substr(0, good.size() - 3)},
        {"no end record", good.substr(0, good.size() - 1)},
        {"wrong end record", good.substr(0, good.size() - 1) + "X"},
        {"trailing bytes", good + "X"},
        {"header byte changed", flippedHeader},
        {"length past the file", hugePrefix},
        {"prefix longer than five bytes", endlessPrefix},
    };
    for (const auto& c : cases) EXPECT_FALSE(SaveContainer::Unwrap(c.bytes).ok()) << c.what;
}

TEST(SaveRecordJson, ReadsMembersByNameAndRejectsFaults) {
    // Members come in another order than the writer uses, and two numbers are given as text. Both
    // must be accepted, since lookup goes by name and "120" is a whole number in quotes.
    auto reordered = SaveRecord::FromJson(
        R"({"level_statistics":[{"level_star":2,"level_number":"4","level_score":10}],"player_coin":"120",)"
        R"("begin_bomb_breaker":1,"begin_rainbow":0,"begin_five_moves":0,"oven_breaker":0,"rainbow_breaker":0,)"
        R"("column_breaker":0,"row_breaker":0,"single_breaker":0,"opened_level":5})");
    ASSERT_TRUE(reordered.ok()) << reordered.error();
    EXPECT_EQ(reordered->playerCoin, 120);
    EXPECT_EQ(reordered->openedLevel, 5);
    EXPECT_EQ(reordered->beginBombBreaker, 1);
    // An entry keeps its own member order when written back.
    EXPECT_EQ(reordered->levelStatistics.at(0).dump(), R"({"level_star":2,"level_number":"4","level_score":10})");

    const std::string base = kExampleJson;
    // Swaps the first occurrence of a piece of the example text. If the piece is not there, find
    // returns npos and replace throws, so an outdated pattern fails the test instead of passing on
    // unchanged JSON.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = base;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Apart from the first two, each text stays well-formed JSON with a single fault, so the
    // refusal must come from the record's own checks and not from the parser. 4294967296 is 2^32,
    // which would turn into 0 if it were cut to 32 bits. The list case appends one more brace to
    // close the object it opens.
    const std::pair<const char*, std::string> bad[] = {
        {"not JSON", "{\"player_coin\":"},
        {"not an object", "[1,2]"},
        {"missing member", with("\"row_breaker\":1,", "")},
        {"fraction", with("\"player_coin\":120", "\"player_coin\":1.5")},
        {"beyond 32 bits", with("\"player_coin\":120", "\"player_coin\":4294967296")},
        {"text that is no number", with("\"player_coin\":120", "\"player_coin\":\"12a\"")},
        {"statistics not a list", with("\"level_statistics\":[", "\"level_statistics\":{\"a\":[") + "}"},
        {"entry without a score", with("\"level_score\":5400,", "")},
    };
    for (const auto& [what, text] : bad) EXPECT_FALSE(SaveRecord::FromJson(text).ok()) << what;
}

class GameDataTest : public ProgressTest {};

// Fields set directly reach the file as well, because the SaveLevelStatistics calls write the
// whole store and not just the entry they change. The expected file is assembled by hand from
// header, prefix, Base64 and end byte, so a layout change shows up here even if reading and
// writing still agree with each other.
TEST_F(GameDataTest, ExampleStoreWritesTheExactJsonAndContainer) {
    GameData* data = StartStore();
    data->playerCoin = 120;
    data->openedLevel = 3;
    data->rowBreaker = 1;
    data->beginFiveMoves = 2;
    data->SaveLevelStatistics(1, 5400, 3);
    data->SaveLevelStatistics(2, 3100, 1);
    EXPECT_EQ(data->PrepareGameData(), kExampleJson);

    const std::string file = *SafeFile::Read(SavePath());
    const std::string base64 = Crypto::Encrypt(kExampleJson);
    ASSERT_GE(base64.size(), 128u);  // so the length prefix takes two bytes
    // Valid for lengths from 128 to 16383, the range of a two-byte prefix. The example's 316 bytes
    // are padded to 320 for the cipher and give 428 Base64 characters, so the prefix is AC 03.
    const std::string prefix =
        Bytes({static_cast<int>(base64.size() & 0x7F) | 0x80, static_cast<int>(base64.size() >> 7)});
    EXPECT_EQ(file, kHeader + prefix + base64 + Bytes({0x0B}));
    EXPECT_EQ(*Crypto::Decrypt(*SaveContainer::Unwrap(file)), kExampleJson);
}

// The ciphertext comes from another tool, which pins the format itself. A change of key, mode or
// padding made to both Encrypt and Decrypt would still pass a round trip, but it would fail here
// and lock players out of existing saves.
TEST_F(GameDataTest, LoadsAFileMadeWithTheOpensslTool) {
    // printf '%s' "$json" | openssl enc -aes-256-ecb -K <hex of the default key> -base64 -A
    const std::string base64 =
        "uHKQSvT0+p1o3yNnNEhMRo/8srrmYQ4a2YU4rH2iWSbjNcOhlGY3jyycmZVaTwl9acnMcPgRDLzEGk+CIxK9mHnrM4YvSB+g6LDDQBiAzG7w"
        "h8K+VlO3ZyfAJYH9Ez44KK9YqFGUxfDfV+PPCRzk/wcwRRRtGyIz3iALcir+QGylEQPuW55DENSqlqzKcihxThHYaN99G/u+4tMd901++P3O"
        "ng1fdiEqFSRkLVWhKdxychVFyRre7HUi4ndmeCDXc+hztpuWgp/cTYloN5IrPWRjhsUzTxtzcpG6kCFQ8UiyG/0ubLRdBsuhhN2JrZr6yozz"
        "HQ8Gu9fRdqYxBqtxvdsdSkukZGO5buVntdoEFFA=";
    WriteRaw(SavePath(), SaveContainer::Wrap(base64));
    GameData* data = StartStore();
    EXPECT_EQ(data->GetPlayerCoin(), 7);
    EXPECT_EQ(data->GetOpendedLevel(), 4);
    EXPECT_EQ(data->GetSingleBreaker(), 1);
    EXPECT_EQ(data->GetOvenBreaker(), 2);
    EXPECT_EQ(data->GetLevelScore(1), 900);
    EXPECT_EQ(data->GetLevelStar(1), 2);
    EXPECT_EQ(*SafeFile::Read(SavePath()), SaveContainer::Wrap(base64));  // a clean load rewrites nothing
}

// With no file present the store begins with level 1 open and everything else at zero, and it
// writes that state at once, before any Save call. Asking for a level that has no entry gives 0
// and not an error.
TEST_F(GameDataTest, FirstStartWritesAFreshFileAndValuesSurviveARestart) {
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    GameData* data = StartStore();
    EXPECT_EQ(SavedJson(), R"({"player_coin":0,"opened_level":1,"single_breaker":0,"row_breaker":0,"column_breaker":0,)"
                           R"("rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,"begin_rainbow":0,)"
                           R"("begin_bomb_breaker":0,"level_statistics":[]})");
    EXPECT_EQ(data->GetLevelStar(7), 0);
    EXPECT_EQ(data->GetLevelScore(7), 0);

    data->SavePlayerCoin(data->GetPlayerCoin() + 35);
    data->SaveOpendedLevel(6);
    data->SaveColumnBreaker(4);
    data->SaveBeginRainbow(2);
    data = Restart();
    EXPECT_EQ(data->GetPlayerCoin(), 35);
    EXPECT_EQ(data->GetOpendedLevel(), 6);
    EXPECT_EQ(data->GetColumnBreaker(), 4);
    EXPECT_EQ(data->GetBeginRainbow(), 2);
}

// On saving, the known members come first in their fixed order and the unknown ones follow in the
// order they were read. That is why "season", planted before "row_breaker", ends up behind
// "level_statistics" and ahead of "pets" in the expected text.
TEST_F(GameDataTest, MembersANewerBuildWroteAreKeptWhenSavingAgain) {
    // A newer build added members, one of them between two this build knows.
    std::string json = kExampleJson;
    json.replace(json.find("\"row_breaker\""), 0, R"("season":{"tier":3,"ends":"2027-01-31"},)");
    // The closing brace is the last character, so replacing it with new members and another brace
    // appends to the outer object.
    json.replace(json.size() - 1, 1, R"(,"pets":["cat",{"name":"Crumb"}],"volume":0.5})");
    ASSERT_TRUE(SaveFile::Write(SavePath(), json).ok());
    GameData* data = Restart();
    EXPECT_EQ(data->GetPlayerCoin(), 120);
    data->SavePlayerCoin(200);
    std::string want = kExampleJson;
    // The first "120" in the text is the coin count, the only value this save changes.
    want.replace(want.find("120"), 3, "200");
    want.replace(want.size() - 1, 1,
                 R"(,"season":{"tier":3,"ends":"2027-01-31"},"pets":["cat",{"name":"Crumb"}],)"
                 R"("volume":0.5})");
    EXPECT_EQ(SavedJson(), want);
    // And once more, through a restart of this build.
    Restart()->SaveOpendedLevel(4);
    EXPECT_NE(SavedJson().find(R"("season":{"tier":3,"ends":"2027-01-31"},"pets":["cat",{"name":"Crumb"}])"),
              std::string::npos)
        << SavedJson();
}

TEST_F(GameDataTest, OpenedLevelBelowOneLoadsAsOne) {
    for (int opened : {0, -4}) {
        std::string json = kExampleJson;
        // 16 is the length of the searched text, "opened_level":3 with its quotes, so exactly the
        // member and its old value are replaced.
        json.replace(json.find("\"opened_level\":3"), 16, "\"opened_level\":" + std::to_string(opened));
        ASSERT_TRUE(SaveFile::Write(SavePath(), json).ok());
        EXPECT_EQ(Restart()->GetOpendedLevel(), 1) << opened;
    }
}

// Values the game cannot mean load clamped, each with a log line, and stay clamped in the next
// save: a stored number never drives a loop or a balance out of range.
TEST_F(GameDataTest, StoredNumbersOutOfRangeLoadClampedWithALogLine) {
    struct Case {
        const char* member;
        const char* stored;
        // A function rather than a field pointer, because the counts are plain fields while stars
        // and scores have to be looked up through getters for level 1.
        std::function<int(GameData&)> read;
        int want;
    };
    const Case cases[] = {
        {"opened_level", "2147483647", [](GameData& d) { return d.openedLevel; }, 100},
        {"opened_level", "1000000000", [](GameData& d) { return d.openedLevel; }, 100},
        {"player_coin", "-50", [](GameData& d) { return d.playerCoin; }, 0},
        {"row_breaker", "-1", [](GameData& d) { return d.rowBreaker; }, 0},
        {"begin_bomb_breaker", "-2147483648", [](GameData& d) { return d.beginBombBreaker; }, 0},
        {"player_coin", "2147483647", [](GameData& d) { return d.playerCoin; }, SaveRecord::kMostCount},
        {"level_star", "99", [](GameData& d) { return d.GetLevelStar(1); }, 3},
        {"level_star", "-1", [](GameData& d) { return d.GetLevelStar(1); }, 0},
        {"level_score", "-5400", [](GameData& d) { return d.GetLevelScore(1); }, 0},
    };
    for (const auto& c : cases) {
        std::string json = kExampleJson;
        const std::string key = std::string("\"") + c.member + "\":";
        // Lands just behind the colon of the first match. For level_star and level_score that is
        // the entry for level 1, the one the getters below ask for.
        const auto at = json.find(key) + key.size();
        // The old value ends at the next comma or closing brace, whichever comes first: 120 ends
        // at a comma, the 3 of level_star at a brace.
        json.replace(at, json.find_first_of(",}", at) - at, c.stored);
        ASSERT_TRUE(SaveFile::Write(SavePath(), json).ok());
        // The log is emptied first so that a line found afterwards must come from this load and
        // not from an earlier case.
        Log::Clear();
        GameData* data = Restart();
        EXPECT_EQ(c.read(*data), c.want) << c.member << " " << c.stored;
        EXPECT_FALSE(Log::LinesOf("save").empty()) << c.member << " " << c.stored << ": no log line";
        // Saving the unchanged coin count forces a write of the whole store, and the restart after
        // it shows that the clamped value went into the file.
        data->SavePlayerCoin(data->playerCoin);
        EXPECT_EQ(c.read(*Restart()), c.want) << c.member << " " << c.stored << " after a save";
    }
}

// Score and stars are each kept at their best, independently of one another, so the stored pair
// may combine two different games: 5000 points with 1 star and then 3000 with 3 give 5000 and 3.
TEST_F(GameDataTest, ResultsOnlyGrowAndTheFirstEntryWins) {
    struct Case {
        int score1, star1, score2, star2, wantScore, wantStar;
    };
    const Case cases[] = {
        {5000, 1, 3000, 3, 5000, 3},  // lower score, more stars: stars rise only
        {3000, 3, 5000, 1, 5000, 3},  // higher score, fewer stars: score rises only
        {3000, 2, 3000, 2, 3000, 2},
    };
    for (const auto& c : cases) {
        GameData* data = Restart();
        // All cases share one folder, so the restart loads the entry for level 9 left by the case
        // before. Without the clear, the third case would start from 5000 points and 3 stars and
        // could not end at 3000 and 2.
        data->levelStatistics.clear();
        data->SaveLevelStatistics(9, c.score1, c.star1);
        data->SaveLevelStatistics(9, c.score2, c.star2);
        data = Restart();
        EXPECT_EQ(data->GetLevelScore(9), c.wantScore);
        EXPECT_EQ(data->GetLevelStar(9), c.wantStar);
        EXPECT_EQ(data->levelStatistics.size(), 1u);
    }

    // Two entries for one level in a file: the first is read and updated, the second kept as it is.
    std::string json = kExampleJson;
    // The first "]}" closes the list and the outer object, so the extra entry becomes the last one
    // in the list.
    json.replace(json.find("]}"), 2, R"(,{"level_number":1,"level_score":9999,"level_star":1}]})");
    ASSERT_TRUE(SaveFile::Write(SavePath(), json).ok());
    GameData* data = Restart();
    EXPECT_EQ(data->GetLevelScore(1), 5400);
    // The score rises from 5400 to 6000, while the 2 stars do not replace the 3 already stored.
    // Only the first entry for the level changes.
    data->SaveLevelStatistics(1, 6000, 2);
    EXPECT_NE(SavedJson().find(R"({"level_number":1,"level_score":6000,"level_star":3},)"), std::string::npos);
    EXPECT_NE(SavedJson().find(R"({"level_number":1,"level_score":9999,"level_star":1}]})"), std::string::npos);
}

// Each kind of damage must lead to the same result: the backup's value is loaded, the damaged
// bytes are kept unchanged under a new name, and exactly one log line is written.
TEST_F(GameDataTest, DamagedSaveFallsBackToTheBackupAndIsKeptAside) {
    struct Damage {
        const char* what;
        std::string (*apply)(std::string);
    };
    const Damage damages[] = {
        {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"bit flipped",
         [](std::string s) {
             s[s.size() / 2] ^= 0x10;
             return s;
         }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const auto& d : damages) {
        // Starting from an empty folder keeps the cases apart. A damaged file left by the previous
        // case would already hold the name cookie.dat.corrupt-1, which is expected again below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameData* data = Restart();
        // Each save keeps the file it replaces as the backup. After the second call cookie.dat
        // holds 80 and cookie.dat.bak holds 50, so falling back costs one save and not all
        // progress.
        data->SavePlayerCoin(50);  // becomes the backup
        data->SavePlayerCoin(80);  // the save that gets damaged
        const std::string damaged = d.apply(*SafeFile::Read(SavePath()));
        WriteRaw(SavePath(), damaged);
        Log::Clear();

        data = Restart();
        EXPECT_EQ(data->GetPlayerCoin(), 50) << d.what;
        EXPECT_EQ(*SafeFile::Read(folder / "cookie.dat.corrupt-1"), damaged) << d.what;
        ASSERT_EQ(Log::Lines().size(), 1u) << d.what;
        EXPECT_NE(Log::Lines()[0].find("loaded the backup"), std::string::npos) << Log::Lines()[0];
        EXPECT_EQ(Restart()->GetPlayerCoin(), 50) << d.what;  // the backup's state is a save again
    }
}

// Both files are set aside before the fresh state is written, each under its own name, so the
// contents can still be examined. The last check shows that the fresh state was saved and loads
// normally.
TEST_F(GameDataTest, SaveAndBackupBothUnreadableStartFreshAndKeepBoth) {
    WriteRaw(SavePath(), "junk");
    WriteRaw(folder / "cookie.dat.bak", "more junk");
    GameData* data = StartStore();
    EXPECT_EQ(data->GetOpendedLevel(), 1);
    EXPECT_EQ(data->GetPlayerCoin(), 0);
    EXPECT_EQ(*SafeFile::Read(folder / "cookie.dat.corrupt-1"), "junk");
    EXPECT_EQ(*SafeFile::Read(folder / "cookie.dat.bak.corrupt-1"), "more junk");
    EXPECT_TRUE(Log::Contains("starting fresh with level 1 open"));
    EXPECT_EQ(Restart()->GetOpendedLevel(), 1);
}

TEST_F(GameDataTest, FailedWriteKeepsTheValueAndTheNextWritePersistsIt) {
    GameData* data = StartStore();
    // A folder under the temporary file's name makes the next write fail, whatever rights the test
    // runs with.
    std::filesystem::create_directory(folder / "cookie.dat.tmp");  // the temporary file cannot be made
    data->SavePlayerCoin(300);
    EXPECT_EQ(data->GetPlayerCoin(), 300);
    EXPECT_TRUE(Log::Contains("Could not write the save file"));
    std::filesystem::remove(folder / "cookie.dat.tmp");
    // This call names only the row breaker, yet it also stores the 300 coins, because every save
    // writes the full state held in memory. A failed write therefore needs no retry list.
    data->SaveRowBreaker(1);
    data = Restart();
    EXPECT_EQ(data->GetPlayerCoin(), 300);
    EXPECT_EQ(data->GetRowBreaker(), 1);
}

// The nesting sits in an extra member of a statistics entry, a place whose content is otherwise
// kept and written back. The file asks for level 5, so reading level 1 afterwards shows that the
// whole record was refused and not just the entry.
TEST_F(GameDataTest, ADeeplyNestedEntryIsSetAsideNotACrash) {
    // Copying or writing such an entry back would recurse once per level and overflow the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string json = R"({"player_coin":1,"opened_level":5,"single_breaker":0,"row_breaker":0,)"
                             R"("column_breaker":0,"rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,)"
                             R"("begin_rainbow":0,"begin_bomb_breaker":0,"level_statistics":[{"level_number":1,)"
                             R"("level_score":1,"level_star":1,"x":)" +
                             deep + "}]}";
    ASSERT_TRUE(SaveFile::Write(SavePath(), json).ok());
    GameData* data = StartStore();
    EXPECT_EQ(data->GetOpendedLevel(), 1);
    EXPECT_TRUE(Log::Contains("nested deeper than 64 levels"));
    EXPECT_TRUE(std::filesystem::exists(folder / "cookie.dat.corrupt-1"));
    data->SavePlayerCoin(3);
    EXPECT_EQ(Restart()->GetPlayerCoin(), 3);
}

// The inner folder makes the obstacle non-empty, so a simple remove could not clear it. It has to
// be moved aside with its contents, after which saving works as usual.
TEST_F(GameDataTest, AFolderWhereTheSaveShouldBeIsNamedAndSetAside) {
    std::filesystem::create_directories(SavePath() / "inside");
    GameData* data = StartStore();
    EXPECT_TRUE(Log::Contains("is a folder, not a file"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "cookie.dat.corrupt-1" / "inside"));
    data->SavePlayerCoin(9);
    EXPECT_EQ(Restart()->GetPlayerCoin(), 9);
}

// If the old save cannot be kept as a backup, it is not replaced either: memory holds 2 while the
// file still holds 1. Writing 2 regardless would leave the player without any earlier state to
// fall back to.
TEST_F(GameDataTest, AFailedBackupSaysWhyAndLeavesNoTemporaryFile) {
    GameData* data = StartStore();
    data->SavePlayerCoin(1);
    std::filesystem::remove(folder / "cookie.dat.bak");
    // A file cannot be renamed over a folder, which yields the system's "Is a directory" text that
    // the log line must pass on.
    std::filesystem::create_directories(folder / "cookie.dat.bak" / "inside");  // the backup cannot be replaced
    Log::Clear();
    data->SavePlayerCoin(2);
    EXPECT_EQ(data->GetPlayerCoin(), 2);
    EXPECT_TRUE(Log::Contains("cannot keep a backup")) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    EXPECT_TRUE(Log::Contains("Is a directory")) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    EXPECT_FALSE(std::filesystem::exists(folder / "cookie.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cookie.dat.bak.tmp"));
    EXPECT_NE(SavedJson().find(R"("player_coin":1,)"), std::string::npos) << SavedJson();
}

// The first store stays in charge, both through the static instance and through the lookup by
// name. Both objects carry the same name, and the checks wait for one frame so that the duplicate
// has had time to go.
TEST_F(GameDataTest, ADuplicateStoreDestroysItself) {
    GameData* first = StartStore();
    first->SavePlayerCoin(12);
    GameObject* second = GameObject::Create("GameData");
    second->AddComponent<GameData>();
    engine->Tick(1.0 / 60);
    EXPECT_EQ(GameData::instance.get(), first);
    EXPECT_EQ(GameObject::Find("GameData"), &first->gameObject());
    EXPECT_EQ(GameData::instance->GetPlayerCoin(), 12);
}

}  // namespace
}  // namespace crumble::testing
