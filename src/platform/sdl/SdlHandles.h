#pragma once

// Owners of SDL's C handles, for the platform's own files (the only ones that see SDL): each
// handle is freed once, by the function SDL pairs with the one that made it, on every path.

#include <SDL.h>

#include <memory>

namespace orbelune {

// A deleter calling `Free`, the SDL function that frees what its handle type was made by.
template <auto Free>
struct SdlFree {
    template <typename T>
    void operator()(T* handle) const {
        if (handle) {
            Free(handle);
        }
    }
};

template <typename T, auto Free>
using SdlHandle = std::unique_ptr<T, SdlFree<Free>>;

using SdlSurface = SdlHandle<SDL_Surface, SDL_FreeSurface>;
using SdlPalette = SdlHandle<SDL_Palette, SDL_FreePalette>;
using SdlRw = SdlHandle<SDL_RWops, SDL_RWclose>;
using SdlAudioStream = SdlHandle<SDL_AudioStream, SDL_FreeAudioStream>;
using SdlWindow = SdlHandle<SDL_Window, SDL_DestroyWindow>;
using SdlRenderer = SdlHandle<SDL_Renderer, SDL_DestroyRenderer>;
using SdlTexture = SdlHandle<SDL_Texture, SDL_DestroyTexture>;
using SdlController = SdlHandle<SDL_GameController, SDL_GameControllerClose>;
using SdlJoystick = SdlHandle<SDL_Joystick, SDL_JoystickClose>;
using SdlString = SdlHandle<char, SDL_free>;  // a string SDL made for its caller

}  // namespace orbelune
