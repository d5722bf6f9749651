// The player's progress store: coins, opened level, booster stock and best results, mirrored in
// the save file after every change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Result.h"
#include "progress/SaveFile.h"
#include "progress/SaveRecord.h"

namespace crumble {

class GameData : public Component {
public:
    static inline thread_local Ref<GameData> instance;

    int playerCoin = 0;
    int openedLevel = 0;  // raised to 1 before the first save
    int singleBreaker = 0;
    int rowBreaker = 0;
    int columnBreaker = 0;
    int rainbowBreaker = 0;
    int ovenBreaker = 0;
    int beginFiveMoves = 0;
    int beginRainbow = 0;
    int beginBombBreaker = 0;
    std::vector<LevelStatistic> levelStatistics;

    // Claims the singleton, keeps the object across scenes, and loads the save (or writes a
    // fresh one on a first run).
    void Awake() override;

    int GetOpendedLevel() const { return openedLevel; }
    void SaveOpendedLevel(int level);
    int GetPlayerCoin() const { return playerCoin; }
    void SavePlayerCoin(int coin);
    int GetSingleBreaker() const { return singleBreaker; }
    void SaveSingleBreaker(int number);
    int GetRowBreaker() const { return rowBreaker; }
    void SaveRowBreaker(int number);
    int GetColumnBreaker() const { return columnBreaker; }
    void SaveColumnBreaker(int number);
    int GetRainbowBreaker() const { return rainbowBreaker; }
    void SaveRainbowBreaker(int number);
    int GetOvenBreaker() const { return ovenBreaker; }
    void SaveOvenBreaker(int number);
    int GetBeginFiveMoves() const { return beginFiveMoves; }
    void SaveBeginFiveMoves(int number);
    int GetBeginRainbow() const { return beginRainbow; }
    void SaveBeginRainbow(int number);
    int GetBeginBombBreaker() const { return beginBombBreaker; }
    void SaveBeginBombBreaker(int number);

    // The first entry for the level; 0 when it has none.
    int GetLevelStar(int level) const;
    int GetLevelScore(int level) const;
    // Raises the first entry's score and stars independently (they only grow), or appends an
    // entry; writes the file either way.
    void SaveLevelStatistics(int level, int score, int star);

    // SaveLevelStatistics without the write, for a caller that writes several changes at once.
    void RecordLevelStatistics(int level, int score, int star);
    // Writes the level end's changes (already set on the fields) once, together with the lives
    // a win gives back, so that a crash keeps all of them or none. False when it failed (the
    // reason is logged and kept in SaveError()).
    bool SaveLevelEnd(std::optional<int> lives);

    // The JSON text of the current state (raises an opened level of 0 to 1 first).
    std::string PrepareGameData();
    // Writes the text to the save file crash-safely. On failure the state stays in memory, the
    // reason is logged, and false is returned; the next successful write persists it.
    bool SaveGameData(const std::string& jsonString);
    // Reads the save (or its backup) into the fields, all or nothing; the decrypted text, or
    // none when there is no readable file.
    std::optional<std::string> LoadGameData();

    // Why the last write of the save file failed; empty once a write went through.
    const std::string& SaveError() const { return saveError_; }

    static std::string Encrypt(std::string_view text);
    static Result<std::string> Decrypt(std::string_view text);

    // "<data folder>/cookie.dat".
    static std::filesystem::path SavePath();

private:
    void SaveAll() { SaveGameData(PrepareGameData()); }
    void Commit(SaveRecord record);
    // What a newer build wrote that this one does not know, written back with every save.
    nlohmann::ordered_json newerMembers_ = nlohmann::ordered_json::object();
    SaveFile::LOAD_RESULT lastLoad_ = SaveFile::LOAD_RESULT::NO_FILE;
    std::string saveError_;
};

}  // namespace crumble
