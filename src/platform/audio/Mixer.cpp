#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/files/ByteOrder.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {

namespace {

constexpr std::uint16_t kWaveFormatPcm = 1;
constexpr std::uint16_t kWaveFormatExtensible = 0xFFFE;
// The PCM sub-format's GUID after its first two bytes (which hold the PCM tag).
constexpr std::uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The sample rates a sound buffer accepts, as sound devices do.
constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;

// An extensible record (tag 0xFFFE, at least 40 bytes) whose sub-format is PCM.
bool ExtensiblePcm(std::span<const std::uint8_t> record) {
    return record.size() >= 40 && Le16(record, 24) == kWaveFormatPcm &&
           std::memcmp(record.data() + 26, kPcmGuidTail, sizeof kPcmGuidTail) == 0;
}

// Samples the mixer reads as they lie: 16-bit at its rate, in the machine's order (the wave's
// bytes are little-endian).
bool InMixFormat(const Mixer::PcmFormat& format, int deviceRate) {
    return format.bits == 16 && format.rate == deviceRate &&
           std::endian::native == std::endian::little;
}

// Converts whole frames of `raw` to 16-bit at `deviceRate`, keeping the wave's channels, with
// SDL's resampler.
bool ConvertToDevice(const Mixer::PcmFormat& format, std::span<const std::uint8_t> raw,
                     int deviceRate, DeviceSamples* out) {
    const std::size_t usable = raw.size() - raw.size() % format.frameBytes;
    const auto channels = static_cast<std::size_t>(format.channels);
    if (InMixFormat(format, deviceRate)) {
        out->resize(usable / 2);
        std::memcpy(out->data(), raw.data(), usable);
        return true;
    }
    const SdlAudioStream owner(SDL_NewAudioStream(
        format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(format.channels),
        format.rate, AUDIO_S16SYS, static_cast<Uint8>(format.channels), deviceRate));
    SDL_AudioStream* stream = owner.get();
    if (stream == nullptr) {
        return false;
    }
    out->clear();
    const std::int64_t expected =
        Mixer::DeviceFrames(format, static_cast<std::uint32_t>(usable), deviceRate);
    const std::size_t wanted = static_cast<std::size_t>(expected) * channels;
    // Exactly the sound's length: what comes after it is the silence that pushes it through, and
    // growing past the reserve would double the block.
    out->reserve(wanted);
    DeviceSamples piece;
    auto drain = [&]() {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0) {
            return true;
        }
        piece.resize(static_cast<std::size_t>(available) / 2);
        const int got = SDL_AudioStreamGet(stream, piece.data(), available);
        if (got < 0) {
            return false;
        }
        const std::size_t keep = std::min(static_cast<std::size_t>(got) / 2, wanted - out->size());
        out->insert(out->end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(keep));
        return true;
    };
    // Fed in pieces so SDL never holds more than a piece of the converted sound.
    constexpr std::size_t kPiece = 64 * 1024;
    bool ok = true;
    for (std::size_t at = 0; ok && at < usable; at += kPiece) {
        const std::size_t n = std::min(kPiece, usable - at);
        ok = SDL_AudioStreamPut(stream, raw.data() + at, static_cast<int>(n)) == 0 && drain();
    }
    // SDL's resampler keeps back the last few hundred input frames even through a flush, so the
    // sound is followed by silence and cut to its own length afterwards.
    const std::size_t padFrames = 1024 + static_cast<std::size_t>(format.rate) / 50;
    const std::vector<std::uint8_t> silence(padFrames * format.frameBytes,
                                            format.bits == 8 ? 0x80 : 0);
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
         SDL_AudioStreamFlush(stream) == 0 && drain();
    out->resize(out->size() - out->size() % channels);
    return ok;
}

}  // namespace

Mixer::Mixer(int deviceRate) : deviceRate_(deviceRate) {}

Mixer::~Mixer() = default;

std::optional<Mixer::PcmFormat> Mixer::DecodeFormat(std::span<const std::uint8_t> record) {
    if (record.size() < 14) {
        return std::nullopt;
    }
    const std::uint16_t tag = Le16(record, 0);
    if (tag != kWaveFormatPcm && !(tag == kWaveFormatExtensible && ExtensiblePcm(record))) {
        return std::nullopt;
    }
    PcmFormat f;
    f.channels = Le16(record, 2);
    const std::uint32_t rate = Le32(record, 4);
    const int blockAlign = Le16(record, 12);
    if (f.channels != 1 && f.channels != 2) {
        return std::nullopt;
    }
    // The short form of the record has no bits field; the block alignment implies it.
    f.bits = record.size() >= 16 ? Le16(record, 14) : blockAlign * 8 / f.channels;
    if ((f.bits != 8 && f.bits != 16) || rate < kMinRate || rate > kMaxRate) {
        return std::nullopt;
    }
    f.rate = static_cast<int>(rate);
    f.frameBytes = f.channels * f.bits / 8;
    return f;
}

