#pragma once

#include <string>

// The pack's own sounds, each made from sine waves and noise: short effects and the tunes.
enum class PackSound {
    Click,       // a button: a short bright tick
    Shot,        // a defence or a troop firing: a noise burst with a falling pop
    Hit,         // something struck: a low thud
    Ruin,        // a building falling: a long rumble
    Reward,      // a mission claimed: a rising three-note chime
    Hammer,      // building work started: three knocks
    Finished,    // building work done: two bell notes
    HomeTune,    // the home base's music, looping
    BattleTune,  // the battle's music, looping
    Victory,     // a won battle: a short fanfare
    Defeat,      // a lost battle: falling notes
};

// Writes the sound as a 16-bit mono WAV at 22.05 kHz; the same sound every time.
bool writePackSound(const std::string& path, PackSound sound);
