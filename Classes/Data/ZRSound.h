#pragma once

namespace eng {
class Array;
}

// Short sound effects of buttons, buildings and troops. Both play nothing while the player
// has switched the music off (the stored "CCUSERDEFAULT_IS_TURN_OFF_MUSIC", false when
// absent). A missing file is left to the audio engine, which plays nothing. GL thread only.

// Whether the player has switched the music off in the settings.
bool isCloseMusic();

// Plays the effect at path once, not looped. A null path plays nothing.
void playMusicByPath(const char* path);

// Plays one path of the array, an array of engine Strings, picked uniformly at random;
// nothing for a null or empty array. Elements that are not Strings play nothing.
void playMusicByArray(const eng::Array* paths);
