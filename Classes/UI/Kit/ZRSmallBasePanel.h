#pragma once

#include "UI/Kit/ZRPanel.h"

// The small frame of the standard dialogs and the new-version notice: the picture
// "dialog_bg.png" alone, unscaled; the dialogs add their own children. Touch priority -131,
// so it takes touches before a medium frame beneath it, while its own buttons (-131,
// registered after it) still work.
class ZRSmallBasePanel : public ZRPanel {
public:
    // Null (logged) when the picture is missing.
    static ZRSmallBasePanel* create();

    bool init() override;

protected:
    ZRSmallBasePanel() = default;
};
