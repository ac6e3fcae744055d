#include "sound/SoundEffect.h"

#include <cstring>
#include <optional>

#include "platform/files/FileWarnings.h"
#include "sound/WaveFile.h"

namespace orbelune {

bool FillBuffer(Mixer::Buffer* buffer, const std::uint8_t* data, std::uint32_t length) {
    if (buffer == nullptr || data == nullptr || length == 0) {
        return false;
    }
    Mixer::Locked locked;
    if (!buffer->Lock(0, length, &locked)) {
        return false;
    }
    std::memcpy(locked.part1, data, locked.size1);
    // The lock may hand out its range in two pieces; the second takes up the data where the first
    // stopped.
    if (locked.part2 != nullptr) {
        std::memcpy(locked.part2, data + locked.size1, locked.size2);
    }
    return buffer->Unlock(locked);
}

bool FillBuffer(Mixer::Buffer* buffer, const std::shared_ptr<const SampleBlock>& samples) {
    if (buffer == nullptr || samples == nullptr) {
        return false;
    }
    const auto length = static_cast<std::uint32_t>(samples->Size());
    // Only a buffer of exactly the samples' size can take the block itself; for another size the
    // bytes are copied in.
    if (length == buffer->Size()) {
        return buffer->Fill(samples);
    }
    return FillBuffer(buffer, samples->Bytes().data(), length);
}

namespace {

// A wave's layout, and for a wave embedded in the program its samples too.
struct FoundWave {
    WaveLayout layout;
    std::shared_ptr<const SampleBlock> samples;  // null for a file: read from it when wanted
};

std::optional<FoundWave> LocateLayout(const std::filesystem::path& name, std::string* why) {
    if (const std::optional<WaveChunks> embedded = FindWaveResource(name.string())) {
        FoundWave wave;
        wave.layout.format.assign(embedded->format.begin(), embedded->format.end());
        wave.layout.dataLength = embedded->data.size();
        wave.layout.pcm = Mixer::DecodeFormat(embedded->format);
        wave.samples = std::make_shared<SampleBlock>(embedded->data);
        return wave;
    }
    std::optional<WaveLayout> layout = ProbeWaveFile(name, why);
    if (!layout) {
        return std::nullopt;
    }
    return FoundWave{std::move(*layout), nullptr};
}

// The wave of `name` unless it is unreadable or too costly; one the mixer cannot play is kept
// (its effect stays silent) but named.
std::optional<FoundWave> LoadWave(int mixRate, const std::filesystem::path& name) {
    std::string why;
    std::optional<FoundWave> wave = LocateLayout(name, &why);
    if (wave) {
        why = WaveCostRefusal(wave->layout, mixRate);
    }
    if (!why.empty()) {
        WarnUnusableFile(name, why);
        return std::nullopt;
    }
    if (!wave->layout.pcm) {
        WarnUnusableFile(name, kUnplayableWave);
    }
    return wave;
}

// A buffer of the sound's size that stays silent until its samples are read.
SoundBuffer SilentBuffer(Mixer* device, std::span<const std::uint8_t> format,
                         std::uint32_t length) {
    if (device == nullptr) {
        return nullptr;
    }
    return SoundBuffer(device->CreateBuffer(format, length), ReleaseToMixer{device});
}

// The samples of a sound read at its first play go into every buffer that is not lost (a lost
// one is refilled when next used). A file that no longer holds them leaves the sound silent,
// named once.
bool ReadUnread(SoundEffect& effect) {
    if (!effect.unread) {
        return true;
    }
    const SoundEffect::Unread unread = std::move(*effect.unread);
    effect.unread.reset();
    std::string why;
    effect.data = ReadWaveSamples(unread.file, unread.layout, &why);
    if (effect.data == nullptr) {
        WarnUnusableFile(unread.file, why);
        for (SoundBuffer& buffer : effect.buffers) {
            buffer.reset();
        }
        return false;
    }
    for (const SoundBuffer& buffer : effect.buffers) {
        if (buffer != nullptr && (buffer->Status() & Mixer::kLost) == 0) {
            FillBuffer(buffer.get(), effect.data);
        }
    }
    return true;
}

}  // namespace

void ReleaseToMixer::operator()(Mixer::Buffer* buffer) const {
    if (device != nullptr) {
        device->Release(buffer);
    }
}

SoundBuffer CreateWaveBuffer(Mixer* device, std::span<const std::uint8_t> format,
                             const std::shared_ptr<const SampleBlock>& samples) {
    if (device == nullptr || samples == nullptr) {
        return nullptr;
    }
    const auto length = static_cast<std::uint32_t>(samples->Size());
    SoundBuffer buffer(device->CreateBuffer(format, length), ReleaseToMixer{device});
    // When filling fails, the holder gives the new buffer back to the mixer on return.
    if (buffer == nullptr || !FillBuffer(buffer.get(), samples)) {
        return nullptr;
    }
    return buffer;
}

std::unique_ptr<SoundEffect> SoundEffect::Create(Mixer* device, const std::filesystem::path& name,
                                                 int n, std::int64_t* held, std::int64_t room,
                                                 SampleRead when) {
    const int mixRate = device != nullptr ? device->DeviceRate() : Mixer::kDefaultRate;
    std::optional<FoundWave> wave = LoadWave(mixRate, name);
    if (!wave) {
        return nullptr;
    }
    const std::int64_t bytes = SoundBytes(wave->layout, mixRate);
    if (held != nullptr) {
        *held = bytes;
    }
    if (bytes > room) {
        return nullptr;
    }
    if (n < 1) {
        n = 1;
    }
    const WaveLayout& layout = wave->layout;
    const auto length = static_cast<std::uint32_t>(layout.dataLength);
    const bool later = when == SampleRead::kAtFirstPlay && wave->samples == nullptr && layout.pcm &&
                       Mixer::MixesAsTheyAre(*layout.pcm, length, mixRate);
    auto effect = std::make_unique<SoundEffect>();
    if (!later) {
        // Read straight into the block the buffers share: the file's bytes are never held beside
        // the samples and a converted copy.
        std::string why;
        effect->data =
            wave->samples != nullptr ? wave->samples : ReadWaveSamples(name, layout, &why);
        if (effect->data == nullptr) {
            WarnUnusableFile(name, why);
            return nullptr;
        }
    }
    auto make = [&]() {
        return later ? SilentBuffer(device, layout.format, length)
                     : CreateWaveBuffer(device, layout.format, effect->data);
    };
    effect->count = n;
    effect->current = 0;
    effect->device = device;
    effect->buffers.resize(static_cast<std::size_t>(n));
    effect->buffers[0] = make();
    for (int i = 1; i < n; ++i) {
        // Duplicates share buffer 0's samples.
        SoundBuffer copy(device != nullptr ? device->Duplicate(effect->buffers[0].get()) : nullptr,
                         ReleaseToMixer{device});
        if (copy == nullptr) {
            copy = make();
        }
        if (copy == nullptr) {
            return nullptr;
        }
        effect->buffers[static_cast<std::size_t>(i)] = std::move(copy);
    }
    // Without a buffer to fill (no device) nothing is ever read.
    if (later && effect->buffers[0] != nullptr) {
        effect->unread = Unread{name, std::move(wave->layout)};
    }
    return effect;
}

void SoundEffect::ReadSamples(SoundEffect* effect) {
    if (effect != nullptr) {
        ReadUnread(*effect);
    }
}

Mixer::Buffer* SoundEffect::FreeBuffer(SoundEffect* effect) {
    if (effect == nullptr || !ReadUnread(*effect)) {
        return nullptr;
    }
    Mixer::Buffer* buffer = effect->buffers[static_cast<std::size_t>(effect->current)].get();
    if (buffer == nullptr) {
        return nullptr;
    }
    std::uint32_t status = buffer->Status();
    if (status & Mixer::kPlaying) {
        if (effect->count == 1) {
            return nullptr;  // a single sound still playing is not restarted
        }
        effect->current = (effect->current + 1) % effect->count;
        buffer = effect->buffers[static_cast<std::size_t>(effect->current)].get();
        if (buffer == nullptr) {
            return nullptr;
        }
        status = buffer->Status();
        if (status & Mixer::kPlaying) {
            // Every buffer busy: the oldest sound is cut off.
            buffer->Stop();
            buffer->SetPosition(0);
        }
    }
    if (status & Mixer::kLost) {
        if (!buffer->Restore() || !FillBuffer(buffer, effect->data)) {
            return nullptr;
        }
    }
    return buffer;
}

bool SoundEffect::Play(SoundEffect* effect, bool looping) {
    // A looping sound never ends by itself, so it is allowed only where no second buffer could
    // start beside it.
    if (effect == nullptr || (looping && effect->count != 1)) {
        return false;
    }
    Mixer::Buffer* buffer = FreeBuffer(effect);
    return buffer != nullptr && buffer->Play(looping);
}

bool SoundEffect::Stop(SoundEffect* effect) {
    if (effect == nullptr) {
        return false;
    }
    for (const SoundBuffer& buffer : effect->buffers) {
        if (buffer != nullptr) {
            buffer->Stop();
            // Stopping alone would leave the position where it was, and the next play would go on
            // from there.
            buffer->SetPosition(0);
        }
    }
    // True even if nothing was playing; false means only that there is no effect.
    return true;
}

}  // namespace orbelune
