// Configure: the run-wide tunables, the flags passed between screens, stored-value names and
// the catalogue of asset paths.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "screens/Transition.h"

namespace crumble {

// Keeps the game's tunables, its run-time flags and counters, the names of stored values and the
// paths of its assets in one component. A field starts with the initialiser written here, then may
// take a value from the tunables file in Awake and from a scene in BindFields, where the scene's
// value wins in either order. The object is reached through the thread-local instance, while the
// path functions are static and need no object. RulesConfigFrom copies some of the fields into the
// rules' own configuration. Saving and resuming lives run through handlers that other code
// installs.
class Configure : public Component {
public:
    // ---- Tunables and run-time state (values come from assets/config/tunables.json unless
    // listed with a default; fields the scene gives win over both) ----
    float swapTime = 0;
    // The times from swapTime to hintDelay are copied into rules::Config by RulesConfigFrom. It is
    // a copy, so a change made here afterwards does not reach a rules::Config that is already
    // built.
    float destroyTime = 0;
    float dropTime = 0;
    float changingTime = 0;
    // Like its neighbours it is 0 until the file or a scene gives a value, so a tunables file that
    // fails to load leaves the delay at zero rather than at some built-in time.
    float hintDelay = 0;
    // Seconds between the pieces of a line or a colour clearing as they go one after another.
    float sweepStep = 0.1f;
    // An int field takes JSON integers only: 60 is stored, while 60.0 is reported and the old
    // value stays. scoreItem and finishedScoreItem go on to the rules; the star bonuses below are
    // not part of that copy.
    int scoreItem = 0;
    int finishedScoreItem = 0;
    int bonus1Star = 0;
    int bonus2Star = 0;
    int bonus3Star = 0;
    int package1Amount = 0;
    int package2Amount = 0;
    int beginFiveMovesLevel = 0;
    int beginRainbowLevel = 0;
    int beginBombBreakerLevel = 0;
    // The costs are numbered pairs of separate members, not an array. A third cost would need its
    // own member here and its own line in the table behind Fields(), or the JSON could not set it.
    int beginFiveMovesCost1 = 0;
    int beginFiveMovesCost2 = 0;
    int beginRainbowCost1 = 0;
    int beginRainbowCost2 = 0;
    int beginBombBreakerCost1 = 0;
    int beginBombBreakerCost2 = 0;
    int keepPlayingCost = 0;
    int skipLevelCost = 0;
    int singleBreakerCost1 = 0;
    int singleBreakerCost2 = 0;
    int rowBreakerCost1 = 0;
    int rowBreakerCost2 = 0;
    int columnBreakerCost1 = 0;
    int columnBreakerCost2 = 0;
    int rainbowBreakerCost1 = 0;
    int rainbowBreakerCost2 = 0;
    int ovenBreakerCost1 = 0;
    int ovenBreakerCost2 = 0;
    // Starts at 5 by itself, so a tunables file without this name still gives 5. If the file says
    // 3 and a scene says 4, the field ends as 4 in whichever order they arrive, and
    // RulesConfigFrom passes that on.
    int plusMoves = 5;
    // Copied to the rules together with checkSwap; both are off unless the file or a scene says
    // true.
    bool showHint = false;
    // Prices are binary floats, so 0.99 is held as about 0.99000001 and does not compare equal to
    // the double 0.99. Round to the wanted decimals before showing or comparing one.
    float product1Price = 0;
    float product2Price = 0;
    float product3Price = 0;
    float product4Price = 0;
    float product5Price = 0;
    // Tied to product1Price by the number in the name alone; nothing here checks that a product
    // has both its price and its coins, and a missing one stays 0.
    int product1Coin = 0;
    int product2Coin = 0;
    int product3Coin = 0;
    int product4Coin = 0;
    int product5Coin = 0;
    int watchVideoCoin = 0;
    // An int although it reads like a switch: a JSON true is refused, and the file must give a
    // whole number. The same holds for encouragingPopup.
    int autoPopup = 0;
    // These three are state of the current run. The similar begin_five_moves, begin_rainbow and
    // begin_bomb_breaker further down are string constants that name stored values, so the two
    // sets must not be mixed up.
    bool beginFiveMoves = false;
    bool beginRainbow = false;
    bool beginBombBreaker = false;
    bool touchIsSwallowed = false;
    // Kept apart from the field so that the default can still be read after the field has changed:
    // with 250 in the tunables, maxLevel is 250 and this stays 100.
    static constexpr int kDefaultMaxLevel = 100;
    int maxLevel = kDefaultMaxLevel;
    bool checkSwap = false;
    int FBLoginCoin = 0;
    int encouragingPopup = 0;
    // Cascade passes in one move (or one round of the bonus play) after which refills take only
    // colours that start no run, so every move comes to rest. Above the longest cascade of the
    // shipped levels' simulated games (37 passes in 100,000).
    static constexpr int kDefaultCalmCascadeAfter = 40;
    // The value in force, which the file or a scene may replace and RulesConfigFrom hands to the
    // rules; the constant above stays 40. Lowering it to 37 or less would bring calm refills into
    // the range of cascades that the simulated games did reach.
    int calmCascadeAfter = kDefaultCalmCascadeAfter;
    // life, timer and exitDateTime change while the game runs, yet they are in the field table
    // too, so the file or a scene can give their starting values. ApplyFields overwrites whatever
    // they hold, so it must not run after saved lives have been read back unless that is wanted.
    int life = 0;
    float timer = 0;
    std::string exitDateTime;
    int maxLife = 0;
    // Hours, minutes and seconds are three independent ints and this class does not normalise
    // them: 90 in lifeRecoveryMinute is stored as 90, not carried over into the hours.
    int lifeRecoveryHour = 0;
    int lifeRecoveryMinute = 0;
    int lifeRecoverySecond = 0;
    int recoveryCostPerLife = 0;
    // Configure holds this counter and number_of_won_game but neither raises nor resets them; code
    // that uses them has to do both. The numbers beside them start at 3 and 5 when neither the
    // file nor a scene gives others.
    int number_of_failed_game = 0;
    int failed_times_show_interstitial = 3;
    int number_of_won_game = 0;
    int won_times_show_interstitial = 5;
    // Build settings (CRUMBLE_PLAYSTORE_URL, ...); a scene may still set them.
    std::string playstore_url = BuiltStoreUrl("PLAYSTORE");
    // All three addresses are filled whichever store is chosen, so a scene or file that changes
    // just compile_for to "MISTORE" already finds the matching address here.
    std::string mistore_url = BuiltStoreUrl("MISTORE");
    std::string amzstore_url = BuiltStoreUrl("AMZSTORE");
    // Static because the initialisers above call it while the object is still being built; it
    // reads no member. A name it does not know gives the Play Store address, the same fallback
    // StoreUrl uses.
    static std::string BuiltStoreUrl(const std::string& store);
    // Read anew at each StoreUrl call, so a change takes effect at once. The spelling must match
    // "MISTORE" or "AMZSTORE" exactly to leave the Play Store.
    std::string compile_for = "PLAYSTORE";

