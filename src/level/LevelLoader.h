// LevelLoader: reads the chosen level file, checks it whole, and keeps the level for the board
// and the goals code; draws random cookies and gingerbread men with the level's weights.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Vocabulary.h"
#include "level/Tileset.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Result.h"

namespace crumble {

// Everything one level file gives. A load fills a fresh LevelData and the loader takes it
// only when the whole document is sound, so a bad file never leaves a half-loaded level.
struct LevelData {
    int column = 0;
    int row = 0;
    int moves = 0;
    std::vector<TILE_TYPE> tileLayerData;
    std::vector<WAFFLE_TYPE> waffleLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<CAGE_TYPE> cageLayerData;
    std::vector<ITEM_TYPE> usingCookies;
    std::vector<int> usingColors;
    std::vector<int> cookieWeight;
    std::vector<ITEM_TYPE> usingGingerbreads;
    std::vector<int> gingerbreadWeight;
    std::vector<int> gingerbreadMarkers;
    int maxGingerbread = 0;
    TARGET_TYPE target1Type = TARGET_TYPE::NONE;
    TARGET_TYPE target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE;
    TARGET_TYPE target4Type = TARGET_TYPE::NONE;
    int target1Amount = 0;
    int target2Amount = 0;
    int target3Amount = 0;
    int target4Amount = 0;
    int target1Color = 0;
    int target2Color = 0;
    int target3Color = 0;
    int target4Color = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    std::string targetText;
    std::vector<int> collectibleCollectColumnMarkers;
    std::vector<int> collectibleCollectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;
    int cake = 0;
    // A tutorial's refills: per column, the colours (1 blue … 6 yellow) its new cookies take in
    // order, so the steps play out the same in every game; random once used up. Empty (random
    // refills) on every level without the "tutorial_refill" property.
    std::vector<std::vector<int>> tutorialRefill;

    // Two documents that load to equal data play as the same level.
    friend bool operator==(const LevelData&, const LevelData&) = default;
};

// A parsed level and the tile names it was read with (the names given plus any new ids).
struct ParsedLevel {
    LevelData data;
    TileNames names;
};

class LevelLoader : public Component, public LevelData {
public:
    static inline thread_local Ref<LevelLoader> instance;

    // The development level, loaded by LoadLevel(true).
    static constexpr int kDebugLevel = 9999;
    // Limits a level file must keep: a board wider or taller than this no longer fits a phone
    // screen with touchable cells, and a move count beyond this is a typing slip (and must stay
    // far from integer overflow when boosters add moves).
    static constexpr int kMaxColumns = 12;
    static constexpr int kMaxRows = 12;
    static constexpr int kMaxMoves = 999;

    int level = 0;
    // What was wrong with the last failed load (file and reason); empty after a good load.
    std::string lastError;

    void Awake() override;
    void BindFields(FieldBinder& fields) override;

    // Loads "Levels/<level>" (9999 when `debug`). Returns false, logs "Can not load level data"
    // and a line naming the file and the fault, and keeps the previous level whole on failure.
    bool LoadLevel(bool debug);
    // Loads a decrypted level document; `where` names it in the report.
    bool LoadDocument(std::string_view json, std::string_view where);

    // Base64 → AES-256-ECB → UTF-8 text under the build key; empty text when that fails.
    std::string Decrypt(const std::string& toDecrypt);
    void Clear();

    TILE_TYPE DataToTileType(int key) const;
    WAFFLE_TYPE DataToWaffleType(int key) const;
    ITEM_TYPE DataToItemType(int key) const;
    CAGE_TYPE DataToCageType(int key) const;
    static TARGET_TYPE DataToTargetType(int data);

    // Weighted draws; NONE (0) when the level has nothing to draw from.
    ITEM_TYPE RandomCookie();
    // The same draw among the cookies whose colour bit (1 << colour) is not in the mask.
    ITEM_TYPE RandomCookieOutside(unsigned colorMask);
    ITEM_TYPE RandomGingerbread();
    int RandomColor();
    // The next fixed refill cookie of `column` ("tutorial_refill"), taken from its list; NONE
    // when the level has none left there and the refill draws at random.
    ITEM_TYPE NextTutorialRefill(int column);

    const TileNames& tileNames() const { return names; }

    // Reads and checks a level document against the tile names known so far (ids already named
    // keep their names). This is what the game and the level tool both run.
    static Result<ParsedLevel> Parse(std::string_view json, const TileNames& known);
    // Every level property Parse reads; any other is ignored by the game.
    static const std::vector<std::string_view>& PropertyNames();
    // The level text at "Levels/<n>", decrypted; the reason when it cannot be had.
    static Result<std::string> ReadLevelFile(int levelNumber);
    static std::string LevelPath(int levelNumber) { return "Levels/" + std::to_string(levelNumber); }

private:
    void Fail(const std::string& where, const std::string& why);
    TileNames names;
    std::vector<std::size_t> tutorialRefillTaken;  // per column, fixed refills used so far
};

// Registers LevelLoader as a template component type ("LevelLoader").
void RegisterLevelComponents();

}  // namespace crumble
