#pragma once

class ZRFriendsAddLayer;

// What the add-friend dialog asks of its owner: to close it, or to send the typed nickname.
class ZRFriendsAddLayerDelegate {
public:
    virtual ~ZRFriendsAddLayerDelegate() = default;
    virtual void ZRFriendsAddLayerDidCancel(ZRFriendsAddLayer* dialog) = 0;
    virtual void ZRFriendsAddLayerDidConfirm(ZRFriendsAddLayer* dialog) = 0;
};
