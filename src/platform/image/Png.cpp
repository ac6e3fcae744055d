#include "platform/image/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files/WholeFile.h"
#include "platform/image/Surface.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {

namespace {

// SDL_image does not look at what its writes return, so it encodes into memory, where a write
// cannot fail unseen, and the file is written from there.
struct ByteSink {
    std::vector<std::uint8_t> bytes;
    bool failed = false;
};

ByteSink& SinkOf(SDL_RWops* rw) {
    return *static_cast<ByteSink*>(rw->hidden.unknown.data1);
}

size_t SDLCALL SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    ByteSink& sink = SinkOf(rw);
    if (sink.failed || (size != 0 && count > SIZE_MAX / size)) {
        sink.failed = true;
        return 0;
    }
    const auto* from = static_cast<const std::uint8_t*>(data);
    try {
        sink.bytes.insert(sink.bytes.end(), from, from + size * count);
    } catch (const std::bad_alloc&) {
        sink.failed = true;
        return 0;
    }
    return count;
}

size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

Sint64 SDLCALL SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(SinkOf(rw).bytes.size());
}

// Only where the writing is can be asked; the bytes are written in order.
Sint64 SDLCALL SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) {
        return SinkSize(rw);
    }
    return SDL_SetError("a PNG is written in order");
}

int SDLCALL SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SdlRw OpenSink(ByteSink& sink) {
    SdlRw rw(SDL_AllocRW());
    if (rw) {
        rw->size = SinkSize;
        rw->seek = SinkSeek;
        rw->read = SinkRead;
        rw->write = SinkWrite;
        rw->close = SinkClose;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &sink;
    }
    return rw;
}

// Each channel widened to 8 bits as the window's is (Rgb565ToXrgb8888).
SdlSurface ToRgb24(const Surface& surface) {
    SdlSurface rgb(SDL_CreateRGBSurfaceWithFormat(0, surface.Width(), surface.Height(), 24,
                                                  SDL_PIXELFORMAT_RGB24));
    if (!rgb) {
        return rgb;
    }
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint16_t* in = surface.Row(y);
        std::uint8_t* out = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t c = Rgb565ToXrgb8888(in[x]);
            out[x * 3] = static_cast<std::uint8_t>(c >> 16);
            out[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
            out[x * 3 + 2] = static_cast<std::uint8_t>(c);
        }
    }
    return rgb;
}

bool Fail(std::string* why, const char* text) {
    if (why) {
        *why = text;
    }
    return false;
}

}  // namespace

bool WritePng(const Surface& surface, const std::filesystem::path& file, std::string* why) {
    if (surface.Width() < 1 || surface.Height() < 1) {
        return Fail(why, std::strerror(EINVAL));
    }
    ByteSink sink;
    {
        const SdlSurface rgb = ToRgb24(surface);
        const SdlRw out = OpenSink(sink);
        // An RGB24 surface is written as it is: 8-bit RGB, no conversion of SDL's own.
        if (!rgb || !out || IMG_SavePNG_RW(rgb.get(), out.get(), 0) != 0 || sink.failed) {
            return Fail(why, sink.failed ? "out of memory" : SDL_GetError());
        }
    }
    return WriteWholeFile(file, sink.bytes, why);
}

}  // namespace orbelune
