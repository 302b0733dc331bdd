#pragma once

#include "Map/ZRMapSceneInterface.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class LayerColor;
class Node;
class Object;
}
class ZRMessageScreenOutput;
class ZRPopupPanelLayer;

// The root of everything drawn over a map scene, in this order: the heads-up display of the
// scene state, a spare popup layer, the dimming, and the modal screen; above them the popup
// manager, the toast overlay and any loading layers. Other modules open and close modal
// screens, the loading layer and the slide-in buy page by posting notification tags, which the
// root observes while on stage. There is at most one modal screen: showing one closes the
// previous one.
//
// The map scene adds it with tag 444; the battle lays its touch blockers on it. Main thread
// only.
class UILayer : public eng::Layer {
public:
    static constexpr int Tag = 444;
    static constexpr int BuyPageTag = 1003;
    static constexpr int OverlayZOrder = 100;

    // The heads-up displays of the scene states, made by their own modules.
    enum Display { DISPLAY_HOME, DISPLAY_FRIEND_HOME, DISPLAY_BATTLE, DISPLAY_BATTLE_REPLAY, DISPLAY_COUNT };
    // Makes an autoreleased display, or null when it cannot be made.
    using DisplayCreator = eng::Node* (*)();
    // Installed by the display's module at start-up; null forgets it.
    static void setDisplayCreator(Display display, DisplayCreator creator);

    // Null for a state outside 0-6.
    static UILayer* create(ZR_MAP_SCENE_STATE state);
    ~UILayer() override;

    bool init() override;
    // Adds the display of the state; false for an unknown state. A display that cannot be
    // made leaves the interface layer empty. A touch blocker the previous screen recorded in
    // the player store is removed now.
    bool initUI(ZR_MAP_SCENE_STATE state);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Null nodes are ignored.
    void addToInterFaceLayer(eng::Node* node);
    void addToPopupLayer(eng::Node* node);
    void addToModalLayer(eng::Node* node);

    void showModalLayer(eng::Layer* layer);
    // Removes the layer and forgets the current modal, whichever layer was given.
    void hideModalLayer(eng::Node* layer);
    void hideModalLayerWithBuyShop(eng::Node* page);
    void hideOnShowModalLayer();

    // The buy page slides in over the current modal, and out again.
    void showBuyLayerOtherMode(eng::Node* page);
    void hideBuyLayerOtherMode();
    void removeBuyLayer();

    void showLoadingLayer();
    // Removes one loading layer.
    void hideLoadingLayer();
    // A toast of the text object's characters.
    void showMessageByText(eng::Object* text);
    // The stored broadcast push, if it has a text.
    void showBroadcastMsg();

    void initAllObserver();
    void removeAllObserver();

    eng::Layer* getInterfaceLayer() const { return interfaceLayer_.get(); }
    eng::Layer* getPopupLayer() const { return popupLayer_.get(); }
    eng::LayerColor* getDimLayer() const { return dimLayer_.get(); }
    eng::Layer* getModalLayer() const { return modalLayer_.get(); }
    eng::Layer* getCurrentModal() const { return currentModal_.get(); }

private:
    UILayer() = default;

    void fadeDimTo(unsigned char opacity);

    // Observers: the posted object goes to the operation of the tag.
    void onShowModalPosted(eng::Object* layer);
    void onCloseModalPosted(eng::Object* layer);
    void onHideOnShowPosted(eng::Object* object);
    void onShowLoadingPosted(eng::Object* object);
    void onHideLoadingPosted(eng::Object* object);
    void onShowBuyPosted(eng::Object* page);
    void onHideBuyPosted(eng::Object* object);
    void onCloseWithBuyPosted(eng::Object* page);
    void onBroadcastPosted(eng::Object* object);

    eng::RetainPtr<eng::Layer> interfaceLayer_;
    eng::RetainPtr<eng::Layer> popupLayer_;
    eng::RetainPtr<eng::LayerColor> dimLayer_;
    eng::RetainPtr<eng::Layer> modalLayer_;
    // Held, so that a modal that removed itself is never touched freed.
    eng::RetainPtr<eng::Layer> currentModal_;
    ZRPopupPanelLayer* popups_ = nullptr;          // children while on stage
    ZRMessageScreenOutput* messages_ = nullptr;
};
