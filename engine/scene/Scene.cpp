/*
 * Builds a scene as large as the director's window, with a centred anchor, so that scaling and
 * rotation turn about its middle.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    return autoreleasedOrNull(scene, scene->init());
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace eng
