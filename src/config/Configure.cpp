// Configure: singleton rule, the tunables file and scene fields, the store page and catalogue helpers.
#include "config/Configure.h"

#include <nlohmann/json.hpp>

#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"

namespace crumble {

// Fills Configure's fields from two JSON sources and turns store, colour and item choices into
// addresses and asset paths. A static table pairs each field's name with a pointer to its member,
// and ApplyFields walks it both for Awake, which brings the tunables file, and for BindFields,
// which brings scene values. The two may run in either order, because names set by a scene are
// remembered and the tunables then skip them. The parsed file is cached per thread. A value of the
// wrong type is logged and leaves its field as it was.
const std::vector<Configure::Field>& Configure::Fields() {
// The # operator makes the JSON key from the member's own spelling, so renaming a member also
// renames the key that the tunables file and scenes must use. The flag is true just where the
// header's initialiser is something other than zero, false or an empty string.
#define CRUMBLE_FIELD(name, hasDefault) \
    Field { #name, &Configure::name, hasDefault }
    // Built on the first call and shared by all Configure objects, since the entries hold member
    // pointers and not addresses inside one object. A member left out here keeps its initialiser
    // whatever the JSON says, and no error tells of it.
    static const std::vector<Field> fields = {
        CRUMBLE_FIELD(swapTime, false),
        CRUMBLE_FIELD(destroyTime, false),
        CRUMBLE_FIELD(dropTime, false),
        CRUMBLE_FIELD(changingTime, false),
        CRUMBLE_FIELD(hintDelay, false),
        CRUMBLE_FIELD(sweepStep, true),
        CRUMBLE_FIELD(scoreItem, false),
        CRUMBLE_FIELD(finishedScoreItem, false),
        CRUMBLE_FIELD(bonus1Star, false),
        CRUMBLE_FIELD(bonus2Star, false),
        CRUMBLE_FIELD(bonus3Star, false),
        CRUMBLE_FIELD(package1Amount, false),
        CRUMBLE_FIELD(package2Amount, false),
        CRUMBLE_FIELD(beginFiveMovesLevel, false),
        CRUMBLE_FIELD(beginRainbowLevel, false),
        CRUMBLE_FIELD(beginBombBreakerLevel, false),
        CRUMBLE_FIELD(beginFiveMovesCost1, false),
        CRUMBLE_FIELD(beginFiveMovesCost2, false),
        CRUMBLE_FIELD(beginRainbowCost1, false),
        CRUMBLE_FIELD(beginRainbowCost2, false),
        CRUMBLE_FIELD(beginBombBreakerCost1, false),
        CRUMBLE_FIELD(beginBombBreakerCost2, false),
        CRUMBLE_FIELD(keepPlayingCost, false),
        CRUMBLE_FIELD(skipLevelCost, false),
        CRUMBLE_FIELD(singleBreakerCost1, false),
        CRUMBLE_FIELD(singleBreakerCost2, false),
        CRUMBLE_FIELD(rowBreakerCost1, false),
        CRUMBLE_FIELD(rowBreakerCost2, false),
        CRUMBLE_FIELD(columnBreakerCost1, false),
        CRUMBLE_FIELD(columnBreakerCost2, false),
        CRUMBLE_FIELD(rainbowBreakerCost1, false),
        CRUMBLE_FIELD(rainbowBreakerCost2, false),
        CRUMBLE_FIELD(ovenBreakerCost1, false),
        CRUMBLE_FIELD(ovenBreakerCost2, false),
        CRUMBLE_FIELD(plusMoves, true),
        CRUMBLE_FIELD(showHint, false),
        CRUMBLE_FIELD(product1Price, false),
        CRUMBLE_FIELD(product2Price, false),
        CRUMBLE_FIELD(product3Price, false),
        CRUMBLE_FIELD(product4Price, false),
        CRUMBLE_FIELD(product5Price, false),
        CRUMBLE_FIELD(product1Coin, false),
        CRUMBLE_FIELD(product2Coin, false),
        CRUMBLE_FIELD(product3Coin, false),
        CRUMBLE_FIELD(product4Coin, false),
        CRUMBLE_FIELD(product5Coin, false),
        CRUMBLE_FIELD(watchVideoCoin, false),
        CRUMBLE_FIELD(autoPopup, false),
        CRUMBLE_FIELD(beginFiveMoves, false),
        CRUMBLE_FIELD(beginRainbow, false),
        CRUMBLE_FIELD(beginBombBreaker, false),
        CRUMBLE_FIELD(touchIsSwallowed, false),
        CRUMBLE_FIELD(maxLevel, true),
        CRUMBLE_FIELD(checkSwap, false),
        CRUMBLE_FIELD(FBLoginCoin, false),
        CRUMBLE_FIELD(encouragingPopup, false),
        CRUMBLE_FIELD(calmCascadeAfter, true),
        CRUMBLE_FIELD(life, false),
        CRUMBLE_FIELD(timer, false),
        CRUMBLE_FIELD(exitDateTime, false),
        CRUMBLE_FIELD(maxLife, false),
        CRUMBLE_FIELD(lifeRecoveryHour, false),
        CRUMBLE_FIELD(lifeRecoveryMinute, false),
        CRUMBLE_FIELD(lifeRecoverySecond, false),
        CRUMBLE_FIELD(recoveryCostPerLife, false),
        CRUMBLE_FIELD(number_of_failed_game, false),
        CRUMBLE_FIELD(failed_times_show_interstitial, true),
        CRUMBLE_FIELD(number_of_won_game, false),
        CRUMBLE_FIELD(won_times_show_interstitial, true),
        CRUMBLE_FIELD(playstore_url, true),
        CRUMBLE_FIELD(mistore_url, true),
        CRUMBLE_FIELD(amzstore_url, true),
        CRUMBLE_FIELD(compile_for, true),
    };
#undef CRUMBLE_FIELD
    return fields;
}

namespace {

// Writes one JSON value into one field; false when the JSON type does not fit the field.
struct FieldWriter {
    // Both references are borrowed, so a writer must not outlive the visit it is made for.
    // std::visit needs an overload for each alternative of Member; a new field type without one
    // does not compile.
    Configure& self;
    const nlohmann::json& value;
    bool operator()(int Configure::*m) const {
        // A JSON 5 fits, but 5.0 is a floating-point number to the parser and is refused rather
        // than rounded.
        if (!value.is_number_integer()) return false;
        self.*m = value.get<int>();
        return true;
    }
    bool operator()(float Configure::*m) const {
        // Whole numbers pass as well, so a time may be written as 1 or as 1.0.
        if (!value.is_number()) return false;
        self.*m = value.get<float>();
        return true;
    }
    bool operator()(bool Configure::*m) const {
        // Just true and false fit; 0 and 1 are numbers and count as the wrong type.
        if (!value.is_boolean()) return false;
        self.*m = value.get<bool>();
        return true;
    }
    bool operator()(std::string Configure::*m) const {
        if (!value.is_string()) return false;
        self.*m = value.get<std::string>();
        return true;
    }
};

// An empty object doubles as the mark for "not loaded yet". Because the cache is thread_local,
// each thread that asks parses its own copy.
nlohmann::json& TunablesCache() {
    static thread_local nlohmann::json cache = nlohmann::json::object();
    return cache;
}

}  // namespace

// Each field stands alone: a wrong type adds an error, the remaining fields are still set, and
// earlier writes are not undone. Errors come in table order, not in the order of the JSON.
std::vector<std::string> Configure::ApplyFields(const nlohmann::json& values, bool fromScene) {
    std::vector<std::string> errors;
    if (!values.is_object()) return {"fields are not an object"};
    for (const auto& field : Fields()) {
        auto it = values.find(field.name);
        if (it == values.end()) continue;
        // Values the scene gave win over the tunables file, whichever arrives first.
        if (!fromScene && sceneGiven_.count(field.name)) continue;
        if (!std::visit(FieldWriter{*this, *it}, field.member)) {
            errors.push_back(std::string(field.name) + " has the wrong type: " + JsonPreview(*it));
            continue;
        }
        // Recorded only after the write succeeded, so a scene value of the wrong type does not
        // shut out the tunables. If the scene gives swapTime as a string and the file gives 0.2,
        // the field ends as 0.2.
        if (fromScene) sceneGiven_.insert(field.name);
    }
    return errors;
}

const nlohmann::json& Configure::Tunables() {
    auto& cache = TunablesCache();
    // A failed load leaves the cache empty, so the next call tries the file again; once the cache
    // has a member, this thread does not read it again.
    if (!cache.empty()) return cache;
    auto text = Resources::LoadText(tunablesPath);
    if (!text) {
        Log::Line("Can not load tunables: " + tunablesPath);
        return cache;
    }
    auto parsed = ParseOutsideJson(*text);
    // The result is tested before it is dereferenced, and the message below asks for error() only
    // when there is no value.
    if (!parsed || !parsed->is_object()) {
        Log::Line("Can not load tunables: " + tunablesPath + " is " + (parsed ? "not a JSON object" : parsed.error()));
        return cache;
    }
    cache = std::move(parsed.value());
    return cache;
}

void Configure::Awake() {
    // An object that does not win the claim stops here, without the tunables; it keeps its
    // initialisers and whatever a scene gave it.
    if (!ClaimSingleton(this, instance)) return;
    for (const auto& error : ApplyFields(Tunables())) Log::Line("Tunables: " + error);
}

void Configure::BindFields(FieldBinder& fields) {
    // Collecting the raw values first sends them through the same type checks as the file. Names
    // the scene does not give stay out, so the tunables may still set them.
    nlohmann::json given = nlohmann::json::object();
    for (const auto& field : Fields())
        if (const auto* raw = fields.Raw(field.name)) given[field.name] = *raw;
    for (const auto& error : ApplyFields(given, true)) Log::Line("Configure (" + fields.templatePath() + "): " + error);
}

void RegisterConfigComponents() { Templates::RegisterComponent<Configure>("Configure"); }

void Configure::SaveLifeInfo() {
    // Calling an empty std::function throws, so with no handler installed the save is skipped.
    if (saveLifeInfoHandler) saveLifeInfoHandler(*this);
}

void Configure::OnApplicationPause(bool paused) {
    if (paused)
        SaveLifeInfo();
    else if (resumeHandler)
        resumeHandler(*this);
}

// Saves without relying on a pause having come first; a pause followed by a quit runs the handler
// twice.
void Configure::OnApplicationQuit() { SaveLifeInfo(); }

std::string Configure::BuiltStoreUrl(const std::string& store) {
    if (store == "MISTORE") return CRUMBLE_MISTORE_URL;
    if (store == "AMZSTORE") return CRUMBLE_AMZSTORE_URL;
    return CRUMBLE_PLAYSTORE_URL;
}

const std::string& Configure::StoreUrl() const {
    // The comparison is exact and case-sensitive; any other text, even "mistore", falls through to
    // the Play Store address. The result refers to a member, so it must not outlive this object.
    if (compile_for == "MISTORE") return mistore_url;
    if (compile_for == "AMZSTORE") return amzstore_url;
    return playstore_url;
}

std::string Configure::Effect(std::string_view kind, int color) {
    std::string name(ColorName(color));
    // Shifts an ASCII lower-case letter to upper case: 'b' is 98, and 98 - 97 + 65 = 66, which is
    // 'B'. The empty check keeps name[0] from being written on an empty string.
    if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "Effects/" + std::string(kind) + " (" + name + ")";
}

std::string Configure::CookieExplosion(int color) {
    switch (color) {
        case 1:
            return BlueCookieExplosion();
        case 2:
            return GreenCookieExplosion();
        case 3:
            return OrangeCookieExplosion();
        case 4:
            return PurpleCookieExplosion();
        case 5:
            return RedCookieExplosion();
        case 6:
            return YellowCookieExplosion();
        default:
            return {};
    }
}

std::string Configure::ItemTemplate(ITEM_TYPE type) { return std::string(KindOf(type).templatePath); }

std::string Configure::WaffleTemplate(WAFFLE_TYPE type) {
    const int n = ToInt(type);
    // Kind 2 gives "Prefabs/Items/waffle_2", the same text as Waffle2(); numbers outside 1 to 3
    // give an empty string.
    return n >= 1 && n <= 3 ? Numbered("Prefabs/Items/waffle_", n) : std::string{};
}

std::string Configure::CageTemplate(CAGE_TYPE type) { return type == CAGE_TYPE::CAGE_1 ? Cage1() : std::string{}; }

}  // namespace crumble
