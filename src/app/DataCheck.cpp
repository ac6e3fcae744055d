/*
 * Loads each file in the game's list and throws the data away, keeping just how the load went. A
 * file is resolved and probed first, and only a readable one goes on to the check for its kind,
 * which fills in the result and counts of its FileCheck. Most readers hand back a ReadResult; the
 * picture and wave loaders explain a failure in text, which is turned into one here. The report
 * prints the checks, tallies them by status and derives the exit status.
 */
#include "app/DataCheck.h"

#include <fstream>

#include "data/DataFile.h"
#include "data/FrameRecordReader.h"
#include "data/MaskReader.h"
#include "data/PatternReader.h"
#include "data/StageFileReader.h"
#include "game/DemoTrack.h"
#include "gfx/Display.h"
#include "platform/audio/Mixer.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileProbe.h"
#include "platform/image/Bitmap.h"
#include "sound/WaveFile.h"

namespace orbelune {

namespace {

ReadResult Ok() {
    ReadResult r;
    r.status = ReadResult::kOk;
    return r;
}

ReadResult Malformed(std::string why) {
    ReadResult r;
    r.status = ReadResult::kMalformed;
    r.why = std::move(why);
    return r;
}

// A file that ended early, or whose two counts differ, shows both, as in 3 of 12 records; a whole
// one shows 12 records.
std::string Records(const ReadResult& r) {
    if (r.status == ReadResult::kShort || r.read != r.count) {
        return std::to_string(r.read) + " of " + std::to_string(r.count) + " records";
    }
    return std::to_string(r.count) + " records";
}

void CheckPicture(FileCheck& c) {
    std::string why;
    std::unique_ptr<Surface> surface = DecodeBmpFile(c.path, &why);
    if (!surface) {
        c.result = Malformed("not a bitmap the loader can decode: " + why);
        return;
    }
    c.result = Ok();
    c.counts = std::to_string(surface->Width()) + " x " + std::to_string(surface->Height());
}

void CheckFrameArray(FileCheck& c) {
    std::vector<AnimFrame> frames;
    int count = 0;
    c.result = LoadFrameArray(frames, count, c.path);
    c.counts = Records(c.result);
}

void CheckFrameList(FileCheck& c) {
    FrameList list;
    AnimFrame working;
    c.result = LoadFrameList(list, working, c.path);
    c.counts = Records(c.result);
}

void CheckGlyphRects(FileCheck& c) {
    std::vector<Rect> rects;
    int count = 0;
    c.result = LoadGlyphRects(rects, count, c.path);
    c.counts = Records(c.result);
}

void CheckMasks(FileCheck& c, const DataPaths& paths) {
    std::vector<AnimFrame> frames;
    // LoadMasks works on animation frames, so these are loaded first and joined in list order into
    // one vector. Empty names are skipped.
    for (std::string_view frameFile : c.file->frameFiles) {
        if (frameFile.empty()) {
            continue;
        }
        std::vector<AnimFrame> own;
        int count = 0;
        // The result is dropped: this check judges the mask file, with whatever frames did load.
        LoadFrameArray(own, count, paths.Resolve(frameFile));
        frames.insert(frames.end(), own.begin(), own.end());
    }
    c.result = LoadMasks(frames, c.path);
    // Returning here leaves counts empty, so the report prints no numbers for a file that is not
    // there.
    if (c.result.status == ReadResult::kMissing) {
        return;
    }
    c.counts =
        std::to_string(c.result.read) + " of " + std::to_string(c.result.count) + " masks whole";
}

void CheckPattern(FileCheck& c) {
    StepList list;
    c.result = LoadPatternFile(list, c.path);
    c.counts = Records(c.result);
}

template <typename Record, typename Reader>
void CheckStageFile(FileCheck& c, Reader read) {
    std::ifstream in;
    c.result = OpenDataFile(c.path, in);
    // When the file does not open, the result of opening it stands; otherwise the reader's result
    // replaces it.
    if (!in.is_open()) {
        return;
    }
    std::vector<Record> records;
    c.result = read(in, records);
    c.counts = Records(c.result);
    // The number stored can differ from the number read: 12 read and 10 stored shows as 12
    // records, 10 kept.
    if (records.size() != static_cast<std::size_t>(c.result.read)) {
        c.counts += ", " + std::to_string(records.size()) + " kept";
    }
}

void CheckDemo(FileCheck& c) {
    DemoTrack track;
    c.result = track.Load(c.path);
    c.counts = std::to_string(track.count) + " records";
}

void CheckWave(FileCheck& c) {
    std::string why;
    std::optional<MappedWave> wave = MapWaveFile(c.path, &why);
    if (wave) {
        // A file that maps must also be playable: without pcm it gets kUnplayableWave, otherwise
        // WaveCostRefusal answers for the mixer's default rate. Any text from either makes the
        // file malformed.
        why = !wave->pcm ? kUnplayableWave : WaveCostRefusal(*wave, Mixer::kDefaultRate);
    }
    if (!why.empty()) {
        c.result = Malformed(why);
        return;
    }
    c.result = Ok();
    c.counts = std::to_string(wave->dataLength) + " sample bytes";
}

FileCheck CheckFile(const GameFile& file, const DataPaths& paths) {
    FileCheck c;
    c.file = &file;
    c.path = paths.Resolve(file.name);
    const FileProbe probe = ProbeFile(c.path);
    // No reader is called for such a file. Only the unreadable kind is given a status here; the
    // others keep the one c.result was created with.
    if (probe.kind != FileProbe::kReadable) {
        if (probe.kind == FileProbe::kUnreadable) {
            c.result.status = ReadResult::kUnreadable;
            c.result.why = probe.why;
        }
        return c;
    }
    switch (file.kind) {
        case FileKind::kPicture:
            CheckPicture(c);
            break;
        case FileKind::kFrameArray:
            CheckFrameArray(c);
            break;
        case FileKind::kFrameList:
            CheckFrameList(c);
            break;
        case FileKind::kGlyphRects:
            CheckGlyphRects(c);
            break;
        case FileKind::kMasks:
            CheckMasks(c, paths);
            break;
        case FileKind::kPattern:
            CheckPattern(c);
            break;
        case FileKind::kStageMap:
            CheckStageFile<MapRecord>(c, ReadMapRecords);
            break;
        case FileKind::kItems:
            CheckStageFile<ItemRecord>(c, ReadItemRecords);
            break;
        case FileKind::kDemo:
            CheckDemo(c);
            break;
        case FileKind::kWave:
            CheckWave(c);
            break;
    }
    return c;
}

const char* StatusName(ReadResult::Status s) {
    switch (s) {
        case ReadResult::kOk:
            return "ok";
        case ReadResult::kMissing:
            return "missing";
        case ReadResult::kShort:
            return "short";
        case ReadResult::kMalformed:
            return "malformed";
        case ReadResult::kUnreadable:
            return "unreadable";
    }
    return "?";
}

}  // namespace

std::vector<FileCheck> CheckDataFiles(const DataPaths& paths) {
    std::vector<FileCheck> checks;
    for (const GameFile& file : GameFiles()) {
        checks.push_back(CheckFile(file, paths));
    }
    return checks;
}

int RunDataCheck(const DataPaths& paths, std::ostream& out) {
    out << "data folder: "
        << (paths.Root().empty() ? std::string("(none found)") : paths.Root().string()) << "\n";
    // Indexed by status, so the status values must stay within 0 to 4; a further status needs a
    // larger array.
    int tally[5] = {};
    for (const FileCheck& c : CheckDataFiles(paths)) {
        ++tally[c.result.status];
        out << c.file->name << "  " << c.path.string() << "  " << StatusName(c.result.status);
        // The reason for a short file is left out; where the counts come from Records, they
        // already tell it, as in 3 of 12 records.
        if (!c.result.why.empty() && c.result.status != ReadResult::kShort) {
            out << " (" << c.result.why << ")";
        }
        if (!c.counts.empty()) {
            out << "  " << c.counts;
        }
        out << "\n";
    }
    out << GameFiles().size() << " files: " << tally[ReadResult::kOk] << " ok, "
        << tally[ReadResult::kShort] << " short, " << tally[ReadResult::kMissing] << " missing, "
        << tally[ReadResult::kMalformed] << " malformed, " << tally[ReadResult::kUnreadable]
        << " unreadable\n";
    // Short files are tallied but do not fail the check: three short and the rest ok gives 0, a
    // single missing one gives 1.
    return tally[ReadResult::kMissing] + tally[ReadResult::kMalformed] +
                       tally[ReadResult::kUnreadable] >
                   0
               ? 1
               : 0;
}

}  // namespace orbelune