    // ---- Static fields: the singleton and the names of stored values ----
    static inline thread_local Ref<Configure> instance;
    // The texts from here to stringTimer identify data that outlives a run. Changing one means
    // that values saved under the old text are no longer found, so the C++ names may be changed
    // freely but the strings may not.
    static inline const std::string game_data = "cookie.dat";
    static inline const std::string opened_level = "opened_level";
    static inline const std::string level_statistics = "level_statistics";
    static inline const std::string level_star = "level_star";
    static inline const std::string level_score = "level_score";
    static inline const std::string level_number = "level_number";
    static inline const std::string player_coin = "player_coin";
    static inline const std::string single_breaker = "single_breaker";
    static inline const std::string row_breaker = "row_breaker";
    static inline const std::string column_breaker = "column_breaker";
    static inline const std::string rainbow_breaker = "rainbow_breaker";
    static inline const std::string oven_breaker = "oven_breaker";
    static inline const std::string begin_five_moves = "begin_five_moves";
    static inline const std::string begin_rainbow = "begin_rainbow";
    static inline const std::string begin_bomb_breaker = "begin_bomb_breaker";
    // The stored text differs from the constant's name here and in the next two lines: it begins
    // with "string_". Use the constant and do not retype the name.
    static inline const std::string exit_date_time = "string_exit_date_time";
    static inline const std::string stringLife = "string_life";
    static inline const std::string stringTimer = "string_timer";

