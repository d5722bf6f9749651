// The Ogg Vorbis reader: libvorbisfile reading from memory on the desktop, stb_vorbis in the browser.
#include "platform/backend/sdl/OggReader.h"

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
// Declared as SDL2_mixer compiled it: that copy reads through SDL's streams only (its memory
// reader is left out), so the file's bytes go in as a read-only SDL stream.
#define STB_VORBIS_SDL 1
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#include <stb_vorbis.h>
#else
#include <vorbis/vorbisfile.h>
#endif

namespace crumble {

namespace {

#ifdef __EMSCRIPTEN__

class StbReader final : public OggReader {
public:
    // The base class takes the bytes before this body runs, so the SDL stream can point straight
    // into bytes_ without a copy. The base outlives the derived destructor, so the bytes are still
    // there when the decoder closes.
    explicit StbReader(std::vector<unsigned char> bytes) : OggReader(std::move(bytes)) {
        int error = 0;
        // The decoder owns the stream from here, and closes it when it fails or is closed.
        if (SDL_RWops* in = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())))
            vorbis_ = stb_vorbis_open_rwops(in, 1, &error, nullptr);
        if (vorbis_) info_ = stb_vorbis_get_info(vorbis_);
    }
    ~StbReader() override {
        if (vorbis_) stb_vorbis_close(vorbis_);
    }
    // When opening fails, info_ keeps its zeros; Open drops such a reader before a Read can reach
    // a null decoder.
    bool ok() const { return vorbis_ != nullptr && info_.channels > 0; }
    int channels() const override { return info_.channels; }
    int rate() const override { return static_cast<int>(info_.sample_rate); }
    bool floatSamples() const override { return true; }
    // stb_vorbis takes the room in floats but returns frames: 1024 stereo frames are asked for as
    // 2048 floats, and a full read gives 1024.
    int Read(void* out, int frames) override {
        return stb_vorbis_get_samples_float_interleaved(vorbis_, info_.channels, static_cast<float*>(out),
                                                        frames * info_.channels);
    }
    bool Rewind() override { return stb_vorbis_seek_start(vorbis_) != 0; }

private:
    stb_vorbis* vorbis_ = nullptr;
    stb_vorbis_info info_{};
};

#else

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr int bigEndian = 1;
#else
constexpr int bigEndian = 0;
#endif

class VorbisFileReader final : public OggReader {
public:
    explicit VorbisFileReader(std::vector<unsigned char> bytes) : OggReader(std::move(bytes)) {
        // No close callback: the bytes belong to this object, not to the decoder. The decoder
        // keeps `this` as its data source, so the reader must stay at one address while open.
        const ov_callbacks callbacks{&ReadBytes, &SeekBytes, nullptr, &TellBytes};
        open_ = ov_open_callbacks(this, &file_, nullptr, 0, callbacks) == 0;
        if (open_) info_ = ov_info(&file_, -1);
    }
    ~VorbisFileReader() override {
        if (open_) ov_clear(&file_);
    }
    bool ok() const { return open_ && info_ && info_->channels > 0; }
    int channels() const override { return info_->channels; }
    int rate() const override { return static_cast<int>(info_->rate); }
    bool floatSamples() const override { return false; }
    // One ov_read may give far less than asked, so the loop goes on until the request is full or
    // the stream ends. For 1024 stereo 16-bit frames (4096 bytes), a first 2048 bytes make done
    // 512, and the next call writes at byte 2048 with 2048 left.
    int Read(void* out, int frames) override {
        const int frame = frameBytes();
        int done = 0;
        while (done < frames) {
            int section = 0;
            const long got = ov_read(&file_, static_cast<char*>(out) + done * frame, (frames - done) * frame, bigEndian,
                                     2, 1, &section);
            if (got == OV_HOLE) continue;  // a gap in the stream: go on with what follows
            // The end (0) and other errors (negative) both stop here, and the frames already
            // decoded are still returned.
            if (got <= 0) break;
            done += static_cast<int>(got / frame);
        }
        return done;
    }
    bool Rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

private:
    // Works like fread: whole items only, with the item count returned. With 10 bytes left, size 4
    // and count 5, it copies 2 items and at_ moves on by 8.
    static std::size_t ReadBytes(void* to, std::size_t size, std::size_t count, void* self) {
        auto* r = static_cast<VorbisFileReader*>(self);
        const std::size_t left = r->bytes_.size() - r->at_;
        const std::size_t n = size == 0 ? 0 : std::min(count, left / size);
        std::memcpy(to, r->bytes_.data() + r->at_, n * size);
        r->at_ += n * size;
        return n;
    }
    static int SeekBytes(void* self, ogg_int64_t offset, int whence) {
        auto* r = static_cast<VorbisFileReader*>(self);
        const auto size = static_cast<ogg_int64_t>(r->bytes_.size());
        ogg_int64_t to = whence == SEEK_SET   ? offset
                         : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at_) + offset
                                              : size + offset;
        // The end itself is a valid position, since a seek there followed by a tell gives the
        // file's length. A refused seek leaves at_ alone, so at_ never passes the size and the
        // subtraction in ReadBytes cannot wrap.
        if (to < 0 || to > size) return -1;
        r->at_ = static_cast<std::size_t>(to);
        return 0;
    }
    static long TellBytes(void* self) { return static_cast<long>(static_cast<VorbisFileReader*>(self)->at_); }

    OggVorbis_File file_{};
    vorbis_info* info_ = nullptr;
    bool open_ = false;
    std::size_t at_ = 0;
};

#endif

}  // namespace

std::unique_ptr<OggReader> OggReader::Open(std::vector<unsigned char> bytes) {
    // The length test comes first so the compare never reads past a short buffer.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
#ifdef __EMSCRIPTEN__
    auto reader = std::make_unique<StbReader>(std::move(bytes));
#else
    auto reader = std::make_unique<VorbisFileReader>(std::move(bytes));
#endif
    if (!reader->ok()) return nullptr;
    return reader;
}

}  // namespace crumble
