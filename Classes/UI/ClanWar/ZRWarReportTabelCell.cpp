/*
 * Builds and fills one row of the war report. The type given at creation decides which of two
 * families of children is built, a clan header or a player row; the pointers of the other family
 * stay null, and the upsetView overloads use that to ignore a record of the wrong kind. Both the
 * panel and the from mode have to be set before upsetView, which reads them to decide what is
 * visible. A rescue runs from supportBtnClick through a confirmation dialog to comfrimSupport, and
 * each of the two looks the player's node up afresh.
 */
#include "UI/ClanWar/ZRWarReportTabelCell.h"

#include <cstdio>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Map/DialogBuilder.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "UI/Kit/ScreenParts.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color3B Ink{62, 44, 14};
// Column positions before scaling. Header and player rows share them, so a changed value moves a
// column's head and its numbers together.
constexpr float NameX = 40;
constexpr float CapturedX = 330;
constexpr float LostX = 450;
constexpr float RescuedX = 560;
constexpr float ScoreX = 660;
constexpr float VipGap = 12;

// Size and position must already be multiplied by the interface scale. The label comes back
// without a parent, so the caller has to add it.
ZRShadowLabel* rowLabel(const std::string& text, const char* font, float size, const eng::Color3B& colour,
                        const eng::Point& anchor, const eng::Point& at)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

} // namespace

ZRWarReportTabelCell* ZRWarReportTabelCell::createWithType(int type)
{
    auto* cell = new ZRWarReportTabelCell();
    return eng::autoreleasedOrNull(cell, cell->initWithType(type));
}

// Decides both the height and the children of a row, so a new header kind has to be added here. A
// type not listed counts as a player row.
bool ZRWarReportTabelCell::isHeader(int type)
{
    return type == WAR_REPORT_ROW_FIRST_CLAN || type == WAR_REPORT_ROW_SECOND_CLAN ||
           type == WAR_REPORT_ROW_RESCUE_CLAN;
}

// At an interface scale of 2 a header takes 280 and a player row 120. Whoever lays out the rows
// needs no cell for this.
float ZRWarReportTabelCell::heightOf(int type)
{
    return (isHeader(type) ? HeaderHeight : PlayerHeight) * interfaceScale();
}

bool ZRWarReportTabelCell::initWithType(int type)
{
    if (!eng::TableViewCell::init())
        return false;
    // Stored before building, because both build methods read it for the rescue variants. A later
    // setType changes only the number, not the children.
    type_ = type;
    if (isHeader(type))
        buildHeaderRow();
    else
        buildPlayerRow();
    return true;
}

void ZRWarReportTabelCell::buildPlayerRow()
{
    const float s = interfaceScale();
    // Half of the 60 high row, so everything is centred on the same line.
    const float y = 30 * s;
    if (ZRCarving* separator = ZRCarving::createWithCountAndSpriteFrameName(210, "club_line.png")) {
        separator->setAnchorPoint(eng::Point(0, 0));
        separator->setPosition(eng::Point(10 * s, 0));
        addChild(separator);
    }
    nameLabel_ = rowLabel("", "Arial-BoldMT", 30 * s, Ink, eng::Point(0, 0.5f), eng::Point(NameX * s, y));
    addChild(nameLabel_);
    vipMark_ = ScreenParts::frameSprite("icon_mark_vip.png");
    vipMark_->setAnchorPoint(eng::Point(0, 0.5f));
    // Provisional, as the name is still empty; upsetView moves the mark behind the real name.
    vipMark_->setPosition(eng::Point((NameX + VipGap) * s, y));
    addChild(vipMark_);
    const eng::Point centre(0.5f, 0.5f);
    capturedLabel_ = rowLabel("", "Arial-BoldMT", 30 * s, eng::Color3B(228, 0, 0), centre, eng::Point(CapturedX * s, y));
    lostLabel_ = rowLabel("", "Arial-BoldMT", 30 * s, eng::Color3B(46, 114, 0), centre, eng::Point(LostX * s, y));
    rescuedLabel_ = rowLabel("", "Arial-BoldMT", 30 * s, eng::Color3B(0, 81, 119), centre, eng::Point(RescuedX * s, y));
    for (ZRShadowLabel* counter : {capturedLabel_, lostLabel_, rescuedLabel_})
        addChild(counter);
    // Rescue rows get the button where others have the score. The early return leaves scoreLabel_
    // null, which upsetView checks before it writes a score.
    if (type_ == WAR_REPORT_ROW_RESCUE_PLAYER) {
        rescueButton_ = ZRButton::createWithImage("btn_box2_blue.png", 0.7f);
        // Without the picture a plain button takes its place, as the lines below need one to work
        // on.
        if (!rescueButton_)
            rescueButton_ = ZRButton::create();
        rescueButton_->add24BMFontLabel("救援", 0.7f);
        rescueButton_->setTouchPriority(ZRWarReportPanel::TouchPriority);
        rescueButton_->setOnClickListener(this, eng::controlSelector(&ZRWarReportTabelCell::supportBtnClick));
        rescueButton_->setPosition(eng::Point(ScoreX * s, y));
        // The button and the "无需救援" text share one spot. Both start hidden, and upsetView shows at
        // most one of them.
        rescueButton_->setVisible(false);
        addChild(rescueButton_);
        noRescueLabel_ = ScreenParts::smallLabel("无需救援");
        noRescueLabel_->setAnchorPoint(centre);
        noRescueLabel_->setPosition(eng::Point(ScoreX * s, y));
        noRescueLabel_->setVisible(false);
        addChild(noRescueLabel_);
        return;
    }
    scoreIcon_ = ScreenParts::frameSprite("icon_score_b.png");
    scoreIcon_->setScale(0.7f);
    scoreIcon_->setAnchorPoint(eng::Point(0, 0.5f));
    scoreIcon_->setPosition(eng::Point(ScoreX * s, y));
    addChild(scoreIcon_);
    scoreLabel_ = ScreenParts::digitAtlas("number/number_6.png", "0");
    if (scoreLabel_) {
        scoreLabel_->setScale(0.7f);
        scoreLabel_->setAnchorPoint(eng::Point(0, 0.5f));
        scoreLabel_->setPosition(eng::Point(ScoreX * s + scoreIcon_->getContentSize().width, y));
        addChild(scoreLabel_);
    }
}

