// The names of the save file and of its members, as the configuration names them.
#pragma once

namespace crumble::SaveKeys {
// Gives the save file's name and its JSON member names as compile-time C strings. The spellings
// belong to the stored format: a member that is not found under its expected name makes
// SaveRecord::FromJson fail, so renaming one shuts out existing saves.
inline constexpr const char* game_data = "cookie.dat";
inline constexpr const char* opened_level = "opened_level";
inline constexpr const char* level_statistics = "level_statistics";
// This and the next two are members of one entry in the level_statistics list, not of the
// top-level object.
inline constexpr const char* level_star = "level_star";
inline constexpr const char* level_score = "level_score";
inline constexpr const char* level_number = "level_number";
inline constexpr const char* player_coin = "player_coin";
inline constexpr const char* single_breaker = "single_breaker";
inline constexpr const char* row_breaker = "row_breaker";
inline constexpr const char* column_breaker = "column_breaker";
inline constexpr const char* rainbow_breaker = "rainbow_breaker";
inline constexpr const char* oven_breaker = "oven_breaker";
inline constexpr const char* begin_five_moves = "begin_five_moves";
inline constexpr const char* begin_rainbow = "begin_rainbow";
inline constexpr const char* begin_bomb_breaker = "begin_bomb_breaker";
}  // namespace crumble::SaveKeys
