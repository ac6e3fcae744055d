/*
 * Lowers each byte through std::tolower, taken as unsigned char because other negative values
 * would be undefined there.
 */
#include "platform/files/Text.h"

#include <algorithm>
#include <cctype>

namespace orbelune {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace orbelune
