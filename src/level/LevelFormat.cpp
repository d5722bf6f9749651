// Writing level documents in their readable layout.
#include "level/LevelFormat.h"

#include "platform/JsonLimits.h"

namespace crumble {
namespace {

bool IsScalar(const LevelJson& v) { return !v.is_array() && !v.is_object(); }

// Works for arrays and objects alike, since iterating an object visits its values. An empty
// container passes, so Write tests for empty first.
bool AllScalar(const LevelJson& v) {
    for (const auto& e : v)
        if (!IsScalar(e)) return false;
    return true;
}

// An entry of a list that reads best on one line: plain values, or objects of plain values (a
// tile {"id", "image", …}, a property {"name", "type", "value": {…}}).
bool IsFlatEntry(const LevelJson& v) {
    // Allows one level of nesting and no more: a member may be an object of plain values, but an
    // array member, or an object inside that object, sends the entry to the multi-line layout.
    if (!v.is_object()) return false;
    for (const auto& e : v)
        if (!IsScalar(e) && !(e.is_object() && AllScalar(e))) return false;
    return true;
}

void WriteInline(const LevelJson& v, std::string& out) {
    if (!v.is_object() || v.empty()) {
        // Anything that is not an object, arrays included, is dumped compactly as it is.
        out += v.is_object() ? "{}" : v.dump();
        return;
    }
    out += "{";
    bool first = true;
    for (const auto& [key, value] : v.items()) {
        // The key is turned into a JSON string first so that dump() adds its quotes and escapes.
        out += (first ? "" : ", ") + LevelJson(key).dump() + ": ";
        WriteInline(value, out);
        first = false;
    }
    out += "}";
}

// The caller has already written the indentation and any key before the value, so this adds only
// what follows. `inner` indents the children and `pad` the closing bracket. `isData` holds just
// for the direct value of a "data" key; list entries pass false.
void Write(const LevelJson& v, int indent, int rowLength, bool isData, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    if (IsScalar(v)) {
        out += v.dump();
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
        } else if (AllScalar(v) && isData && rowLength > 0) {
            out += "[\n";
            // With a rowLength of 9, indices 0, 9, 18 and so on begin an indented line, and index
            // 8 ends its line because (8 + 1) % 9 is 0. The last value gets no comma, even when it
            // ends a short row.
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i % static_cast<std::size_t>(rowLength) == 0) out += inner;
                out += v[i].dump();
                if (i + 1 < v.size()) out += (i + 1) % static_cast<std::size_t>(rowLength) == 0 ? ",\n" : ", ";
            }
            out += "\n" + pad + "]";
        } else if (AllScalar(v)) {
            out += "[";
            for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
            out += "]";
        } else {
            out += "[\n";
            for (std::size_t i = 0; i < v.size(); ++i) {
                out += inner;
                if (IsFlatEntry(v[i]))
                    WriteInline(v[i], out);
                else
                    Write(v[i], indent + 2, rowLength, false, out);
                out += i + 1 < v.size() ? ",\n" : "\n";
            }
            out += pad + "]";
        }
    } else if (v.empty()) {
        out += "{}";
    } else if (AllScalar(v) && v.size() <= 2) {
        // Two plain members fit on one line and a third opens the multi-line form. List entries
        // are not bound by this limit, since they reach WriteInline through IsFlatEntry.
        WriteInline(v, out);
    } else {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, value] : v.items()) {
            out += inner + LevelJson(key).dump() + ": ";
            Write(value, indent + 2, rowLength, key == "data", out);
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    }
}

}  // namespace

Result<LevelJson> ParseLevelJson(std::string_view text) { return ParseOutsideJson<LevelJson>(text); }

std::string FormatLevelDocument(const LevelJson& doc) {
    // Stays 0 when the document has no usable width, and Write then puts "data" on one line like
    // any other list of plain values.
    int width = 0;
    if (doc.is_object() && doc.contains("width")) {
        // The width may be a number or text, as LevelLoader::Parse also accepts. atoi turns text
        // that is no number into 0, so formatting goes on without row breaks.
        const auto& w = doc["width"];
        if (w.is_number_integer())
            width = w.get<int>();
        else if (w.is_string())
            width = std::atoi(w.get<std::string>().c_str());
    }
    std::string out;
    Write(doc, 0, width, false, out);
    out += "\n";
    return out;
}

}  // namespace crumble
