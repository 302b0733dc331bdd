#pragma once

#include <string>

// A duration as the Chinese text the player reads, from the largest non-zero unit down:
// days "天", hours "小时", minutes "分" (or "分钟" when the seconds are exactly zero) and
// seconds "秒". At most maxUnits non-zero units are taken, largest first; zero units
// between taken ones are written out ("1天0小时0分5秒"). Negative input keeps its sign on
// every unit. "无" when no unit is taken (zero seconds, or maxUnits below 1).
std::string timeConvert(int seconds, int maxUnits);

// The same text with at most two units, but empty when no unit is taken.
std::string timeConvert(int seconds);
