/*
 * Keeps a ring of number labels on the top object layer of the running map scene and hands them
 * out in turn. Both getHurtLabel and prepare fill an empty pool through init, which looks up the
 * map layer afresh, so no layer pointer is kept between calls. After clear, the next request
 * builds a new pool in whatever map scene runs then.
 */
#include "Map/HurtCache.h"

#include "Map/ZRMapLayer.h"
#include "Map/ZRMapSceneInterface.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kFontFile = "fonts/font_32_building_soldier.fnt";

}  // namespace

HurtCache* HurtCache::getInstance()
{
    // Lives for the rest of the process, like every engine singleton.
    static HurtCache* instance = new HurtCache();
    return instance;
}

ZRMapLayer* HurtCache::runningMapLayer()
{
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    // The game's own map scenes are told by a cast down to their class, which costs half the
    // cast across to the interface that every hit would make otherwise.
    if (auto* mapScene = dynamic_cast<ZRMapScene*>(running))
        return mapScene->getMapLayer();
    auto* scene = dynamic_cast<ZRMapSceneInterface*>(running);
    return scene ? scene->getMapLayer() : nullptr;
}

bool HurtCache::init()
{
    ZRMapLayer* mapLayer = runningMapLayer();
    if (!mapLayer || !mapLayer->getObjectTopLayer()) {
        eng::logWarning("HurtCache: no map scene is running, numbers are not pooled");
        return false;
    }
    labels_.reset(eng::Array::createWithCapacity(kLabelCount));
    for (unsigned i = 0; i < kLabelCount; ++i) {
        eng::LabelBMFont* label = eng::LabelBMFont::create("0", kFontFile);
        if (!label) {
            eng::logError("HurtCache: cannot make a number label from \"%s\"", kFontFile);
            // A failed label ends the filling but keeps those already made; the hand-out wraps at
            // the real count, so a shorter pool still works.
            break;
        }
        label->setVisible(false);
        labels_->addObject(label);
        mapLayer->getObjectTopLayer()->addChild(label);
    }
    return true;
}

eng::LabelBMFont* HurtCache::getHurtLabel()
{
    ZRMapLayer* mapLayer = runningMapLayer();
    if (!mapLayer)
        return nullptr;
    if (!labels_ || labels_->count() == 0)
        init();
    // init may have failed or made no label, so the pool is tested again before it is indexed.
    if (!labels_ || labels_->count() == 0)
        return nullptr;
    // The index moves before use: with a full pool the very first call hands out label 1, and
    // after label 99 it wraps to 0.
    ++index_;
    if (index_ < 0 || static_cast<unsigned>(index_) >= labels_->count())
        index_ = 0;
    return static_cast<eng::LabelBMFont*>(labels_->objectAtIndex(static_cast<unsigned>(index_)));
}

void HurtCache::prepare()
{
    // Testing for a map layer first spares the warning that init logs without one.
    if (getLabelCount() == 0 && runningMapLayer())
        init();
}

void HurtCache::clear()
{
    if (!labels_)
        return;
    labels_->removeAllObjects();
    labels_.reset();
}

unsigned HurtCache::getLabelCount() const
{
    return labels_ ? static_cast<unsigned>(labels_->count()) : 0;
}
