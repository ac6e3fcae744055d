#pragma once

#include <SDL.h>

namespace orbelune {

// One function of a library loaded at run time (SDL_LoadObject), so the game links nothing of
// it; null when the library or the function is missing.
template <typename F>
void FindFunction(void* library, const char* name, F& function) {
    function = library ? reinterpret_cast<F>(SDL_LoadFunction(library, name)) : nullptr;
}

}  // namespace orbelune
