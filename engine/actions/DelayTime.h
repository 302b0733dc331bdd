#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Does nothing for its duration; used to wait inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float progress) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    explicit DelayTime(float duration);
};

} // namespace eng