std::int64_t Mixer::DeviceFrames(const PcmFormat& format, std::uint32_t bytes, int deviceRate) {
    return static_cast<std::int64_t>(bytes / format.frameBytes) * deviceRate / format.rate;
}

bool Mixer::MixesAsTheyAre(const PcmFormat& format, std::uint32_t bytes, int deviceRate) {
    return InMixFormat(format, deviceRate) &&
           bytes % static_cast<std::uint32_t>(format.frameBytes) == 0;
}

Mixer::Buffer* Mixer::CreateBuffer(std::span<const std::uint8_t> formatRecord,
                                   std::uint32_t bytes) {
    const std::optional<PcmFormat> format = DecodeFormat(formatRecord);
    if (!format || bytes < static_cast<std::uint32_t>(format->frameBytes)) {
        return nullptr;
    }
    const std::int64_t frames = DeviceFrames(*format, bytes, deviceRate_);
    if (frames <= 0 || frames > kMaxSeconds * deviceRate_) {
        return nullptr;
    }
    auto buffer = std::make_unique<Buffer>(*this, *format, bytes);
    buffer->samples_->channels = format->channels;
    buffer->samples_->frames = frames;  // silent until filled
    Buffer* handle = buffer.get();
    std::lock_guard lock(mutex_);
    buffers_.push_back(std::move(buffer));
    return handle;
}

Mixer::Buffer* Mixer::Duplicate(Buffer* original) {
    if (original == nullptr) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    auto copy = std::make_unique<Buffer>(*this, original->format_, original->bytes_);
    copy->samples_ = original->samples_;
    copy->lost_ = original->lost_;
    Buffer* handle = copy.get();
    buffers_.push_back(std::move(copy));
    return handle;
}

void Mixer::Release(Buffer* buffer) {
    std::lock_guard lock(mutex_);
    std::erase_if(buffers_, [buffer](const auto& b) { return b.get() == buffer; });
}

