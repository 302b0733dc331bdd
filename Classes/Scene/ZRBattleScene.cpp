/*
 * Shows a battle: entering prepares music, textures and bullet animations before the map itself
 * enters, while deploy touches and the end of the transition are passed on to a delegate. Each of
 * those calls checks the delegate first, so the scene can also run with none set.
 */
#include "Scene/ZRBattleScene.h"

#include "Activity/ZRBattleTouchDelegate.h"
#include "Data/ZRCommon.h"
#include "Data/ZRSound.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

ZRBattleScene* ZRBattleScene::create()
{
    auto* scene = new ZRBattleScene();
    return eng::autoreleasedOrNull(scene, scene->init());
}

void ZRBattleScene::onEnter()
{
    playBackgroundMusicByPath(MusicPath);
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    textures.removeAllTextures();
    textures.removeUnusedTextures();
    // Loaded after the texture cache is emptied, which would otherwise drop the sheet's texture
    // again. A missing sheet is logged and the scene still enters.
    if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BulletSheet))
        eng::logError("ZRBattleScene: the bullet sheet %s is missing", BulletSheet);
    eng::AnimationCache::getInstance().addAnimationsWithFile(BulletAnimations);
    ZRMapScene::onEnter();
}

void ZRBattleScene::onEnterTransitionDidFinish()
{
    ZRMapScene::onEnterTransitionDidFinish();
    if (delegate_)
        delegate_->onTransitionDone();
}

void ZRBattleScene::onExitTransitionDidStart()
{
    ZRMapScene::onExitTransitionDidStart();
    stopBackgroundMusic();
}

void ZRBattleScene::canPlaceSolider(const eng::Point& position, const ZRMapCoordinate& tile)
{
    if (delegate_)
        delegate_->placeSolider(position, tile);
}

void ZRBattleScene::canNotPlaceSolider()
{
    flashBorderLayer(true);
    showTips(NoDeployText);
}
