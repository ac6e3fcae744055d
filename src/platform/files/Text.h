#pragma once

#include <string>

namespace orbelune {

// `text` with its letters in lower case, for names that match whatever their case.
std::string Lower(std::string text);

}  // namespace orbelune
