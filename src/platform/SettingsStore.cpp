// The settings store: typed key-value maps kept in "settings.json" in the data folder.
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"

namespace crumble::SettingsStore {

namespace {

struct Store {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    // Sections of other names (a newer build's), kept to be written back.
    nlohmann::json newer = nlohmann::json::object();
    std::filesystem::path file;  // the file the maps came from; empty before the first load
    bool loaded = false;
    bool dirty = false;
};

Store& store() {
    static thread_local Store s;
    return s;
}

std::filesystem::path CurrentFile() { return DataFolder::Path() / "settings.json"; }

// Renames an unreadable file to "<name>.corrupt-<n>" with the first free n; never deletes it.
void KeepAside(const std::filesystem::path& file, const std::string& why) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec)
            Log::Line("Settings file " + file.string() + " is unreadable (" + why +
                      ") and could not be moved aside: " + ec.message() + "; starting with empty settings");
        else
            Log::Line("Settings file " + file.string() + " is unreadable (" + why + "); kept as " + aside.string() +
                      ", starting with empty settings");
        return;
    }
}

void ReadFile(Store& s) {
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    s.newer = nlohmann::json::object();
    s.dirty = false;
    s.loaded = true;
    s.file = CurrentFile();
    std::error_code ec;
    if (!std::filesystem::exists(s.file, ec)) return;

    std::ifstream in(s.file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = ParseOutsideJson(text.str());
    static const nlohmann::json kNone;
    const nlohmann::json& doc = parsed ? *parsed : kNone;
    std::string why;
    if (!parsed)
        why = parsed.error();
    else if (!doc.is_object())
        why = "not a JSON object";
    else
        for (const char* section : {"ints", "floats", "strings"})
            if (doc.contains(section) && !doc[section].is_object()) why = "a section is not an object";
    if (!why.empty()) {
        KeepAside(s.file, why);
        return;
    }
    // Single entries of the wrong kind or out of range (an int beyond 32 bits, a float that is
    // infinite or beyond float) are skipped; the rest of the file is still good.
    if (auto it = doc.find("ints"); it != doc.end())
        for (auto& [key, v] : it->items())
            if (v.is_number_integer() &&
                (v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                                        : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX))
                s.ints[key] = v.get<int>();
    if (auto it = doc.find("floats"); it != doc.end())
        for (auto& [key, v] : it->items())
            if (v.is_number() && std::isfinite(v.get<double>()) &&
                std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
                s.floats[key] = v.get<float>();
    if (auto it = doc.find("strings"); it != doc.end())
        for (auto& [key, v] : it->items())
            if (v.is_string()) s.strings[key] = v.get<std::string>();
    for (auto& [key, v] : doc.items())
        if (key != "ints" && key != "floats" && key != "strings") s.newer[key] = v;
}

// The store for the current data folder, read on first use (and again if the folder changed).
Store& Loaded() {
    Store& s = store();
    if (!s.loaded || s.file != CurrentFile()) ReadFile(s);
    return s;
}

void Forget(Store& s, const std::string& key) {
    s.ints.erase(key);
    s.floats.erase(key);
    s.strings.erase(key);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int GetInt(const std::string& key, int fallback) {
    Store& s = Loaded();
    auto it = s.ints.find(key);
    return it == s.ints.end() ? fallback : it->second;
}

float GetFloat(const std::string& key, float fallback) {
    Store& s = Loaded();
    auto it = s.floats.find(key);
    return it == s.floats.end() ? fallback : it->second;
}

std::string GetString(const std::string& key, const std::string& fallback) {
    Store& s = Loaded();
    auto it = s.strings.find(key);
    return it == s.strings.end() ? fallback : it->second;
}

// A key holds one kind of value; setting it as another kind replaces it.
void SetInt(const std::string& key, int value) {
    Store& s = Loaded();
    Forget(s, key);
    s.ints[key] = value;
    s.dirty = true;
}

void SetFloat(const std::string& key, float value) {
    Store& s = Loaded();
    Forget(s, key);
    s.floats[key] = value;
    s.dirty = true;
}

void SetString(const std::string& key, const std::string& value) {
    Store& s = Loaded();
    Forget(s, key);
    s.strings[key] = value;
    s.dirty = true;
}

bool HasKey(const std::string& key) {
    Store& s = Loaded();
    return s.ints.contains(key) || s.floats.contains(key) || s.strings.contains(key);
}

void DeleteKey(const std::string& key) {
    Store& s = Loaded();
    if (!HasKey(key)) return;
    Forget(s, key);
    s.dirty = true;
}

void DeleteAll() {
    Store& s = Loaded();
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    s.dirty = true;
}

void Save() {
    Store& s = store();
    // Nothing changed: no write (and no data folder is touched by apps that never used the store).
    if (!s.loaded || !s.dirty) return;
    // A second game on the folder keeps its settings in memory: the first one writes.
    if (!DataFolder::ClaimWriter()) return;
    nlohmann::json doc = {{"ints", nlohmann::json::object()},
                          {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (auto& [k, v] : s.ints) doc["ints"][k] = v;
    for (auto& [k, v] : s.floats)
        if (std::isfinite(v)) doc["floats"][k] = v;  // JSON has no NaN or infinity
    for (auto& [k, v] : s.strings) doc["strings"][k] = v;
    for (auto& [k, v] : s.newer.items()) doc[k] = v;
    // Invalid UTF-8 in a key or value is written replaced rather than failing the whole save.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::filesystem::path temp = s.file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, s.file, ec);
    if (!ok || ec) {
        Log::Line("Can not write settings file " + s.file.string());
        std::filesystem::remove(temp, ec);
        return;
    }
    s.dirty = false;
    DataFolder::Changed();
}

void Reload() { ReadFile(store()); }

}  // namespace crumble::SettingsStore