void Mixer::Mix(std::int16_t* out, int frames) {
    if (frames <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    accumulator_.assign(static_cast<std::size_t>(frames) * 2, 0);
    for (const auto& b : buffers_) {
        if (!b->playing_ || b->lost_ || (held_ && !b->throughHold_)) {
            continue;
        }
        const std::int16_t* samples = b->samples_->mixed;
        const std::int64_t total = b->Frames();
        std::int64_t done = 0;
        while (done < frames && b->playing_) {
            if (total == 0 || b->frame_ >= total) {
                b->frame_ = 0;
                b->playing_ = b->looping_ && total > 0;
                continue;
            }
            const std::int64_t n = std::min<std::int64_t>(frames - done, total - b->frame_);
            const int channels = b->samples_->channels;
            const std::int16_t* from =
                samples != nullptr ? samples + b->frame_ * channels : nullptr;
            std::int32_t* to = accumulator_.data() + done * 2;
            const int volume = b->volume_;
            if (from == nullptr) {
                // Silent: the buffer moves on without adding anything.
            } else if (channels == 1) {
                for (std::int64_t i = 0; i < n; ++i) {
                    const std::int32_t v = volume == 100 ? from[i] : from[i] * volume / 100;
                    to[2 * i] += v;
                    to[2 * i + 1] += v;
                }
            } else if (volume == 100) {
                for (std::int64_t i = 0; i < n * 2; ++i) {
                    to[i] += from[i];
                }
            } else {
                for (std::int64_t i = 0; i < n * 2; ++i) {
                    to[i] += from[i] * volume / 100;
                }
            }
            b->frame_ += n;
            done += n;
            if (b->frame_ == total) {
                // A sound played once ends back at its start, ready for the next play.
                b->frame_ = 0;
                b->playing_ = b->looping_;
            }
        }
    }
    for (std::size_t i = 0; i < accumulator_.size(); ++i) {
        const std::int32_t v = muted_ ? 0 : accumulator_[i];
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(
            v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    }
}

void Mixer::SetHeld(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

void Mixer::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool Mixer::Muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::LoseAll() {
    std::lock_guard lock(mutex_);
    for (const auto& b : buffers_) {
        b->lost_ = true;
        b->playing_ = false;
        b->looping_ = false;
        b->frame_ = 0;
        // Only the buffer lets go of its samples: a sound that shares them still has them.
        b->samples_->wave.reset();
        DeviceSamples().swap(b->samples_->converted);
        b->samples_->mixed = nullptr;
    }
}

Mixer::Buffer::Buffer(Mixer& mixer, PcmFormat format, std::uint32_t bytes)
    : mixer_(mixer), format_(format), bytes_(bytes), samples_(std::make_shared<Samples>()) {}

bool Mixer::Buffer::Play(bool looping) {
    std::lock_guard lock(mixer_.mutex_);
    if (lost_) {
        return false;
    }
    playing_ = true;
    looping_ = looping;
    return true;
}

void Mixer::Buffer::SetVolume(int percent) {
    std::lock_guard lock(mixer_.mutex_);
    volume_ = std::clamp(percent, 0, 100);
}

void Mixer::Buffer::PlayThroughHold(bool through) {
    std::lock_guard lock(mixer_.mutex_);
    throughHold_ = through;
}

void Mixer::Buffer::Stop() {
    std::lock_guard lock(mixer_.mutex_);
    playing_ = false;
    looping_ = false;
}

void Mixer::Buffer::SetPosition(std::uint32_t byte) {
    std::lock_guard lock(mixer_.mutex_);
    const std::int64_t sourceFrames = bytes_ / format_.frameBytes;
    const std::int64_t frame = std::min<std::int64_t>(byte / format_.frameBytes, sourceFrames);
    frame_ = sourceFrames == 0 ? 0 : frame * Frames() / sourceFrames;
    if (frame_ >= Frames()) {
        frame_ = 0;
    }
}

std::uint32_t Mixer::Buffer::Position() const {
    std::lock_guard lock(mixer_.mutex_);
    const std::int64_t total = Frames();
    if (total == 0) {
        return 0;
    }
    const std::int64_t sourceFrames = bytes_ / format_.frameBytes;
    return static_cast<std::uint32_t>(frame_ * sourceFrames / total * format_.frameBytes);
}

std::uint32_t Mixer::Buffer::Status() const {
    std::lock_guard lock(mixer_.mutex_);
    std::uint32_t status = 0;
    if (playing_) {
        status |= kPlaying;
        if (looping_) {
            status |= kLooping;
        }
    }
    if (lost_) {
        status |= kLost;
    }
    return status;
}

bool Mixer::Buffer::Restore() {
    std::lock_guard lock(mixer_.mutex_);
    lost_ = false;
    return true;
}

bool Mixer::Buffer::Lock(std::uint32_t offset, std::uint32_t bytes, Locked* out) {
    {
        std::lock_guard lock(mixer_.mutex_);
        if (lost_ || locked_ || out == nullptr || offset >= bytes_ || bytes > bytes_ ||
            bytes == 0) {
            return false;
        }
        locked_ = true;
    }
    // Copied on write: the samples may be a sound's own, kept to refill a lost buffer, and the
    // audio thread may be mixing them meanwhile. Only the game thread changes `wave`.
    writing_ = samples_->wave != nullptr ? std::make_shared<SampleBlock>(samples_->wave->Bytes())
                                         : std::make_shared<SampleBlock>(bytes_);
    std::uint8_t* raw = writing_->Bytes().data();
    const std::uint32_t first = std::min(bytes, bytes_ - offset);
    *out = Locked{raw + offset, first, bytes > first ? raw : nullptr, bytes - first};
    return true;
}

bool Mixer::Buffer::Unlock(const Locked& /*locked*/) {
    {
        std::lock_guard lock(mixer_.mutex_);
        if (!locked_) {
            return false;
        }
        locked_ = false;
    }
    return Take(std::move(writing_));
}

bool Mixer::Buffer::Fill(std::shared_ptr<const SampleBlock> wave) {
    if (wave == nullptr || wave->Size() != bytes_) {
        return false;
    }
    {
        std::lock_guard lock(mixer_.mutex_);
        if (lost_ || locked_) {
            return false;
        }
    }
    return Take(std::move(wave));
}

bool Mixer::Buffer::MixesAsTheyAre() const {
    return Mixer::MixesAsTheyAre(format_, bytes_, mixer_.deviceRate_);
}

bool Mixer::Buffer::Take(std::shared_ptr<const SampleBlock> wave) {
    // Converted outside the lock: only the game thread fills buffers, and the audio thread must
    // not wait for a long conversion.
    DeviceSamples converted;
    const bool asTheyAre = MixesAsTheyAre();
    const bool ok =
        asTheyAre || (ConvertToDevice(format_, wave->Bytes(), mixer_.deviceRate_, &converted) &&
                      !converted.empty());
    std::shared_ptr<const SampleBlock> previous;
    DeviceSamples previousConverted;
    std::lock_guard lock(mixer_.mutex_);
    previous = std::move(samples_->wave);
    previousConverted.swap(samples_->converted);
    samples_->wave = std::move(wave);
    if (!ok) {
        samples_->mixed = nullptr;  // silent, for as long as the last samples lasted
        return false;
    }
    samples_->converted = std::move(converted);
    const std::span<const std::int16_t> mixed =
        asTheyAre ? samples_->wave->Samples() : std::span<const std::int16_t>(samples_->converted);
    samples_->mixed = mixed.data();
    samples_->frames = static_cast<std::int64_t>(mixed.size()) / samples_->channels;
    for (const auto& b : mixer_.buffers_) {
        if (b->samples_ == samples_ && b->frame_ >= b->Frames()) {
            b->frame_ = 0;
        }
    }
    return true;
}

}  // namespace orbelune
