// Every "Sounds/..." clip named by a template (the effect catalogue, scene music) has a WAV or OGG file with sound in
// it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

// Judges sound files by their headers and applies that to the clips the asset JSON names.
// SoundFault returns the reason a file is refused, or an empty string, reading numbers through the
// little-endian helpers, which check no bounds themselves. One test feeds it small files built in
// memory by Wav; the other gathers "Sounds/" strings with CollectClips, locates each file and
// passes its bytes to SoundFault.
std::uint32_t Le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
// Each byte goes through uint8_t because a signed char of 0x80 or more would extend its sign into
// the result. Bytes 0x22 0x56 give 0x5622, or 22050.
std::uint16_t Le16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Empty when `bytes` is a PCM WAV with a non-empty data chunk, or an Ogg Vorbis stream; else why not.
std::string SoundFault(const std::string& bytes) {
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        if (bytes.size() < 28) return "truncated Ogg page";
        // An Ogg page header is 27 bytes plus a segment table whose length is in byte 26, so with
        // one segment the first packet starts at 28.
        std::size_t packet = 27 + std::uint8_t(bytes[26]);
        if (bytes.size() < packet + 7 || bytes.compare(packet, 7, "\x01vorbis") != 0) return "Ogg stream is not Vorbis";
        // Judged by size alone: with the packet at 28, the file must be longer than 92 bytes.
        if (bytes.size() <= packet + 64) return "Ogg file holds no audio";
        return "";
    }
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return "neither WAV nor OGG";
    bool pcm = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        std::uint32_t size = Le32(bytes, at + 4);
        // Subtracting from the file size avoids overflow with a huge chunk size, and the loop
        // condition keeps the subtraction from going below zero.
        if (size > bytes.size() - at - 8) return "chunk '" + id + "' runs past the end";
        if (id == "fmt ") {
            // The 16 bytes required here, with the check above, keep the reads up to at + 23
            // inside the file.
            if (size < 16) return "short fmt chunk";
            std::uint16_t format = Le16(bytes, at + 8), channels = Le16(bytes, at + 10);
            std::uint16_t bits = Le16(bytes, at + 22);
            if (format != 1 || channels == 0 || Le32(bytes, at + 12) == 0 || (bits != 8 && bits != 16))
                return "not 8/16-bit PCM";
            pcm = true;
        } else if (id == "data") {
            if (!pcm) return "data before fmt";
            return size == 0 ? "empty data chunk" : "";
        }
        // An odd-sized chunk is followed by a pad byte its size does not count: a 3-byte body
        // moves on by 8 + 3 + 1 = 12.
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

// A file that cannot be opened reads as an empty string, which SoundFault then refuses.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Walks arrays and objects to any depth. Iterating an object yields its values, so a clip path
// used as a key is not collected.
void CollectClips(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.rfind("Sounds/", 0) == 0) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectClips(item, out);
    }
}

// Holds only the chunks, in the order of the calls, so a test can also build a malformed file;
// Done puts the 12-byte header in front of a copy.
struct Wav {
    std::string bytes;
    Wav& Chunk(const char* id, std::string body) {
        bytes += id;
        for (int k = 0; k < 4; ++k) bytes += char((body.size() >> (8 * k)) & 0xff);
        bytes += body;
        if (body.size() & 1) bytes += '\0';  // chunks are padded to even length
        return *this;
    }
    // Only the low byte of each argument is stored, so both must stay below 256. Byte rate and
    // block align stay zero, since SoundFault does not read them.
    static std::string Fmt(std::uint16_t format, std::uint16_t bits) {
        std::string f(16, '\0');
        f[0] = char(format);
        f[2] = 1;                        // mono
        f[4] = char(0x22), f[5] = 0x56;  // 22050 Hz
        f[14] = char(bits);
        return f;
    }
    std::string Done() const {
        std::string riff = "RIFF....WAVE" + bytes;
        std::uint32_t size = std::uint32_t(riff.size() - 8);
        std::memcpy(&riff[4], &size, 4);  // little-endian hosts only; fine for a fixture
        return riff;
    }
};

TEST(SoundFiles, HeaderCheckTellsPlayableFromBroken) {
    std::string ogg = "OggS" + std::string(22, '\0') + char(1) + char(30) + "\x01vorbis" + std::string(200, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    // The cut-short case is 48 bytes whole: 12 of header, 24 of fmt chunk, 8 of data header and 4
    // of samples. Cut to 46, it has 2 bytes where the chunk claims 4. The "\x7f" literal stands
    // apart because the F of FLAC would be read as another hex digit.
    const Case cases[] = {
        {"16-bit PCM", Wav().Chunk("fmt ", Wav::Fmt(1, 16)).Chunk("data", std::string(4, '\1')).Done(), true},
        {"extra chunk first",
         Wav().Chunk("LIST", "abc").Chunk("fmt ", Wav::Fmt(1, 16)).Chunk("data", std::string(2, '\1')).Done(), true},
        {"Ogg Vorbis", ogg, true},
        {"empty data", Wav().Chunk("fmt ", Wav::Fmt(1, 16)).Chunk("data", "").Done(), false},
        {"no data chunk", Wav().Chunk("fmt ", Wav::Fmt(1, 16)).Done(), false},
        {"float samples", Wav().Chunk("fmt ", Wav::Fmt(3, 32)).Chunk("data", std::string(4, '\1')).Done(), false},
        {"data cut short",
         Wav().Chunk("fmt ", Wav::Fmt(1, 16)).Chunk("data", std::string(4, '\1')).Done().substr(0, 46), false},
        {"Ogg of another codec",
         "OggS" + std::string(22, '\0') + char(1) + char(30) +
             "\x7f"
             "FLAC.." +
             std::string(200, 'x'),
         false},
        {"text", "{ \"name\": \"swap\" }", false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SoundFault(c.bytes).empty(), c.ok) << c.name << ": " << SoundFault(c.bytes);
}

TEST(SoundFiles, EveryClipNamedByATemplateHasAFile) {
    const fs::path assets = CRUMBLE_ASSETS_DIR;
    Resources::SetRoots({assets});

    std::set<std::string> catalogue;
    CollectClips(nlohmann::json::parse(Read(assets / "Prefabs/AudioManager.json")), catalogue);
    // Without this, a catalogue that yields no names would let the test pass with its clips
    // unchecked.
    ASSERT_FALSE(catalogue.empty()) << "the effect catalogue names no clips";

    std::set<std::string> clips = catalogue;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json") continue;
        // Parsing without exceptions skips a file that is not valid JSON, whereas a broken
        // catalogue above throws and fails the test.
        auto j = nlohmann::json::parse(Read(entry.path()), nullptr, false);
        if (!j.is_discarded()) CollectClips(j, clips);
    }

    std::string faults;
    for (const auto& clip : clips) {
        auto file = Resources::Locate(clip);
        if (!file) {
            faults += "\n  " + clip + ": no file";
        } else if (auto why = SoundFault(Read(*file)); !why.empty()) {
            faults += "\n  " + clip + " (" + file->filename().string() + "): " + why;
        }
    }
    EXPECT_TRUE(faults.empty()) << "clips without a playable file:" << faults;
}

}  // namespace
}  // namespace crumble
