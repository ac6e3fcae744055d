/*
 * Turns a game file name into a path on disk by splitting it at both separators and walking down
 * from the root one component at a time. A component that exists as spelled wins; otherwise the
 * folder's listing is searched, first by ASCII-folded UTF-8, then by CP949 bytes. Listings are
 * read on first need into a mutable map, so const lookups fill it. When a component matches
 * nothing, the walk stops and the plain translation comes back.
 */
#include "platform/files/DataPaths.h"

#include <iconv.h>

#include <system_error>

namespace orbelune {

namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case folding of ASCII letters only. In UTF-8 every byte of a multi-byte character is >= 0x80,
// so only real letters change.
std::string FoldUtf8(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = FoldAscii(c);
    }
    return out;
}

// The same for CP949, whose second bytes may look like ASCII letters: those stay as they are.
std::string FoldCp949(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A trail byte can equal an ASCII letter: bytes 81 41 41 fold to 81 41 61, the first 41
        // being half of a character and the second a real A.
        if (static_cast<unsigned char>(out[i]) >= 0x81) {
            ++i;  // lead byte: keep it and its trail byte
        } else {
            out[i] = FoldAscii(out[i]);
        }
    }
    return out;
}

// The component's spelling in the Korean Windows code page; empty when it has none.
std::string ToCp949(std::string_view utf8) {
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string in(utf8);
    // A character takes at most two bytes in CP949, so the result fits: a three-byte Hangul
    // syllable gets 10 bytes of room and uses 2.
    std::string out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv stops at a character CP949 lacks; a half-converted name must not be matched, so it
    // counts as none.
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) {
        return {};
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::string> Components(std::string_view gameName) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : gameName) {
        if (c == '\\' || c == '/') {
            // Leading, doubled and trailing separators give no empty part, and no part holds a
            // '/', so appending one never makes the path absolute and drops the root.
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

bool PathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

}  // namespace

DataPaths::DataPaths(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DataPaths::Resolve(std::string_view gameName) const {
    const std::vector<std::string> parts = Components(gameName);
    std::filesystem::path plain = root_;
    for (const std::string& part : parts) {
        plain /= part;
    }
    if (PathExists(plain)) {
        return plain;
    }
    std::filesystem::path at = root_;
    for (const std::string& part : parts) {
        std::filesystem::path exact = at / part;
        if (PathExists(exact)) {
            at = std::move(exact);
            continue;
        }
        const std::string found = FindEntry(at, part);
        if (found.empty()) {
            return plain;
        }
        at /= found;
    }
    return at;
}

bool DataPaths::Exists(std::string_view gameName) const {
    return PathExists(Resolve(gameName));
}

const std::vector<std::string>& DataPaths::Listing(const std::filesystem::path& dir) const {
    const std::string key = dir.string();
    auto it = listings_.find(key);
    if (it != listings_.end()) {
        return it->second;
    }
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be read ends the loop with what was gathered, and that list is kept
    // too, so it is not tried again.
    for (std::filesystem::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
        names.push_back(d->path().filename().string());
    }
    return listings_.emplace(key, std::move(names)).first->second;
}

std::string DataPaths::FindEntry(const std::filesystem::path& dir, const std::string& part) const {
    const std::vector<std::string>& names = Listing(dir);
    const std::string folded = FoldUtf8(part);
    for (const std::string& name : names) {
        if (FoldUtf8(name) == folded) {
            return name;
        }
    }
    const std::string cp949 = ToCp949(part);
    // A pure ASCII part has the same bytes in both encodings and has already been compared.
    if (cp949.empty() || cp949 == part) {
        return {};
    }
    const std::string foldedCp949 = FoldCp949(cp949);
    // Exact bytes are tried over all names first, so a folded twin listed earlier cannot win.
    for (const std::string& name : names) {
        if (name == cp949) {
            return name;
        }
    }
    for (const std::string& name : names) {
        if (FoldCp949(name) == foldedCp949) {
            return name;
        }
    }
    return {};
}

}  // namespace orbelune
