#pragma once

#include "Activity/ZRBaseActivity.h"

// The start activity: preloads the common sprite sheets, shows the start screen and waits for
// the platform sign-in. The Java side reports the sign-in by posting "start_login"; the
// activity only notes it and switches to the login activity (quick-login mode) from its
// 0.1 s poll, so the switch always happens on a frame of its own and happens once however
// many notices came in between.
class ZRNaviActivity : public ZRBaseActivity {
public:
    static constexpr float PollSeconds = 0.1f;

    ZRNaviActivity() = default;
    ~ZRNaviActivity() override;

    void startActivity() override;
    // Stops listening and polling, so the scheduler lets go of the activity.
    void clearUpActivity() override;

    bool getStartFlag() const { return startFlag_; }

private:
    void startLogin(eng::Object* notification);
    void _startLogin(float dt);

    bool startFlag_ = false;
};
