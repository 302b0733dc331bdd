/*
 * Hands out one set of services, the installed one or a built-in default whose methods pass each
 * call on to the network, file and screen classes.
 */
#include "Activity/ZRAppServices.h"

#include "Activity/ZRSplashActivity.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Platform/ZRFileUtils.h"
#include "Scene/ZRNaviScene.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "engine/scene/Scene.h"

namespace {

ZRAppServices* installedServices = nullptr;

} // namespace

ZRAppServices& ZRAppServices::current()
{
    // Built at the first call and kept while others are installed, so going back to it needs no
    // setup.
    static ZRAppServices defaults;
    return installedServices ? *installedServices : defaults;
}

void ZRAppServices::install(ZRAppServices* services)
{
    // Only the pointer is kept, so the caller must install null or another object before
    // destroying this one.
    installedServices = services;
}

bool ZRAppServices::isServerConnected()
{
    return ZRNetworkService::getInstance()->isConnected();
}

void ZRAppServices::disconnectServer()
{
    ZRNetworkService::getInstance()->disconnectServer();
}

void ZRAppServices::sendRequest(ZRRequest* request)
{
    ZRNetworkService::getInstance()->send(request);
}

void ZRAppServices::removeAllFiles(const std::string& directory)
{
    ZRFileUtils::getInstance()->removeAll(directory);
}

ZRBaseActivity* ZRAppServices::createSplashActivity(LOGIN_MODE mode)
{
    return new ZRSplashActivity(mode);
}

eng::Scene* ZRAppServices::createNaviScene()
{
    ZRNaviScene* scene = ZRNaviScene::create();
    // A failed create is passed on as null, so the caller has to expect no scene.
    if (scene)
        scene->showNaviLayer();
    return scene;
}

void ZRAppServices::showDialog(const ZRDialogRequest& dialog)
{
    showStandardDialog(dialog);
}
