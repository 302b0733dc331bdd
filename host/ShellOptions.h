#pragma once

#include "engine/base/Geometry.h"

// Values of the options both modes of the shell take.
namespace ShellOptions {

// "WxH" with each side from 1 to 16384; false leaves `frame` as it was.
bool parseFrameSize(const char* text, eng::Size& frame);
// A whole positive number of frames; false leaves `frames` as it was.
bool parseFrameCount(const char* text, unsigned long& frames);

} // namespace ShellOptions
