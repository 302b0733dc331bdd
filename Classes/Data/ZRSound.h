#pragma once

namespace eng {
class Array;
}

// Background music and the short sound effects of buttons, buildings and troops. Nothing
// starts while the player has switched the music off (the stored
// "CCUSERDEFAULT_IS_TURN_OFF_MUSIC", false when absent). A missing file is left to the audio
// engine, which plays nothing. GL thread only.

// Whether the player has switched the music off in the settings.
bool isCloseMusic();

// Plays the effect at path once, not looped. A null path plays nothing.
void playMusicByPath(const char* path);

// Plays one path of the array, an array of engine Strings, picked uniformly at random;
// nothing for a null or empty array. Elements that are not Strings play nothing.
void playMusicByArray(const eng::Array* paths);

// Plays the file at path as the background music, looping; nothing for a null path or while
// the music is off (music already playing goes on).
void playBackgroundMusicByPath(const char* path);
// The same, looping only when loop is true.
void playBackgroundMusicByPath(const char* path, bool loop);

// Stops the background music and releases it, whatever the music switch says.
void stopBackgroundMusic();