// Stacks the header from the bottom up: separator, column heads, then the title bar with flag,
// clan name and result.
void ZRWarReportTabelCell::buildHeaderRow()
{
    const float s = interfaceScale();
    ZRCarving* separator = ZRCarving::createWithCount(52);
    // Stays 0 without a separator, and the column heads then simply sit lower.
    float separatorHeight = 0;
    if (separator) {
        separator->setPosition(eng::Point(20 * s, 0));
        separatorHeight = separator->getContentSize().height;
        addChild(separator);
    }
    const float y1 = separatorHeight + 30 * s;
    addChild(rowLabel("昵称", "Arial", 24 * s, Ink, eng::Point(0, 0.5f), eng::Point(NameX * s, y1)));
    addChild(rowLabel("攻占", "Arial", 24 * s, Ink, eng::Point(0.5f, 0.5f), eng::Point(CapturedX * s, y1)));
    addChild(rowLabel("失守", "Arial", 24 * s, Ink, eng::Point(0.5f, 0.5f), eng::Point(LostX * s, y1)));
    ZRShadowLabel* rescued = rowLabel("救援", "Arial", 24 * s, Ink, eng::Point(0.5f, 0.5f), eng::Point(RescuedX * s, y1));
    addChild(rescued);
    // The rescue report has no score column, matching its player rows.
    if (type_ != WAR_REPORT_ROW_RESCUE_CLAN)
        addChild(rowLabel("本轮积分", "Arial", 24 * s, Ink, eng::Point(0, 0.5f), eng::Point(ScoreX * s, y1)));
    // The height of one column head stands for the whole line. At scale 1, with a separator 2 high
    // and a label 28 high, y1 is 32 and y2 is 32 + 28 + 30 = 90.
    const float y2 = y1 + rescued->getContentSize().height + 30 * s;
    eng::Scale9Sprite* bar =
        ScreenParts::slicedFrame("bg_vattlefield_title.png", eng::Rect(0, 0, 250 * s, 55 * s));
    bar->setPreferredSize(eng::Size(Width * s, 55 * s));
    bar->setPosition(eng::Point(Width / 2 * s, y2));
    addChild(bar);
    // Has no picture until upsetView finds the clan's frame. It is added after the bar so that it
    // is drawn over it.
    clanFlag_ = eng::Sprite::create();
    clanFlag_->setAnchorPoint(eng::Point(0, 0.5f));
    clanFlag_->setScale(0.5f);
    clanFlag_->setPosition(eng::Point(NameX * s, y2));
    addChild(clanFlag_);
    clanNameLabel_ = rowLabel("公会名字", "Arial-BoldMT", 30 * s, eng::Color3B(0, 0, 0), eng::Point(0.5f, 0.5f),
                              eng::Point(Width / 2 * s, y2));
    addChild(clanNameLabel_);
    resultPicture_ = ScreenParts::frameSprite("battlefield_title_win.png");
    resultPicture_->setAnchorPoint(eng::Point(0, 0.5f));
    resultPicture_->setPosition(eng::Point(710 * s, y2));
    addChild(resultPicture_);
}

