#pragma once

#include <string>

// The bullets' sheet "Bullet/bullet" (the flight and hit frames of every bullet kind by level)
// and their animations "bullet_config.plist" ("bullet_type_<kind>_<level>" in flight,
// "anim_hit_type_<kind>_level_<level>" on landing), into the image folder.
bool writeBulletPictures(const std::string& imageFolder);
