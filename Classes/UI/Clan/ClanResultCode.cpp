/*
 * Turns the reply to a failed clan request into notice text, and shows such notices.
 * ClanResultCode tries the shared table first, then the table of the calling page, then the
 * reply's "err", and last kClanFailureText. showClanNotice puts a text into a one-button dialog.
 */
#include "UI/Clan/ClanResultCode.h"

#include "Data/ZRJson.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRPopupPanelLayer.h"

const char* const kClanFailureText = "操作失败，请重试！";

namespace {

struct CodeText {
    int code;
    const char* text;
};

// The codes every table shares.
const CodeText kSharedTexts[] = {
    {201, "操作超时，请重试！"},
    {202, "系统错误，请重试！"},
    {203, "系统错误，请重试！"},
    {207, "系统错误，请重试！"},
    {204, "金币不足！"},
    {205, "重复创建公会！"},
    {206, "创建公会超时，请重试！"},
    {208, "公会不存在，请确认并重试！"},
    {209, "公会成员已满，无法加入！"},
    {210, "你已加入了公会，不可重复加入！"},
    {301, "你的申请次数达到最大值！"},
};

const CodeText kWindowTexts[] = {
    {213, "该用户正在参加公会战，暂时不能踢出公会！"},
    {240, "公会名称必须多于2个字，小于或等于8个字（2个英文字符算一个字）"},
    {300, "你已成功申请加入公会！"},
    {352, "你的公会描述文字过长！"},
    {405, "你的说话速度太快啦，请稍后再发！"},
};

// 213 speaks of another member in kWindowTexts and of the player here, which keeps it out of the
// shared table.
const CodeText kHeaderJoinTexts[] = {
    {213, "你正在参加公会战，暂时不能退出公会！"},
};

template <std::size_t N>
const char* find(const CodeText (&texts)[N], int code)
{
    for (const CodeText& entry : texts)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

}  // namespace

std::string ClanResultCode(ClanResultTable table, const json_t& reply)
{
    // 0 stands in no table, so a code that stays 0 goes on to the "err" text.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    const char* text = find(kSharedTexts, code);
    if (!text && table == ClanResultTable::Window)
        text = find(kWindowTexts, code);
    if (!text && table == ClanResultTable::HeaderJoin)
        text = find(kHeaderJoinTexts, code);
    if (text)
        return text;
    // JoinRow has no table of its own, so its 213 ends up here; an empty "err" counts as none.
    const char* err = jsonReadString(&reply, "err");
    return err && err[0] ? err : kClanFailureText;
}

void showClanNotice(const std::string& text)
{
    auto* dialog = new DialogParam();
    dialog->type = 2;
    dialog->text = text.c_str();
    dialog->yesLabel = "确定";
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}
