#pragma once

namespace eng {

// What the progress actions drive: a node that shows a percentage, such as a progress timer.
class ProgressTarget {
public:
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;

protected:
    ~ProgressTarget() = default;
};

} // namespace eng
