// crumble-level kinds [--json]: the kind table, the level tileset and the names level files use,
// as the game holds them, for the tools that write levels, the tileset and the Tiled project.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "level/Tileset.h"

namespace crumble::leveltool {
namespace {

// Prints the game's built-in item, tile, colour and target tables to standard output, either as
// aligned text for a reader or as one JSON document for the level tools. Kinds picks the form from
// its arguments: PrintText walks kItemKinds alone, while Table also gathers the tileset, the
// targets and the name lists. Both forms take their words from HurtByName and BlastName, so a
// renamed value changes in both. Nothing is read from disk or kept between calls.
int Kinds(const Args& args);
// Needs the declaration above, because this entry takes the address of Kinds while Kinds hands the
// entry to UsageError.
const Command kKinds{"kinds", "kinds [--json]",
                     "print the kind table (every column), the level tileset and the colour, target and layer names "
                     "as the game holds them; --json for the level tools",
                     Kinds};

// The switches name every value, so a new one does not build until it has its name here.
const char* HurtByName(HURT_BY h) {
    switch (h) {
        case HURT_BY::NOTHING:
            return "nothing";
        case HURT_BY::DIRECT:
            return "direct";
        case HURT_BY::BESIDE:
            return "beside";
        case HURT_BY::OWN_COLOR_BESIDE:
            return "own colour beside";
    }
    // Reached only by a value outside the enumerators. It stands after the switch because a
    // default label would silence the compiler's missing-case warning.
    return "?";
}

const char* BlastName(BLAST b) {
    switch (b) {
        case BLAST::NONE:
            return "none";
        case BLAST::COLUMN:
            return "column";
        case BLAST::ROW:
            return "row";
        case BLAST::BOMB:
            return "bomb";
        case BLAST::X:
            return "x";
    }
    return "?";
}

// ordered_json keeps insertion order, so the assignments below fix the order of the keys in the
// output. Empty names stay empty strings here, whereas PrintText shows a placeholder for some of
// them.
nlohmann::ordered_json KindJson(const ItemKind& k) {
    auto has = [&k](unsigned flag) { return (k.flags & flag) != 0; };
    nlohmann::ordered_json row;
    row["type"] = ToInt(k.type);
    row["name"] = std::string(k.name);
    row["template"] = std::string(k.templatePath);
    row["colour"] = k.color;
    row["family"] = std::string(FamilyName(k.family));
    row["matchable"] = has(kMatchable);
    row["movable"] = has(kMovable);
    row["destroyable"] = has(kDestroyable);
    row["falls"] = has(kFalls);
    row["hurtsNeighbours"] = has(kHurtsNeighbours);
    row["peelsWaffle"] = has(kPeelsWaffle);
    row["target"] = std::string(TargetKindOf(k.target).name);
    row["targetType"] = ToInt(k.target);
    row["flyingName"] = std::string(k.flyingName);
    row["flyingTemplate"] = std::string(k.flyingTemplate);
    row["token"] = std::string(k.token);
    row["hurtBy"] = HurtByName(k.hurtBy);
    row["hitBecomes"] = std::string(ItemName(k.hitBecomes));
    row["blast"] = BlastName(k.blast);
    row["sound"] = std::string(k.sound);
    row["effect"] = std::string(k.effect);
    return row;
}

template <class Names>
nlohmann::ordered_json NameList(const Names& names) {
    // Starting from an explicit array makes an empty list print as [] instead of null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::string_view n : names) out.push_back(std::string(n));
    return out;
}

nlohmann::ordered_json Table() {
    nlohmann::ordered_json doc;
    doc["kinds"] = nlohmann::ordered_json::array();
    for (const ItemKind& k : kItemKinds) doc["kinds"].push_back(KindJson(k));
    // Tile id k of every level's tileset; a layer value is id + 1.
    doc["tileset"] = nlohmann::ordered_json::array();
    // Each inner brace pair is a string key with its value, which the JSON library turns into one
    // object per tile.
    for (const CanonicalTile& t : CanonicalTileset())
        doc["tileset"].push_back({{"id", t.id}, {"name", t.name}, {"image", t.image}});
    doc["colours"] = NameList(kColorNames);
    // The target types by number (the level project's list), and each type's row.
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    nlohmann::ordered_json targetKinds = nlohmann::ordered_json::array();
    for (const TargetKind& t : kTargetKinds) {
        // Names go out in table order, so an index here equals the type number only while
        // kTargetKinds is sorted by type without gaps; the rows of targetKinds carry the number
        // themselves.
        targets.push_back(std::string(t.name));
        targetKinds.push_back({{"type", ToInt(t.type)},
                               {"name", std::string(t.name)},
                               {"colours", t.colors},
                               {"picture", std::string(TargetPicture(t.type, 1))}});
    }
    doc["targets"] = targets;
    doc["targetKinds"] = targetKinds;
    doc["tiles"] = NameList(kTileNames);
    doc["waffles"] = NameList(kWaffleNames);
    doc["cages"] = NameList(kCageNames);
    return doc;
}

void PrintText() {
    // The column widths here and in the row format below must be changed together.
    std::printf("%-4s %-28s %-14s %-3s %-35s %-18s %-12s %-7s %-22s %s\n", "type", "name", "family", "col",
                "can (match move destroy fall hurt peel)", "hurt by", "becomes", "blast", "target", "sound / effect");
    for (const ItemKind& k : kItemKinds) {
        // Each set flag adds its word and a space, so matchable plus falls gives "match fall ".
        // All six come to 34 characters, which fits the 35-wide column.
        auto flag = [&k](unsigned f, const char* word) { return (k.flags & f) ? std::string(word) + " " : ""; };
        const std::string can = flag(kMatchable, "match") + flag(kMovable, "move") + flag(kDestroyable, "destroy") +
                                flag(kFalls, "fall") + flag(kHurtsNeighbours, "hurt") + flag(kPeelsWaffle, "peel");
        const std::string becomes(ItemName(k.hitBecomes).empty() ? "-" : ItemName(k.hitBecomes));
        // The string_view fields are copied into std::string because %s needs a terminating null;
        // these temporaries live until printf returns.
        std::printf("%-4d %-28s %-14s %-3d %-35s %-18s %-12s %-7s %-22s %s / %s\n", ToInt(k.type),
                    k.name.empty() ? "(none)" : std::string(k.name).c_str(), std::string(FamilyName(k.family)).c_str(),
                    k.color, can.c_str(), HurtByName(k.hurtBy), becomes.c_str(), BlastName(k.blast),
                    std::string(TargetKindOf(k.target).name).c_str(),
                    k.sound.empty() ? "-" : std::string(k.sound).c_str(),
                    k.effect.empty() ? "-" : std::string(k.effect).c_str());
    }
}

int Kinds(const Args& args) {
    // The size is tested before args[0] is read, so an empty list falls through to the text form.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--json")) return UsageError(kKinds);
    if (args.empty()) {
        PrintText();
        return 0;
    }
    // dump(1) indents by one space per level and adds no final newline, hence the one in the
    // format.
    std::printf("%s\n", Table().dump(1).c_str());
    return 0;
}

}  // namespace

CRUMBLE_LEVEL_COMMAND(kKinds);

}  // namespace crumble::leveltool
