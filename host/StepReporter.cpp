#include "StepReporter.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Activity/ZRBaseActivity.h"
#include "ZRApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

std::string StepReporter::className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

void StepReporter::report()
{
    const eng::Director* director = eng::Director::getInstance();
    const double seconds = director->getTotalFrames() * FrameSeconds;
    const ZRBaseActivity* activity = ZRApplication::getCurrentActivity();
    if (activity != shownActivity_) {
        shownActivity_ = activity;
        std::printf("[%7.3fs] activity: %s\n", seconds, activity ? className(typeid(*activity)).c_str() : "none");
    }
    const eng::Scene* scene = director->getRunningScene();
    if (scene != shownScene_) {
        shownScene_ = scene;
        sceneName_ = scene ? className(typeid(*scene)) : "none";
        reportsOnScene_ = 0;
        std::printf("[%7.3fs] scene: %s\n", seconds, sceneName_.c_str());
    } else {
        ++reportsOnScene_;
    }
    std::fflush(stdout);
}
