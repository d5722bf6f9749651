// The MS-NRBF one-string record of the save file.
#include "progress/SaveContainer.h"

#include <array>
#include <cstdint>

namespace crumble::SaveContainer {
namespace {
// Serialization header (root id 1, header id -1, version 1.0), then the string record's tag and id.
constexpr std::array<unsigned char, 22> kHead = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};
constexpr unsigned char kEnd = 0x0B;
// A 7-bit length prefix holds at most five bytes and the length is a non-negative int32.
constexpr int kMaxPrefixBytes = 5;
}  // namespace

std::string Wrap(std::string_view text) {
    std::string out(reinterpret_cast<const char*>(kHead.data()), kHead.size());
    std::uint32_t n = static_cast<std::uint32_t>(text.size());
    do {
        unsigned char b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(static_cast<char>(b));
    } while (n);
    out.append(text);
    out.push_back(static_cast<char>(kEnd));
    return out;
}

Result<std::string> Unwrap(std::string_view bytes) {
    using R = Result<std::string>;
    if (bytes.size() < kHead.size() + 2)
        return R::Fail("the save container is too short (" + std::to_string(bytes.size()) + " bytes)");
    for (std::size_t i = 0; i < kHead.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) != kHead[i])
            return R::Fail("the save container header differs at byte " + std::to_string(i));
    std::size_t pos = kHead.size();
    std::uint64_t length = 0;
    for (int shift = 0, count = 0;; shift += 7, ++count) {
        if (count == kMaxPrefixBytes) return R::Fail("the string length prefix is too long");
        if (pos >= bytes.size()) return R::Fail("the save container ends inside the length prefix");
        unsigned char b = static_cast<unsigned char>(bytes[pos++]);
        length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    // Bounded by what the file holds, so a damaged prefix never asks for a huge buffer.
    if (length > bytes.size() - pos || bytes.size() - pos - length < 1)
        return R::Fail("the string length " + std::to_string(length) + " runs past the end of the file");
    std::string text(bytes.substr(pos, length));
    pos += length;
    if (static_cast<unsigned char>(bytes[pos]) != kEnd) return R::Fail("the end record is missing");
    if (pos + 1 != bytes.size()) return R::Fail("bytes follow the end record");
    return R::Ok(std::move(text));
}

}  // namespace crumble::SaveContainer
