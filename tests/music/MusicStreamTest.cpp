// The streamed music plays the samples a whole decode gave, loops at the same point, and holds only a small buffer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Resources.h"
#include "platform/backend/sdl/MusicStream.h"
#include "platform/backend/sdl/SdlAudio.h"

namespace crumble {
namespace {

std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::filesystem::path kAssets = CRUMBLE_ASSETS_DIR;

// The mixer opened as the game opens it (48 kHz stereo floats) on the dummy driver.
class MusicStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudioDevice(SdlAudioSink::rate, AUDIO_F32SYS, 2, SdlAudioSink::bufferFrames, nullptr, 0), 0)
            << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Both music tracks, streamed in device-sized requests across the end of the track, give byte
// for byte what the mixer's whole decode of the file holds, and after its last byte its first.
TEST_F(MusicStreamTest, PlaysTheWholeDecodeAndLoopsToItsStart) {
    for (const char* track : {"Sounds/music_map.ogg", "Sounds/music_play.ogg"}) {
        const auto file = kAssets / track;
        Mix_Chunk* whole = Mix_LoadWAV(file.string().c_str());
        ASSERT_NE(whole, nullptr) << Mix_GetError();
        auto stream = MusicStream::Open(Bytes(file), AUDIO_F32SYS, 2, SdlAudioSink::rate);
        ASSERT_NE(stream, nullptr) << track;

        const int request = SdlAudioSink::bufferFrames * stream->deviceFrameBytes();
        const std::size_t length = whole->alen;
        std::vector<std::uint8_t> out(static_cast<std::size_t>(request));
        std::size_t at = 0, mismatches = 0, firstMismatch = 0;
        // One and a half times through: the seam and the second pass are compared too.
        while (at < length + length / 2) {
            stream->Fill(out.data(), request);
            for (int i = 0; i < request; ++i, ++at)
                if (out[static_cast<std::size_t>(i)] != whole->abuf[at % length] && mismatches++ == 0)
                    firstMismatch = at;
        }
        EXPECT_EQ(mismatches, 0u) << track << ": first differing byte " << firstMismatch << " of " << length;
        EXPECT_EQ(stream->loops(), 1u) << track;
        Mix_FreeChunk(whole);
    }
}

// Three times through a minute-long track, the converted samples waiting never exceed one
// decoded piece plus one request, and everything held stays near the compressed file's size,
// far under the whole decode's 25 MB. A file at another rate (the browser's 32 kHz music)
// goes through the resampler with the same bound.
TEST_F(MusicStreamTest, HoldsOnlyASmallBufferHoweverLongItPlays) {
    struct Case {
        std::uint16_t format;
        int channels, rate;
    } cases[] = {
        {AUDIO_F32SYS, 2, 48000}, {AUDIO_S16SYS, 2, 48000}, {AUDIO_F32SYS, 2, 44100}, {AUDIO_S16SYS, 1, 22050}};
    const auto file = kAssets / "Sounds/music_map.ogg";
    const std::size_t fileBytes = std::filesystem::file_size(file);
    for (const Case& c : cases) {
        auto stream = MusicStream::Open(Bytes(file), c.format, c.channels, c.rate);
        ASSERT_NE(stream, nullptr);
        const int request = SdlAudioSink::bufferFrames * stream->deviceFrameBytes();
        // A piece of the file's frames as the device has them, with room for the resampler's rounding.
        const double ratio = static_cast<double>(c.rate) / 48000;
        const std::size_t piece =
            static_cast<std::size_t>((MusicStream::pieceFrames * ratio + 64) * stream->deviceFrameBytes());
        std::vector<std::uint8_t> out(static_cast<std::size_t>(request));
        std::size_t mostQueued = 0, mostHeld = 0;
        const std::size_t frames = static_cast<std::size_t>(3.2 * 65.5 * c.rate);
        for (std::size_t done = 0; done < frames; done += SdlAudioSink::bufferFrames) {
            stream->Fill(out.data(), request);
            mostQueued = std::max(mostQueued, stream->queuedBytes());
            mostHeld = std::max(mostHeld, stream->heldBytes());
        }
        EXPECT_EQ(stream->loops(), 3u) << c.rate;
        EXPECT_LE(mostQueued, piece + static_cast<std::size_t>(request)) << c.rate;
        EXPECT_LE(mostHeld, fileBytes + 64 * 1024) << c.rate;
    }
}

// Damaged or foreign bytes open no stream, and a track cut after its headers plays silence
// rather than spinning on an end that gives nothing.
TEST_F(MusicStreamTest, RefusesWhatIsNotVorbisAndPlaysSilenceWhereATrackGivesNothing) {
    EXPECT_EQ(MusicStream::Open({}, AUDIO_F32SYS, 2, 48000), nullptr);
    EXPECT_EQ(MusicStream::Open(Bytes(kAssets / "Sounds/drop.wav"), AUDIO_F32SYS, 2, 48000), nullptr);
    std::vector<unsigned char> cut = Bytes(kAssets / "Sounds/music_map.ogg");
    // Only the header pages: the first audio packet starts a page of its own, the first page
    // whose granule position (bytes 6-13 of a page) is not 0.
    std::size_t at = 0;
    while (at + 27 < cut.size() && std::memcmp(&cut[at], "OggS", 4) == 0) {
        bool granule = false;
        for (int b = 6; b < 14; ++b) granule = granule || cut[at + static_cast<std::size_t>(b)] != 0;
        if (granule) break;
        std::size_t size = 27 + cut[at + 26];
        for (int s = 0; s < cut[at + 26]; ++s) size += cut[at + 27 + static_cast<std::size_t>(s)];
        at += size;
    }
    ASSERT_GT(at, 0u);
    cut.resize(at);
    auto stream = MusicStream::Open(cut, AUDIO_F32SYS, 2, 48000);
    if (!stream) GTEST_SKIP() << "the decoder refuses a track with no audio page";
    std::vector<float> out(1024, 1.0f);
    for (int i = 0; i < 4; ++i) stream->Fill(reinterpret_cast<std::uint8_t*>(out.data()), 4096);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

// The game's sound sink streams a scene's music loop: what it holds for the track is the
// stream's small buffer, and it is freed once the channel has gone quiet after a stop.
TEST(MusicSinkTest, TheMusicLoopIsStreamedAndFreedAfterItsStop) {
    Resources::SetRoots({kAssets});
    auto sink = SdlAudioSink::Open();
    ASSERT_NE(sink, nullptr);
    sink->Play(1, "Sounds/music_map", 1.0f, true);
    const std::size_t held = sink->streamedBytes();
    EXPECT_GT(held, 0u);
    EXPECT_LT(held, 2u * 1024 * 1024);
    sink->Stop(1);
    SDL_Delay(SdlAudioSink::stopAfterMs + 150);
    sink->Play(2, "Sounds/music_play", 1.0f, true);
    EXPECT_LE(sink->streamedBytes(), std::filesystem::file_size(kAssets / "Sounds/music_play.ogg") + 256 * 1024);
}

}  // namespace
}  // namespace crumble
