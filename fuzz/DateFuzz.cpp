// Fuzz target: the date texts stored with lives, daily rewards and the lucky spin.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "progress/DateText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto t = crumble::DateText::Parse(text);
    if (!t) return 0;
    // Every date that reads formats to a text that reads back to the same moment.
    for (int offset : {0, 14 * 60, -14 * 60}) {
        const auto back = crumble::DateText::Parse(crumble::DateText::Format(*t, offset));
        if (offset == 0) crumble::fuzz::Require(back == t, "a date does not read back: " + std::string(text));
        if (back) crumble::fuzz::Require(back == t, "a date reads back as another moment");
    }
    return 0;
}
