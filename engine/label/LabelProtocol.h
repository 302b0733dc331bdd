#pragma once

#include <string>

namespace eng {

// What every label kind shares, so that owners such as the control button can change the text
// of a title whatever kind of label it is.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;

    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace eng
