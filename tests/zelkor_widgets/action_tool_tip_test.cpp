// The rich-text action tool tip: a bold title row (with the shortcut when there is one) and the
// description row only when there is a description.
#include "zelkor_widgets/action_tool_tip.h"

#include <gtest/gtest.h>

namespace action_tool_tip_test {

struct TipCase
{
    const char* title;
    QKeySequence shortcut;
    const char* description;
    const char* expected;
};

class ActionToolTipTest : public ::testing::TestWithParam<TipCase>
{
};

TEST_P(ActionToolTipTest, TableOfTitleShortcutAndDescription)
{
    const TipCase& c = GetParam();
    EXPECT_EQ(
        makeActionToolTip(QString::fromUtf8(c.title), c.shortcut, QString::fromUtf8(c.description)),
        QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionToolTipTest,
    ::testing::Values(
        TipCase{"Home", QKeySequence(), "Programming suggestions, walkthroughs and online help",
                "<table cellpadding = \"4\"><tr><td><b>Home</b></td></tr><tr><td>Programming "
                "suggestions, walkthroughs and online help</td></tr></table>"},
        TipCase{"Play", QKeySequence(Qt::SHIFT + Qt::Key_Space), "",
                "<table cellpadding = \"4\"><tr><td><b>Play (Shift+Space)</b></td></tr></table>"},
        TipCase{"", QKeySequence(), "",
                "<table cellpadding = \"4\"><tr><td><b></b></td></tr></table>"}));

} // namespace action_tool_tip_test
