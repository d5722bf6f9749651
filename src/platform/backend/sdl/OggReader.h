// Ogg Vorbis decoded a piece at a time from the file's bytes, so a long loop never sits in memory as samples.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace crumble {

// Holds the compressed file (a minute of music is under 1 MB) and the decoder's own state; each
// Read decodes only as much as it is asked for. The desktop decodes with libvorbisfile, the
// browser with the stb_vorbis its sound library already carries (the decoder each one's mixer
// uses for a whole Ogg file).
class OggReader {
public:
    // None when the bytes are not an Ogg Vorbis stream the decoder can open.
    static std::unique_ptr<OggReader> Open(std::vector<unsigned char> bytes);
    virtual ~OggReader() = default;

    virtual int channels() const = 0;
    virtual int rate() const = 0;
    // Whether Read gives 32-bit floats (else signed 16-bit), as each decoder gives them to the
    // sound library when it decodes a whole file, so a stream plays the same samples.
    virtual bool floatSamples() const = 0;
    int frameBytes() const { return channels() * (floatSamples() ? 4 : 2); }
    // Up to `frames` interleaved frames into `out`; 0 at the end of the stream (or on a damaged one).
    virtual int Read(void* out, int frames) = 0;
    // Back to the first sample, exactly where a fresh Open would start; false if it cannot.
    virtual bool Rewind() = 0;
    // The compressed bytes held (the decoder's own tables are a fixed few hundred kB on top).
    std::size_t fileBytes() const { return bytes_.size(); }

protected:
    explicit OggReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    std::vector<unsigned char> bytes_;
};

}  // namespace crumble
