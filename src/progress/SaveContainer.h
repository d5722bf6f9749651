// The save file's outer layer: one string record in the MS-NRBF binary format, byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace crumble::SaveContainer {

// Header record, string record (object id 1, 7-bit length prefix, UTF-8 bytes), end record.
std::string Wrap(std::string_view text);
// The string inside `bytes`; fails on any byte that differs from the layout Wrap writes, on a
// length prefix that runs past the end, or on bytes left over after the end record.
Result<std::string> Unwrap(std::string_view bytes);

}  // namespace crumble::SaveContainer
