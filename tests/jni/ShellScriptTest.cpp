/*
 * Feeds single script lines to ShellScript::parse and checks what comes back, one test per row of
 * a table. parse reports in three ways at once: its return value, the isCommand flag and the error
 * text. A refused line must leave isCommand false and give an error. An accepted one must set
 * isCommand and fill the fields that its kind uses.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellScript.h"

// The shell script's lines for typing and for waiting on the game: what each gives, and the
// lines refused.
namespace {

// One line and what parse must make of it. In a refused row only line and accepted are compared;
// the kind, text, awaited and seconds there merely fill the struct.
struct ParseCase {
    const char* name;
    const char* line;
    bool accepted;
    ShellScript::Kind kind;
    // The text typed or the class awaited.
    const char* text;
    ShellScript::Awaited awaited;
    double seconds;
};

constexpr auto Type = ShellScript::Kind::Type;
constexpr auto Until = ShellScript::Kind::Until;
constexpr auto Pause = ShellScript::Kind::Pause;
constexpr auto Scene = ShellScript::Awaited::Scene;
constexpr auto Node = ShellScript::Awaited::Node;
constexpr auto Gone = ShellScript::Awaited::Gone;
constexpr auto Activity = ShellScript::Awaited::Activity;
constexpr double Default = ShellScript::DefaultUntilSeconds;

// The first row shows how typed text is cut: the spaces after the command word and at the line's
// end go, while the one between the two words stays. A bound has to be a number above zero, so 0,
// -5 and "soon" are each refused.
const ParseCase parseCases[] = {
    {"TypeTakesTheRestOfTheLine", "type  北境 守望  ", true, Type, "北境 守望", Scene, 0},
    {"TypeNeedsText", "type   ", false, Type, "", Scene, 0},
    {"UntilSceneWithTheDefaultBound", "until scene ZRHomeScene", true, Until, "ZRHomeScene", Scene, Default},
    {"UntilActivityWithABound", "until activity ZRBattleActivity 12.5", true, Until, "ZRBattleActivity", Activity,
     12.5},
    {"UntilNode", "until node ZRBattleEndLayer 200", true, Until, "ZRBattleEndLayer", Node, 200},
    {"UntilGone", "until gone ZRFriendsAddLayer 30", true, Until, "ZRFriendsAddLayer", Gone, 30},
    {"UntilNamespacedClass", "until scene eng::Scene", true, Until, "eng::Scene", Scene, Default},
    {"UntilUnknownKind", "until layer ZRBattleEndLayer", false, Until, "", Scene, 0},
    {"UntilWithoutClass", "until node", false, Until, "", Scene, 0},
    {"UntilZeroBound", "until node ZRBattleEndLayer 0", false, Until, "", Scene, 0},
    {"UntilNegativeBound", "until node ZRBattleEndLayer -5", false, Until, "", Scene, 0},
    {"UntilWordBound", "until node ZRBattleEndLayer soon", false, Until, "", Scene, 0},
    {"UntilExtraWord", "until node ZRBattleEndLayer 10 more", false, Until, "", Scene, 0},
    {"PauseForWallSeconds", "pause 0.5", true, Pause, "", Scene, 0.5},
    {"PauseNeedsSeconds", "pause", false, Pause, "", Scene, 0},
    {"PlayerReportsTheStore", "player", true, ShellScript::Kind::Player, "", Scene, 0},
    {"PlayerTakesNoArgument", "player now", false, ShellScript::Kind::Player, "", Scene, 0},
};

class ShellScriptParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShellScriptParseTest, GivesTheCommandOrRefusesTheLine)
{
    const ParseCase& test = GetParam();
    ShellScript::Command command;
    bool isCommand = false;
    std::string error;
    const bool parsed = ShellScript::parse(test.line, &command, &isCommand, &error);
    // Fatal, because the checks below read command and isCommand in the way the expected result
    // calls for.
    ASSERT_EQ(parsed, test.accepted) << error;
    if (!test.accepted) {
        EXPECT_FALSE(isCommand);
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(isCommand);
    EXPECT_EQ(command.kind, test.kind);
    if (test.kind == Type) {
        EXPECT_EQ(command.text, test.text);
    } else {
        // Pause and player lines come here too. Their rows expect an empty class name and Scene,
        // so parse must leave both at those values when the line names neither.
        EXPECT_EQ(command.className, test.text);
        EXPECT_EQ(command.awaited, test.awaited);
        EXPECT_DOUBLE_EQ(command.seconds, test.seconds);
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ShellScriptParseTest, ::testing::ValuesIn(parseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

} // namespace
