#pragma once

#include "engine/scene/Layer.h"

// A touch blocker for the dialogs and busy states of a window: it draws nothing and claims
// every touch at -131, whatever priority is set on it, so only buttons registered after it at
// that priority (a dialog's own) still answer. With show-loading set, it shows the loading
// indicator centred in its size when it enters the scene: size it before adding it.
class ZRMaskLayer : public eng::Layer {
public:
    static constexpr int TouchPriority = -131;
    static constexpr int LoadingTag = 10086;

    static ZRMaskLayer* create();

    void setShowLoading(bool show) { showLoading_ = show; }
    bool getShowLoading() const { return showLoading_; }
    // Takes the loading indicator away, when there is one.
    void removeLoadingView();

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    void onEnter() override;

private:
    ZRMaskLayer() = default;

    bool showLoading_ = false;
};
