/*
 * Checks where a message box goes: to the innermost live recorder, or to the log when no handler
 * is installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"

namespace {

using Message = eng::MessageBoxRecorder::Message;

TEST(MessageBox, RecorderCollectsInOrderAndRestoresThePreviousHandler)
{
    eng::MessageBoxRecorder outer;
    {
        eng::MessageBoxRecorder inner;
        eng::showMessageBox("版本检查失败", "登录失败");
        eng::showMessageBox("更新配置文件失败", "");
        EXPECT_EQ(inner.messages(), (std::vector<Message>{{"版本检查失败", "登录失败"},
                                                          {"更新配置文件失败", ""}}));
    }
    // The inner recorder has gone out of scope and put the outer one back, which must hold only
    // this message.
    eng::showMessageBox("密码已修改", "请重新登录");
    EXPECT_EQ(outer.messages(), (std::vector<Message>{{"密码已修改", "请重新登录"}}));
}

TEST(MessageBox, WithoutAHandlerTheMessageIsLogged)
{
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink(
        [&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    eng::showMessageBox("服务器正忙，请稍候重试！", "连接失败");
    eng::setLogSink(std::move(previous));

    // Stops here if nothing was logged, since lines[0] would then be out of range. Both arguments
    // must appear in that one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("服务器正忙，请稍候重试！"), std::string::npos);
    EXPECT_NE(lines[0].find("连接失败"), std::string::npos);
}

} // namespace
