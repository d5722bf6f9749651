// GameData: every change goes to disk before the call returns; loads never half-apply.
#include "progress/GameData.h"

#include "config/Configure.h"
#include "platform/Crypto.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "progress/LevelEndSave.h"
#include "progress/SaveFile.h"

namespace crumble {

namespace {
// The first entry for `level`, walking from the front; none when there is none.
template <class List>
auto FindEntry(List& list, int level) -> decltype(&list.front()) {
    // Entries without a level number, or with one that does not parse, are passed over. Where two
    // entries carry the same level, only the front one is ever read or raised. The returned
    // pointer points into `list`, so it must not be used after an entry is added.
    for (auto& entry : list) {
        auto it = entry.find(Configure::level_number);
        if (it != entry.end() && ParseSavedInt(*it) == level) return &entry;
    }
    return nullptr;
}

// A null entry, an absent key and a value that does not parse all read as 0, so callers can hand
// over FindEntry's result unchecked, and a damaged score counts as one that any positive result
// beats.
int Member(const LevelStatistic* entry, const std::string& key) {
    if (!entry) return 0;
    auto it = entry->find(key);
    if (it == entry->end()) return 0;
    return ParseSavedInt(*it).value_or(0);
}
}  // namespace

void GameData::Awake() {
    // When the claim fails, this object leaves before it touches the journal or the save.
    if (!ClaimSingleton(this, instance)) return;
    // A second game on the same folder reads the first one's progress and never writes it.
    const bool writer = DataFolder::ClaimWriter();
    // Must come before the load, because it may rewrite the save from the journal. Loaded first,
    // the fields would hold the state from before the level end, and the next SaveAll would write
    // that back over it.
    if (writer) LevelEndSave::Finish(SavePath());
    // The load has to be the left operand, since it sets `lastLoad_`. A backup also returns a
    // text, so the text alone is not enough to stop here: FROM_BACKUP goes on to the write below.
    if (LoadGameData() && lastLoad_ == SaveFile::LOAD_RESULT::LOADED) return;
    if (!writer) return;
    // A first run, a fresh start after unreadable files, or the backup put back as the save.
    SaveAll();
}

// Like the setters below, this stores the value as given, with no range check, and then writes the
// whole record rather than one member. SaveAll drops the write's result, so a caller learns of a
// failure only through SaveError().
void GameData::SaveOpendedLevel(int level) {
    openedLevel = level;
    SaveAll();
}
void GameData::SavePlayerCoin(int coin) {
    playerCoin = coin;
    SaveAll();
}
void GameData::SaveSingleBreaker(int number) {
    singleBreaker = number;
    SaveAll();
}
void GameData::SaveRowBreaker(int number) {
    rowBreaker = number;
    SaveAll();
}
void GameData::SaveColumnBreaker(int number) {
    columnBreaker = number;
    SaveAll();
}
void GameData::SaveRainbowBreaker(int number) {
    rainbowBreaker = number;
    SaveAll();
}
void GameData::SaveOvenBreaker(int number) {
    ovenBreaker = number;
    SaveAll();
}
void GameData::SaveBeginFiveMoves(int number) {
    beginFiveMoves = number;
    SaveAll();
}
void GameData::SaveBeginRainbow(int number) {
    beginRainbow = number;
    SaveAll();
}
void GameData::SaveBeginBombBreaker(int number) {
    beginBombBreaker = number;
    SaveAll();
}

int GameData::GetLevelStar(int level) const { return Member(FindEntry(levelStatistics, level), Configure::level_star); }

int GameData::GetLevelScore(int level) const {
    return Member(FindEntry(levelStatistics, level), Configure::level_score);
}

void GameData::SaveLevelStatistics(int level, int score, int star) {
    RecordLevelStatistics(level, score, star);
    SaveAll();
}

bool GameData::SaveLevelEnd(std::optional<int> lives) {
    // Checked before anything is written, so a game that does not own the folder leaves neither a
    // journal nor a save behind.
    if (DataFolder::ReadOnly()) {
        saveError_ = DataFolder::kAlreadyOpen;
        return false;
    }
    auto written = LevelEndSave::Write(SavePath(), PrepareGameData(), lives);
    saveError_ = written ? std::string() : written.error();
    if (!written)
        Log::Warning("save", "Could not write the level's end (" + written.error() + "); progress is kept in memory.");
    return written.ok();
}

void GameData::RecordLevelStatistics(int level, int score, int star) {
    LevelStatistic* entry = FindEntry(levelStatistics, level);
    if (entry) {
        // Score and stars are compared separately, so the entry can combine two plays: with 500
        // points and 3 stars stored, a play of 800 points and 2 stars leaves 800 and 3.
        if (Member(entry, Configure::level_score) < score) (*entry)[Configure::level_score] = score;
        if (Member(entry, Configure::level_star) < star) (*entry)[Configure::level_star] = star;
    } else {
        LevelStatistic fresh = LevelStatistic::object();
        fresh[Configure::level_number] = level;
        fresh[Configure::level_score] = score;
        fresh[Configure::level_star] = star;
        levelStatistics.push_back(std::move(fresh));
    }
}

std::string GameData::PrepareGameData() {
    // Changes the field itself and not just the record, so GetOpendedLevel() also returns 1 from
    // here on.
    if (openedLevel == 0) openedLevel = 1;
    SaveRecord r;
    r.playerCoin = playerCoin;
    r.openedLevel = openedLevel;
    r.singleBreaker = singleBreaker;
    r.rowBreaker = rowBreaker;
    r.columnBreaker = columnBreaker;
    r.rainbowBreaker = rainbowBreaker;
    r.ovenBreaker = ovenBreaker;
    r.beginFiveMoves = beginFiveMoves;
    r.beginRainbow = beginRainbow;
    r.beginBombBreaker = beginBombBreaker;
    // Copied, not moved: the list in memory stays the working state after the save.
    r.levelStatistics = levelStatistics;
    r.newerMembers = newerMembers_;
    return r.ToJson();
}

bool GameData::SaveGameData(const std::string& jsonString) {
    if (DataFolder::ReadOnly()) {
        saveError_ = DataFolder::kAlreadyOpen;
        return false;
    }
    auto written = SaveFile::Write(SavePath(), jsonString);
    saveError_ = written ? std::string() : written.error();
    if (!written)
        Log::Warning("save", "Could not write the save file (" + written.error() + "); progress is kept in memory.");
    return written.ok();
}

std::optional<std::string> GameData::LoadGameData() {
    auto loaded = SaveFile::Load(SavePath());
    // Kept for failed loads too, and set before the early return, so that Awake can tell a plain
    // load from a backup or no load at all.
    lastLoad_ = loaded.result;
    if (loaded.result != SaveFile::LOAD_RESULT::LOADED && loaded.result != SaveFile::LOAD_RESULT::FROM_BACKUP)
        return std::nullopt;
    // Only the record is moved from here; the JSON text is a separate member and is still whole
    // for the return below. The fields are first touched at this point, so a failed load leaves
    // them as they were.
    Commit(std::move(loaded.contents.record));
    return std::move(loaded.contents.json);
}

void GameData::Commit(SaveRecord r) {
    const Configure* config = Configure::instance.get();
    // Clamp corrects `r` in place and returns a line of text for the log, so it has to run before
    // the fields are copied from `r`. Without a Configure instance the default highest level
    // serves as the limit.
    for (const std::string& line : r.Clamp(config ? config->maxLevel : Configure::kDefaultMaxLevel))
        Log::Warning("save", "Save file: " + line + ".");
    playerCoin = r.playerCoin;
    openedLevel = r.openedLevel;
    singleBreaker = r.singleBreaker;
    rowBreaker = r.rowBreaker;
    columnBreaker = r.columnBreaker;
    rainbowBreaker = r.rainbowBreaker;
    ovenBreaker = r.ovenBreaker;
    beginFiveMoves = r.beginFiveMoves;
    beginRainbow = r.beginRainbow;
    beginBombBreaker = r.beginBombBreaker;
    for (auto& entry : r.levelStatistics) levelStatistics.push_back(std::move(entry));
    newerMembers_ = std::move(r.newerMembers);
}

std::string GameData::Encrypt(std::string_view text) { return Crypto::Encrypt(text); }

Result<std::string> GameData::Decrypt(std::string_view text) { return Crypto::Decrypt(text); }

// The level end's journal takes its name from this path, so a change here moves both files, and an
// existing save or pending journal would no longer be found.
std::filesystem::path GameData::SavePath() { return DataFolder::Path() / Configure::game_data; }

}  // namespace crumble