    // ---- Life cycle ----
    void Awake() override;
    // May come before or after Awake. Each name it sets is noted in sceneGiven_, which is what
    // lets a later Awake leave it alone.
    void BindFields(FieldBinder& fields) override;
    // True saves the lives, false runs resumeHandler; without the matching handler the call does
    // nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Stores the lives; the progress layer installs the work (it owns the settings-store format
    // and the date text), so configuration does not depend on it.
    void SaveLifeInfo();
    // Thread-local, so it has to be installed on the thread that runs the component; on any other
    // thread SaveLifeInfo finds it empty and returns. It receives the object by non-const
    // reference and may therefore change fields as well as read them.
    static inline thread_local std::function<void(Configure&)> saveLifeInfoHandler;
    // Runs when the app resumes (the lives are read back while the map is shown).
    static inline thread_local std::function<void(Configure&)> resumeHandler;

    // The store page the rate button opens, chosen by `compile_for`.
    const std::string& StoreUrl() const;

    // ---- Field table: every instance field by name, for the tunables file and scenes ----
    using Member = std::variant<int Configure::*, float Configure::*, bool Configure::*, std::string Configure::*>;
    // One row of the table that lets a JSON key reach a C++ member without a chain of comparisons.
    // The variant remembers the member's type, and that type decides which JSON values are
    // accepted.
    struct Field {
        // Points at a string literal made by the table's macro, so it stays valid for the whole
        // run and needs no owner.
        const char* name;
        // A pointer to member is an offset-like handle, not an address: it must be combined with
        // an object, as in self.*m, and so one table serves every Configure.
        Member member;
        bool hasDefault;  // true where the field starts with its own value, not the tunables file's
    };
    // The returned reference is to a function-local static, so it can be kept, and it is ready
    // even when first asked for during static initialisation.
    static const std::vector<Field>& Fields();
    // Sets the fields named in `values` (an object keyed by field name). Returns one text per
    // member whose value has the wrong type; unknown members are ignored.
    std::vector<std::string> ApplyFields(const nlohmann::json& values, bool fromScene = false);
    // The parsed tunables file (an empty object if it could not be read); other screens read
    // their extra starting values (daily rewards, …) from it.
    static const nlohmann::json& Tunables();
    // Passed to the resource loader without the "assets/" folder and the ".json" ending of the
    // file on disk; log messages show this short form too.
    static inline const std::string tunablesPath = "config/tunables";

    // ---- The resource catalogue ----
    static std::string NodeTemplate() { return "Prefabs/PlayScene/Node"; }
    static std::string LightTileTemplate() { return "Prefabs/PlayScene/TileLayer/LightTile"; }
    static std::string DarkTileTemplate() { return "Prefabs/PlayScene/TileLayer/DarkTile"; }
    static std::string NoneTileTemplate() { return "Prefabs/PlayScene/TileLayer/NoneTile"; }
    // Unlike the tile templates above, the four border paths end in a slash. They are prefixes,
    // and the caller has to add the name of a piece before loading.
    static std::string TileBorderTop() { return "Prefabs/PlayScene/TileLayer/Top/"; }
    static std::string TileBorderBottom() { return "Prefabs/PlayScene/TileLayer/Bottom/"; }
    static std::string TileBorderLeft() { return "Prefabs/PlayScene/TileLayer/Left/"; }
    static std::string TileBorderRight() { return "Prefabs/PlayScene/TileLayer/Right/"; }

