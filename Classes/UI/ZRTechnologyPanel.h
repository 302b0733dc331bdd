#pragma once

#include <jansson.h>

#include "UI/ZRTabBasePanel.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
}

// The town hall's technology window over the technology configuration (one entry per
// MAIN_TECHNOLOGY). This holds the frame's data and the end of a research: a successful
// reply replaces the player's main technologies and announces the researched line, so
// the buildings that depend on it re-read their effects.
class ZRTechnologyPanel : public ZRTabBasePanel {
public:
    // The research reply is shown this long after it arrives, while the animation plays.
    static constexpr float kResultDelaySeconds = 2.5f;

    // Autoreleased; null, with the assertion "科技配置文件读取错误", when the technology
    // configuration could not be read.
    static ZRTechnologyPanel* createWithConfig();
    ~ZRTechnologyPanel() override;

    // Keeps the configuration for the panel's life.
    virtual bool initWithConfig(eng::Array* config);

    // Keeps a copy of the reply of "player.techHandler.update" and shows it after
    // kResultDelaySeconds.
    void resultOfResearch(json_t& reply);
    // Applies the held reply: on code 200 the player's main technologies and record, then the
    // researched line's tag; any other code only a toast. Nothing without a held reply.
    void showResearchResult();

    eng::Array* getConfig() const { return config_.get(); }
    // The technology the player has chosen, an index into the configuration.
    unsigned getSelectedIndex() const { return m_selected_idx; }
    void setSelectedIndex(unsigned index) { m_selected_idx = index; }
    bool hasHeldResearchReply() const { return heldResearchReply_ != nullptr; }

    // The tag announcing a change of that technology line; null for no line.
    static const char* technologyChangedTag(unsigned technology);

protected:
    ZRTechnologyPanel() = default;

private:
    void releaseHeldReply();

    eng::RetainPtr<eng::Array> config_;
    unsigned m_selected_idx = 0;
    json_t* heldResearchReply_ = nullptr;  // owned
};
