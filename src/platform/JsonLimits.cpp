// Nesting scan and message previews for JSON read from outside.
#include "platform/JsonLimits.h"

namespace crumble {

// One pass counts open brackets against the limit without recursion and stops at the first one too
// deep; the other helper shortens long text for messages.
bool JsonNestsDeeper(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

namespace detail {
std::string CutPreview(std::string text) {
    // A cut text comes out 43 bytes long: 40 kept and three dots.
    constexpr std::size_t kLongest = 40;
    if (text.size() <= kLongest) return text;
    text.resize(kLongest);
    return text + "...";
}
}  // namespace detail

}  // namespace crumble
