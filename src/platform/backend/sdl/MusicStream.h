// A looping music track decoded as it plays, through a small queue in the sound device's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/OggReader.h"

struct _SDL_AudioStream;

namespace crumble {

// Decoding a whole minute-long loop for the mixer costs about 25 MB of samples; this holds the
// compressed file, the decoder and at most one decoded piece plus one request of converted
// samples. The samples are the ones a whole decode would give (the same decoder output, the same
// conversion to the device's format), and after the last one the first follows, so the loop
// point is where it always was.
class MusicStream {
public:
    static constexpr int pieceFrames = 1024;  // decoded per step, in the file's own frames

    // None when the bytes are not Ogg Vorbis the reader opens. `format` is SDL's sample format.
    static std::unique_ptr<MusicStream> Open(std::vector<unsigned char> bytes, std::uint16_t format, int channels,
                                             int rate);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Writes `bytes` bytes of the device's format into `out`, going on at the start after the end.
    void Fill(std::uint8_t* out, int bytes);

    // Converted samples waiting for the next Fill, in bytes.
    std::size_t queuedBytes() const;
    // Everything the stream keeps besides the decoder's fixed tables: the file, the piece buffer
    // and the queue.
    std::size_t heldBytes() const;
    // Times the track has come back to its start.
    std::uint64_t loops() const { return loops_; }
    // Bytes of one frame in the device's format.
    int deviceFrameBytes() const { return deviceFrameBytes_; }

private:
    MusicStream(std::unique_ptr<OggReader> reader, _SDL_AudioStream* stream, int deviceFrameBytes);
    std::unique_ptr<OggReader> reader_;
    _SDL_AudioStream* stream_;
    std::vector<std::uint8_t> piece_;
    int deviceFrameBytes_;
    std::uint64_t loops_ = 0;
    bool silent_ = false;  // a track that gives no samples even from its start plays silence
};

}  // namespace crumble