void ZRWarReportTabelCell::upsetView(ZRPlayerStrongholdDataSource* player)
{
    // In a header row nameLabel_ is null, so a player record leaves that row as it is.
    if (!player || !nameLabel_)
        return;
    const float s = interfaceScale();
    nameLabel_->setString(player->name);
    capturedLabel_->setString(std::to_string(player->G));
    lostLabel_->setString(std::to_string(player->S));
    rescuedLabel_->setString(std::to_string(player->Z));
    if (scoreLabel_)
        scoreLabel_->setString(std::to_string(player->score));
    // Has to follow setString, since it measures the new name. At scale 1 a name 100 wide puts the
    // mark at 40 + 100 + 12 = 152.
    vipMark_->setPosition(eng::Point(NameX * s + nameLabel_->getContentSize().width + VipGap * s, 30 * s));
    vipMark_->setVisible(player->vip);
    if (rescueButton_) {
        // A rescue needs the own side on the world map; without it the row only reports.
        const bool rescuable = player->state == STRONGHOLD_STATE_RECOVERING;
        const bool onMap = panel_ && panel_->ownSite() != 0;
        rescueButton_->setVisible(rescuable && onMap);
        noRescueLabel_->setVisible(!rescuable && onMap);
    }
    // currentNode later takes the player's id from this record.
    player_ = player;
}

void ZRWarReportTabelCell::upsetView(ZRClanDataSource* clan)
{
    // clanFlag_ exists only in header rows, so a player row ignores a clan.
    if (!clan || !clanFlag_)
        return;
    const float s = interfaceScale();
    // A clan_flag of 3 gives "icon_club_mark_3.png". If no such frame is loaded, the flag keeps
    // the picture it had.
    const std::string flag = "icon_club_mark_" + std::to_string(clan->clan_flag) + ".png";
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(flag))
        clanFlag_->setDisplayFrame(frame);
    clanNameLabel_->setString(clan->clan_name);
    clanNameLabel_->setPosition(eng::Point(Width / 2 * s, clanFlag_->getPosition().y));
    const bool finished = from_ == 1;
    resultPicture_->setVisible(finished);
    if (!finished)
        return;
    // Only a result of 1 gets the win picture; every other value gets the lose one.
    const char* result = clan->result == 1 ? "battlefield_title_win.png" : "battlefield_title_lose.png";
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(result))
        resultPicture_->setDisplayFrame(frame);
}

// Follows panel, overlay and scene one by one, and any null on the way ends the search. A node
// without a player record counts as no node, so callers may use its record unchecked.
ZRStronghold* ZRWarReportTabelCell::currentNode() const
{
    ZRTerrainUILayer* overlay = panel_ ? panel_->getUILayer() : nullptr;
    ZRTerrainScene* scene = overlay ? overlay->getTerrainScene() : nullptr;
    if (!scene || !player_)
        return nullptr;
    ZRStronghold* node = scene->getStrongholdByPlayerID(player_->pid);
    return node && node->getPlayerDataSource() ? node : nullptr;
}

void ZRWarReportTabelCell::supportBtnClick(eng::Object*, unsigned)
{
    ZRStronghold* node = currentNode();
    if (!node)
        return;
    // Needs no null checks, because currentNode has just walked the same chain successfully.
    ZRTerrainScene* scene = panel_->getUILayer()->getTerrainScene();
    const ZRPlayerStrongholdDataSource* current = node->getPlayerDataSource();
    const int price = current->gem;
    DialogBuilder builder;
    // An exact balance is enough: with a price of 10, 10 diamonds lead to the question and 9 to
    // the notice.
    if (ZRResourcesManager::getInstance()->getCurrentDiamond() < static_cast<unsigned>(price)) {
        builder.type = DialogBuilder::Notice;
        builder.text = "宝石不足，无法帮助队友快速复活！";
        scene->getDialogLayer()->showDialog(builder, nullptr, nullptr);
        return;
    }
    char text[512];
    std::snprintf(text, sizeof text, "是否花费%d个宝石使%s立即复活？如果成功救援您将获得1个青铜宝箱？", price,
                  ZRTerrainDialogLayer::quotedName(current->name).c_str());
    builder.text = text;
    // Pressing OK calls comfrimSupport on this very row.
    builder.target = this;
    builder.okCallback = eng::controlSelector(&ZRWarReportTabelCell::comfrimSupport);
    scene->getDialogLayer()->showDialog(builder, nullptr, nullptr);
}

void ZRWarReportTabelCell::comfrimSupport(eng::Object*, unsigned)
{
    // Looked up again, as the map may have changed while the dialog was open.
    ZRStronghold* node = currentNode();
    if (!node)
        return;
    panel_->getUILayer()->getTerrainScene()->repairStronghold(node);
    if (rescueButton_)
        rescueButton_->setVisible(false);
}
