/*
 * Trims, capitalises and splits text; Trim and Upper return new strings, while TrimField and Words
 * return views that last only as long as the caller's text.
 */
#include "app/Text.h"

#include <algorithm>
#include <cctype>

namespace orbelune {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string_view TrimField(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Upper(std::string s) {
    // Taken as unsigned char because std::toupper is undefined for the negative values a plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::vector<std::string_view> Words(std::string_view s, std::size_t most) {
    std::vector<std::string_view> words;
    while (words.size() < most && !(s = TrimField(s)).empty()) {
        // The last word has no blank after it; the search then gives npos, which min cuts to the
        // length left.
        const std::size_t end = std::min(s.find_first_of(" \t"), s.size());
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return words;
}

}  // namespace orbelune
