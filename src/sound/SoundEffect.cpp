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
    if (length == buffer->Size()) {
        return buffer->Fill(samples);
    }
    return FillBuffer(buffer, samples->Bytes().data(), length);
}

namespace {

// An embedded wave first, then the file.
std::optional<MappedWave> LocateWave(const std::filesystem::path& name,
                                     std::string* why = nullptr) {
    if (const std::optional<WaveChunks> embedded = FindWaveResource(name.string())) {
        MappedWave wave;
        wave.bytes.assign(embedded->format.begin(), embedded->format.end());
        wave.bytes.insert(wave.bytes.end(), embedded->data.begin(), embedded->data.end());
        wave.formatLength = embedded->format.size();
        wave.dataOffset = embedded->format.size();
        wave.dataLength = embedded->data.size();
        wave.pcm = Mixer::DecodeFormat(embedded->format);
        return wave;
    }
    return MapWaveFile(name, why);
}

// The wave of `name` unless it is unreadable or too costly; one the mixer cannot play is kept
// (its effect stays silent) but named.
std::optional<MappedWave> LoadWave(Mixer* device, const std::filesystem::path& name) {
    std::string why;
    std::optional<MappedWave> wave = LocateWave(name, &why);
    if (wave) {
        why =
            WaveCostRefusal(*wave, device != nullptr ? device->DeviceRate() : Mixer::kDefaultRate);
    }
    if (!why.empty()) {
        WarnUnusableFile(name, why);
        return std::nullopt;
    }
    if (!wave->pcm) {
        WarnUnusableFile(name, kUnplayableWave);
    }
    return wave;
}

}  // namespace

void ReleaseToMixer::operator()(Mixer::Buffer* buffer) const {
    if (device != nullptr) {
        device->Release(buffer);
    }
}

SoundBuffer CreateWaveBuffer(Mixer* device, const std::filesystem::path& name) {
    const std::optional<MappedWave> wave = LocateWave(name);
    if (!wave) {
        return nullptr;
    }
    return CreateWaveBuffer(device, wave->Format(), std::make_shared<SampleBlock>(wave->Data()));
}

SoundBuffer CreateWaveBuffer(Mixer* device, std::span<const std::uint8_t> format,
                             const std::shared_ptr<const SampleBlock>& samples) {
    if (device == nullptr || samples == nullptr) {
        return nullptr;
    }
    const auto length = static_cast<std::uint32_t>(samples->Size());
    SoundBuffer buffer(device->CreateBuffer(format, length), ReleaseToMixer{device});
    if (buffer == nullptr || !FillBuffer(buffer.get(), samples)) {
        return nullptr;
    }
    return buffer;
}

std::unique_ptr<SoundEffect> SoundEffect::Create(Mixer* device, const std::filesystem::path& name,
                                                 int n, std::int64_t* held, std::int64_t room) {
    std::optional<MappedWave> wave = LoadWave(device, name);
    if (!wave) {
        return nullptr;
    }
    const std::int64_t bytes =
        SoundBytes(*wave, device != nullptr ? device->DeviceRate() : Mixer::kDefaultRate);
    if (held != nullptr) {
        *held = bytes;
    }
    if (bytes > room) {
        return nullptr;
    }
    if (n < 1) {
        n = 1;
    }
    auto effect = std::make_unique<SoundEffect>();
    effect->data = std::make_shared<SampleBlock>(wave->Data());
    // The file's bytes go before any buffer is made, so that loading never holds them beside
    // both the samples and a converted copy.
    const std::vector<std::uint8_t> format(wave->Format().begin(), wave->Format().end());
    wave.reset();
    effect->count = n;
    effect->current = 0;
    effect->device = device;
    effect->buffers.resize(static_cast<std::size_t>(n));
    effect->buffers[0] = CreateWaveBuffer(device, format, effect->data);
    for (int i = 1; i < n; ++i) {
        // Duplicates share buffer 0's samples.
        SoundBuffer copy(device != nullptr ? device->Duplicate(effect->buffers[0].get()) : nullptr,
                         ReleaseToMixer{device});
        if (copy == nullptr) {
            copy = CreateWaveBuffer(device, format, effect->data);
        }
        if (copy == nullptr) {
            return nullptr;
        }
        effect->buffers[static_cast<std::size_t>(i)] = std::move(copy);
    }
    return effect;
}

Mixer::Buffer* SoundEffect::FreeBuffer(SoundEffect* effect) {
    if (effect == nullptr) {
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
            buffer->SetPosition(0);
        }
    }
    return true;
}

}  // namespace orbelune