    // The functions that go through ItemTemplate hold no path of their own: the text comes from
    // the item's entry in KindOf, so a moved template is changed there and both ways of asking
    // stay in step.
    static std::string Cookie1() { return ItemTemplate(ITEM_TYPE::COOKIE_1); }
    static std::string Cookie2() { return ItemTemplate(ITEM_TYPE::COOKIE_2); }
    static std::string Cookie3() { return ItemTemplate(ITEM_TYPE::COOKIE_3); }
    static std::string Cookie4() { return ItemTemplate(ITEM_TYPE::COOKIE_4); }
    static std::string Cookie5() { return ItemTemplate(ITEM_TYPE::COOKIE_5); }
    static std::string Cookie6() { return ItemTemplate(ITEM_TYPE::COOKIE_6); }
    static std::string Cookie1ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_COLUMN_BREAKER); }
    static std::string Cookie2ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_COLUMN_BREAKER); }
    static std::string Cookie3ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_COLUMN_BREAKER); }
    static std::string Cookie4ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_COLUMN_BREAKER); }
    static std::string Cookie5ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_COLUMN_BREAKER); }
    static std::string Cookie6ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_COLUMN_BREAKER); }
    static std::string Cookie1RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_ROW_BREAKER); }
    static std::string Cookie2RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_ROW_BREAKER); }
    static std::string Cookie3RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_ROW_BREAKER); }
    static std::string Cookie4RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_ROW_BREAKER); }
    static std::string Cookie5RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_ROW_BREAKER); }
    static std::string Cookie6RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_ROW_BREAKER); }
    static std::string Cookie1BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_BOMB_BREAKER); }
    static std::string Cookie2BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_BOMB_BREAKER); }
    static std::string Cookie3BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_BOMB_BREAKER); }
    static std::string Cookie4BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_BOMB_BREAKER); }
    static std::string Cookie5BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_BOMB_BREAKER); }
    static std::string Cookie6BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_BOMB_BREAKER); }
    static std::string Cookie1XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_X_BREAKER); }
    static std::string Cookie2XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_X_BREAKER); }
    static std::string Cookie3XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_X_BREAKER); }
    static std::string Cookie4XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_X_BREAKER); }
    static std::string Cookie5XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_X_BREAKER); }
    static std::string Cookie6XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_X_BREAKER); }
    static std::string CookieRainbow() { return ItemTemplate(ITEM_TYPE::COOKIE_RAINBOW); }
    static std::string Marshmallow() { return ItemTemplate(ITEM_TYPE::MARSHMALLOW); }
    static std::string Gingerbread1() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_1); }
    static std::string Gingerbread2() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_2); }
    static std::string Gingerbread3() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_3); }
    static std::string Gingerbread4() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_4); }
    static std::string Gingerbread5() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_5); }
    static std::string Gingerbread6() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_6); }
    // Written out as a literal because it does not go through an ITEM_TYPE here, so ItemTemplate
    // is not consulted. The generic rock candy, the collectible box and the generic breakers are
    // done the same way, and a moved file must be changed in these lines.
    static std::string GingerbreadGeneric() { return "Prefabs/Items/gingerbread_generic"; }
    // The enumerator carries a _LAYER ending that the function name drops; the digit is the same
    // on both sides.
    static std::string Chocolate1() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_1_LAYER); }
    static std::string Chocolate2() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_2_LAYER); }
    static std::string Chocolate3() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_3_LAYER); }
    static std::string Chocolate4() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_4_LAYER); }
    static std::string Chocolate5() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_5_LAYER); }
    static std::string Chocolate6() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_6_LAYER); }
    static std::string RockCandy1() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_1); }
    static std::string RockCandy2() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_2); }
    static std::string RockCandy3() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_3); }
    static std::string RockCandy4() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_4); }
    static std::string RockCandy5() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_5); }
    static std::string RockCandy6() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_6); }
    static std::string RockCandyGeneric() { return "Prefabs/Items/rock_candy_generic"; }
    // The digit in the name and in the enumerator must agree through all twenty; a slip would
    // still compile and would load another collectible's template.
    static std::string Collectible1() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_1); }
    static std::string Collectible2() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_2); }
    static std::string Collectible3() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_3); }
    static std::string Collectible4() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_4); }
    static std::string Collectible5() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_5); }
    static std::string Collectible6() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_6); }
    static std::string Collectible7() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_7); }
    static std::string Collectible8() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_8); }
    static std::string Collectible9() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_9); }
    static std::string Collectible10() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_10); }
    static std::string Collectible11() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_11); }
    static std::string Collectible12() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_12); }
    static std::string Collectible13() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_13); }
    static std::string Collectible14() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_14); }
    static std::string Collectible15() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_15); }
    static std::string Collectible16() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_16); }
    static std::string Collectible17() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_17); }
    static std::string Collectible18() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_18); }
    static std::string Collectible19() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_19); }
    static std::string Collectible20() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_20); }
    static std::string CollectibleBox() { return "Prefabs/Items/collectible_box"; }
    static std::string ColumnRowBreaker() { return "Prefabs/Items/column_row_breaker"; }
    static std::string GenericBombBreaker() { return "Prefabs/Items/generic_bomb_breaker"; }
    static std::string GenericXBreaker() { return "Prefabs/Items/generic_x_breaker"; }
    // Builds the same text as WaffleTemplate does for number 1, but the prefix is written
    // separately in each place. Move the files and both this group and WaffleTemplate need the
    // change.
    static std::string Waffle1() { return Numbered("Prefabs/Items/waffle_", 1); }
    static std::string Waffle2() { return Numbered("Prefabs/Items/waffle_", 2); }
    static std::string Waffle3() { return Numbered("Prefabs/Items/waffle_", 3); }
    // CageTemplate returns this for CAGE_1, so the path is written once.
    static std::string Cage1() { return "Prefabs/Items/cage_1"; }

    // The six cookie explosions are full literals, and CookieExplosion picks among them by number,
    // 1 for blue to 6 for yellow. They do not depend on ColorName, unlike the breaker effects
    // below.
    static std::string BlueCookieExplosion() { return "Effects/Cookie Explosion (Blue)"; }
    static std::string GreenCookieExplosion() { return "Effects/Cookie Explosion (Green)"; }
    static std::string OrangeCookieExplosion() { return "Effects/Cookie Explosion (Orange)"; }
    static std::string PurpleCookieExplosion() { return "Effects/Cookie Explosion (Purple)"; }
    static std::string RedCookieExplosion() { return "Effects/Cookie Explosion (Red)"; }
    static std::string YellowCookieExplosion() { return "Effects/Cookie Explosion (Yellow)"; }
    // Colour comes in as a number and leaves as a word: Effect looks the name up with ColorName
    // and capitalises it. A changed colour name therefore changes the path looked for, and the
    // asset must be renamed with it.
    static std::string BreakerExplosion1() { return Effect("Explosion", 1); }
    static std::string BreakerExplosion2() { return Effect("Explosion", 2); }
    static std::string BreakerExplosion3() { return Effect("Explosion", 3); }
    static std::string BreakerExplosion4() { return Effect("Explosion", 4); }
    static std::string BreakerExplosion5() { return Effect("Explosion", 5); }
    static std::string BreakerExplosion6() { return Effect("Explosion", 6); }
    // One striped effect per colour; the path says nothing of direction, so columns and rows of a
    // colour share it.
    static std::string ColRowBreaker1() { return Effect("Striped", 1); }
    static std::string ColRowBreaker2() { return Effect("Striped", 2); }
    static std::string ColRowBreaker3() { return Effect("Striped", 3); }
    static std::string ColRowBreaker4() { return Effect("Striped", 4); }
    static std::string ColRowBreaker5() { return Effect("Striped", 5); }
    static std::string ColRowBreaker6() { return Effect("Striped", 6); }
    static std::string RainbowExplosion() { return "Effects/Rainbow"; }
    static std::string RingExplosion() { return "Effects/Moves Ring"; }
    static std::string MarshmallowExplosion() { return "Effects/Marshmallow Explosion"; }
    static std::string ChocolateExplosion() { return "Effects/Chocolate Explosion"; }
    static std::string BoosterActive() { return "Effects/Booster Active"; }
    static std::string StarExplode() { return "Effects/StarExplode"; }
    // Numbered adds the digit directly, giving "StripeAnim/StripeAnim1"; the folder and the file
    // stem have the same name, which is not a doubled prefix.
    static std::string ColumnBreakerAnimation1() { return Numbered("StripeAnim/StripeAnim", 1); }
    static std::string ColumnBreakerAnimation2() { return Numbered("StripeAnim/StripeAnim", 2); }
    static std::string ColumnBreakerAnimation3() { return Numbered("StripeAnim/StripeAnim", 3); }
    static std::string ColumnBreakerAnimation4() { return Numbered("StripeAnim/StripeAnim", 4); }
    static std::string ColumnBreakerAnimation5() { return Numbered("StripeAnim/StripeAnim", 5); }
    static std::string ColumnBreakerAnimation6() { return Numbered("StripeAnim/StripeAnim", 6); }
    // The big variants lie in the same folder, so only the stem differs:
    // "StripeAnim/BigStripeAnim1".
    static std::string BigColumnBreakerAnimation1() { return Numbered("StripeAnim/BigStripeAnim", 1); }
    static std::string BigColumnBreakerAnimation2() { return Numbered("StripeAnim/BigStripeAnim", 2); }
    static std::string BigColumnBreakerAnimation3() { return Numbered("StripeAnim/BigStripeAnim", 3); }
    static std::string BigColumnBreakerAnimation4() { return Numbered("StripeAnim/BigStripeAnim", 4); }
    static std::string BigColumnBreakerAnimation5() { return Numbered("StripeAnim/BigStripeAnim", 5); }
    static std::string BigColumnBreakerAnimation6() { return Numbered("StripeAnim/BigStripeAnim", 6); }
    static std::string StarGold() { return "Prefabs/PlayScene/UI/StarGold"; }
    // Gives the same path as StarGold; the two names let callers be pointed at different templates
    // later by changing one line.
    static std::string ProgressGoldStar() { return "Prefabs/PlayScene/UI/StarGold"; }
    static std::string Mask() { return "Prefabs/PlayScene/Mask"; }
    // Takes the path from Transition, so the catalogue and the screen change cannot name different
    // images.
    static std::string LoadingImage() { return Transition::kLoadingImage; }
    // The name is appended as it stands, with no check: an empty one gives "Cakes/", which names
    // no image.
    static std::string Cake(const std::string& name) { return "Cakes/" + name; }

    // Tutorial steps, "Prefabs/PlayScene/Help/" + the step's name.
    static std::string Level1Step1() { return Help("Level1Step1"); }
    // Each step function repeats its own name as the string, and that string is the file name, so
    // a renamed step must be changed in both places and on disk.
    static std::string Level1Step2() { return Help("Level1Step2"); }
    static std::string Level1Step3() { return Help("Level1Step3"); }
    static std::string Level2Step1() { return Help("Level2Step1"); }
    static std::string Level2Step2() { return Help("Level2Step2"); }
    static std::string Level2Step3() { return Help("Level2Step3"); }
    static std::string Level3Step1() { return Help("Level3Step1"); }
    static std::string Level3Step2() { return Help("Level3Step2"); }
    static std::string Level3Step3() { return Help("Level3Step3"); }
    static std::string Level3Step4() { return Help("Level3Step4"); }
    static std::string Level3Step5() { return Help("Level3Step5"); }
    static std::string Level4Step1() { return Help("Level4Step1"); }
    static std::string Level4Step2() { return Help("Level4Step2"); }
    static std::string Level4Step3() { return Help("Level4Step3"); }
    static std::string Level5Step1() { return Help("Level5Step1"); }
    static std::string Level5Step2() { return Help("Level5Step2"); }
    static std::string Level6Step1() { return Help("Level6Step1"); }
    static std::string Level7Step1() { return Help("Level7Step1"); }
    static std::string Level7Step2() { return Help("Level7Step2"); }
    static std::string Level9Step1() { return Help("Level9Step1"); }
    // Three levels, 10, 20 and 23, have "Begin" in the step's name. It is part of the file name:
    // Level10BeginStep1 and a plain Level10Step1 would be different templates.
    static std::string Level10BeginStep1() { return Help("Level10BeginStep1"); }
    static std::string Level12Step1() { return Help("Level12Step1"); }
    static std::string Level12Step2() { return Help("Level12Step2"); }
    static std::string Level13Step1() { return Help("Level13Step1"); }
    static std::string Level13Step2() { return Help("Level13Step2"); }
    static std::string Level15Step1() { return Help("Level15Step1"); }
    static std::string Level15Step2() { return Help("Level15Step2"); }
    static std::string Level16Step1() { return Help("Level16Step1"); }
    static std::string Level18Step1() { return Help("Level18Step1"); }
    static std::string Level18Step2() { return Help("Level18Step2"); }
    static std::string Level20BeginStep1() { return Help("Level20BeginStep1"); }
    static std::string Level23BeginStep1() { return Help("Level23BeginStep1"); }
    static std::string Level25Step1() { return Help("Level25Step1"); }
    static std::string Level25Step2() { return Help("Level25Step2"); }
    static std::string Level31Step1() { return Help("Level31Step1"); }
    static std::string Level61Step1() { return Help("Level61Step1"); }
    static std::string Level76Step1() { return Help("Level76Step1"); }

    // The template of a board item kind (plain cookies, breakers, rainbow, marshmallow,
    // gingerbread, chocolate, rock candy, collectibles); empty for placeholders and NONE.
    static std::string ItemTemplate(ITEM_TYPE type);
    // The waffle and cage templates by layer kind; empty for NONE.
    static std::string WaffleTemplate(WAFFLE_TYPE type);
    // Only CAGE_1 has a template; any other value gives an empty string, so test for that before
    // loading.
    static std::string CageTemplate(CAGE_TYPE type);
    // The explosion effect of a cookie colour (1 to 6); empty for any other number.
    static std::string CookieExplosion(int color);

private:
    // Writes the number in decimal with no padding and no separator, so a prefix that needs an
    // underscore must bring it: "Prefabs/Items/waffle_" and 3 give "Prefabs/Items/waffle_3".
    static std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }
    // "Effects/<kind> (Blue)" … with the colour name capitalised.
    static std::string Effect(std::string_view kind, int color);
    // Keeps the tutorial folder in one place; "Level1Step2" becomes
    // "Prefabs/PlayScene/Help/Level1Step2".
    static std::string Help(std::string_view step) { return "Prefabs/PlayScene/Help/" + std::string(step); }

    // Belongs to the object, not the class, so a second Configure starts with none. A name enters
    // only after a scene value was stored, and this class does not remove one, so the scene's
    // claim lasts as long as the object.
    std::set<std::string> sceneGiven_;  // fields the scene set; the tunables file leaves them alone
};

// Registers Configure as a template component type ("Configure").
void RegisterConfigComponents();

}  // namespace crumble
