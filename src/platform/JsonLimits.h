// Limits on JSON that comes from outside the program: how deep it may nest, and how much of a
// value a message may show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace crumble {

// Copying, printing and comparing a JSON value recurse once per level, so a crafted file with
// thousands of nested lists would overflow the stack. None of our files nests beyond a dozen.
constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of `text` nest deeper than `maxDepth` (text inside strings is
// skipped). A text that is not JSON at all may still pass; the parser says so.
bool JsonNestsDeeper(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses JSON read from a file or the command line; fails with "not JSON" or
// "nested deeper than 64 levels".
template <class Json = nlohmann::json>
Result<Json> ParseOutsideJson(std::string_view text) {
    if (JsonNestsDeeper(text))
        return Result<Json>::Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return Result<Json>::Fail("not JSON");
    return Result<Json>::Ok(std::move(doc));
}

namespace detail {
std::string CutPreview(std::string text);
}

// A value as a message shows it: numbers, words and short texts as JSON, long texts cut, and
// lists and objects by kind and size, never printed whole.
template <class Json>
std::string JsonPreview(const Json& v) {
    if (v.is_array()) return "a list of " + std::to_string(v.size());
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " members";
    return detail::CutPreview(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace crumble
