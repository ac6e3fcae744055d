#pragma once

// The game's music: four looping tunes and the stage-clear jingle, composed as note data.
#include "Synth.h"

namespace assetgen::music {

// Looping tunes are exactly a whole number of bars long; every note tail that runs past the
// end is wrapped round to the start, so the last sample flows into the first.
synth::Buffer TitleTune();    // Start_Wave
synth::Buffer Stage1Tune();   // Back
synth::Buffer Stage2Tune();   // modular3
synth::Buffer CreditsTune();  // Credit
synth::Buffer ClearJingle();  // WinLevel, played once, fades to silence

}  // namespace assetgen::music
