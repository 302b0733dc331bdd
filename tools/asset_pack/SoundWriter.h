#pragma once

#include <string>

// A short fading tone (frequency in Hz, length in seconds) as a 16-bit mono WAV: the pack's
// stand-in for each sound effect the game plays.
bool writeToneSound(const std::string& path, double frequency, double seconds);
