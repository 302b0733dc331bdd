#pragma once

#include <string>
#include <vector>

#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/scene/Layer.h"

// Finding a building panel's statistics blocks and reading their rows, for the tests of the
// panels that hold them.

// The blocks of that kind in the panel's content layer, in child order.
template <typename Block>
std::vector<const Block*> statisticsBlocksIn(const ZRMediumBasePanel& panel)
{
    std::vector<const Block*> blocks;
    for (const eng::Node* child : panel.getContentLayer()->getChildren()) {
        if (const auto* block = dynamic_cast<const Block*>(child))
            blocks.push_back(block);
    }
    return blocks;
}

// Where a building panel holds its statistics block: 0.44 x 0.24 of its content.
inline eng::Point statisticsPlaceIn(const ZRMediumBasePanel& panel)
{
    const eng::Size& content = panel.getContentLayer()->getContentSize();
    return eng::Point(0.44f * content.width, 0.24f * content.height);
}

// The texts of a statistics block's row whose caption comes first, run together; empty
// when the block has no such row.
inline std::string statisticsRow(const eng::Node& block, const std::string& caption)
{
    for (const eng::Node* child : block.getChildren()) {
        const auto* group = dynamic_cast<const ZRLabelGroup*>(child);
        if (!group)
            continue;
        std::string text;
        for (const eng::Node* piece : group->getChildren()) {
            if (const auto* label = dynamic_cast<const ZRShadowLabel*>(piece))
                text += label->getString();
        }
        if (text.rfind(caption, 0) == 0)
            return text;
    }
    return std::string();
}
