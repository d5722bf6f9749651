// Music decoded piece by piece into an SDL audio stream that converts it to the device's format.
#include "platform/backend/sdl/MusicStream.h"

#include <SDL.h>

#include <cstring>

namespace crumble {

// Plays a looping track while keeping only the compressed file, one decoded piece and the
// converter's queue in memory. Fill decodes pieces into the SDL stream until it holds enough
// converted bytes, rewinding at the end of the track, then copies them to the device buffer.
std::unique_ptr<MusicStream> MusicStream::Open(std::vector<unsigned char> bytes, std::uint16_t format, int channels,
                                               int rate) {
    auto reader = OggReader::Open(std::move(bytes));
    if (!reader) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(reader->floatSamples() ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(reader->channels()),
                           reader->rate(), format, static_cast<Uint8>(channels), rate);
    if (!stream) return nullptr;
    // Bytes for one sample on every channel: 16-bit stereo gives 2 * 2 = 4.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(reader), stream, frameBytes));
}

MusicStream::MusicStream(std::unique_ptr<OggReader> reader, SDL_AudioStream* stream, int deviceFrameBytes)
    : reader_(std::move(reader)),
      stream_(stream),
      piece_(static_cast<std::size_t>(pieceFrames * reader_->frameBytes())),
      deviceFrameBytes_(deviceFrameBytes) {}

MusicStream::~MusicStream() { SDL_FreeAudioStream(stream_); }

void MusicStream::Fill(std::uint8_t* out, int bytes) {
    bool rewound = false;  // since the last decoded piece
    while (!silent_ && SDL_AudioStreamAvailable(stream_) < bytes) {
        const int frames = reader_->Read(piece_.data(), pieceFrames);
        if (frames > 0) {
            rewound = false;
            if (SDL_AudioStreamPut(stream_, piece_.data(), frames * reader_->frameBytes()) != 0) break;
            continue;
        }
        // The end: a whole decode flushes the converter's tail here, so the loop does too.
        SDL_AudioStreamFlush(stream_);
        // A second end with no piece decoded since the rewind means the track yields nothing, so
        // the loop stops instead of spinning forever.
        if (rewound || !reader_->Rewind()) {
            // Leftover converted audio is still played; silence is latched only once it cannot
            // fill a request.
            silent_ = SDL_AudioStreamAvailable(stream_) < bytes;
            break;
        }
        rewound = true;
        ++loops_;
    }
    const int got = SDL_AudioStreamGet(stream_, out, bytes);
    // A failed get returns a negative count, treated as zero so the whole buffer becomes silence.
    if (got < bytes) std::memset(out + (got > 0 ? got : 0), 0, static_cast<std::size_t>(bytes - (got > 0 ? got : 0)));
}

std::size_t MusicStream::queuedBytes() const {
    const int queued = SDL_AudioStreamAvailable(stream_);
    return queued > 0 ? static_cast<std::size_t>(queued) : 0;
}

std::size_t MusicStream::heldBytes() const { return reader_->fileBytes() + piece_.size() + queuedBytes(); }

}  // namespace crumble
