// The key-value settings store (ints, floats, strings), persisted as a file in the data folder.
#pragma once

#include <string>

namespace crumble::SettingsStore {

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes the store to its file (also done by the engine when the app pauses or quits).
void Save();
// Forgets what is in memory and reads the file again (a restart of the store, for tests).
void Reload();

}  // namespace crumble::SettingsStore
