#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class Object;
class Sprite;
}
class ZRButton;
class ZRClanDataSource;
class ZRPlayerStrongholdDataSource;
class ZRShadowLabel;
class ZRStronghold;
class ZRWarReportPanel;

// The kinds of row of a war report.
enum WAR_REPORT_ROW : int {
    WAR_REPORT_ROW_FIRST_CLAN = 0,
    WAR_REPORT_ROW_SECOND_CLAN = 1,
    WAR_REPORT_ROW_PLAYER = 2,
    WAR_REPORT_ROW_RESCUE_CLAN = 3,
    WAR_REPORT_ROW_RESCUE_PLAYER = 4,
};

// One row of a war report, 800 wide: a clan's header (flag, name, column heads and, in a
// finished war's report, the win or lose picture) 140 high, or a player with what they
// captured, lost and rescued and either the war's score or a rescue button, 60 high. The
// result panel stacks player rows on their own, without a panel.
class ZRWarReportTabelCell : public eng::TableViewCell {
public:
    static constexpr float Width = 800;
    static constexpr float HeaderHeight = 140;
    static constexpr float PlayerHeight = 60;

    static ZRWarReportTabelCell* createWithType(int type);

    virtual bool initWithType(int type);
    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    // The mode of the panel that made the row: 1 is a finished war's report.
    virtual int getFrom() const { return from_; }
    virtual void setFrom(int from) { from_ = from; }
    // Not retained.
    virtual ZRWarReportPanel* getWarReportPanel() const { return panel_; }
    virtual void setWarReportPanel(ZRWarReportPanel* panel) { panel_ = panel; }

    static bool isHeader(int type);
    static float heightOf(int type);

    // Null changes nothing. The record is kept, not retained, for the rescue button.
    void upsetView(ZRPlayerStrongholdDataSource* player);
    void upsetView(ZRClanDataSource* clan);

    // The rescue button: the price and name come from the world map's current record.
    void supportBtnClick(eng::Object* sender, unsigned event);
    // The confirmation's OK: the revive is asked for and the button hidden.
    void comfrimSupport(eng::Object* sender, unsigned event);

    ZRPlayerStrongholdDataSource* getPlayer() const { return player_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    eng::Sprite* getVipMark() const { return vipMark_; }
    ZRShadowLabel* getCapturedLabel() const { return capturedLabel_; }
    ZRShadowLabel* getLostLabel() const { return lostLabel_; }
    ZRShadowLabel* getRescuedLabel() const { return rescuedLabel_; }
    eng::LabelAtlas* getScoreLabel() const { return scoreLabel_; }
    ZRButton* getRescueButton() const { return rescueButton_; }
    eng::LabelBMFont* getNoRescueLabel() const { return noRescueLabel_; }
    eng::Sprite* getClanFlag() const { return clanFlag_; }
    ZRShadowLabel* getClanNameLabel() const { return clanNameLabel_; }
    eng::Sprite* getResultPicture() const { return resultPicture_; }

private:
    ZRWarReportTabelCell() = default;

    void buildPlayerRow();
    void buildHeaderRow();
    // The world-map node the row's player holds now; null without one or without a map.
    ZRStronghold* currentNode() const;

    int type_ = WAR_REPORT_ROW_PLAYER;
    int from_ = 0;
    ZRWarReportPanel* panel_ = nullptr;
    ZRPlayerStrongholdDataSource* player_ = nullptr;
    // Children of the row; those of the other row family stay null.
    ZRShadowLabel* nameLabel_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
    ZRShadowLabel* capturedLabel_ = nullptr;
    ZRShadowLabel* lostLabel_ = nullptr;
    ZRShadowLabel* rescuedLabel_ = nullptr;
    eng::Sprite* scoreIcon_ = nullptr;
    eng::LabelAtlas* scoreLabel_ = nullptr;
    ZRButton* rescueButton_ = nullptr;
    eng::LabelBMFont* noRescueLabel_ = nullptr;
    eng::Sprite* clanFlag_ = nullptr;
    ZRShadowLabel* clanNameLabel_ = nullptr;
    eng::Sprite* resultPicture_ = nullptr;
};
