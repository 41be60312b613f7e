// The rich-text action tool tip: a bold title row (with the shortcut when there is one) and the
// description row only when there is a description.
#include "zelkor_widgets/action_tool_tip.h"

#include <QAction>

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
                "<table cellpadding = \"4\"><tr><td><b></b></td></tr></table>"},
        // Names from a project are plain text.
        TipCase{
            "A<B", QKeySequence(), "R&D",
            "<table cellpadding = \"4\"><tr><td><b>A&lt;B</b></td></tr><tr><td>R&amp;D</td></tr>"
            "</table>"},
        // What a disabled action waits for goes on a line of its own.
        TipCase{"Beacon", QKeySequence(), "Flash the LEDs\nWaits for <the device>",
                "<table cellpadding = \"4\"><tr><td><b>Beacon</b></td></tr><tr><td>Flash the "
                "LEDs<br/>Waits for &lt;the device&gt;</td></tr></table>"}));

// The action's text, its icon text and its tool tip with the shortcut it has.
TEST(SetActionText, TextIconTextAndToolTip)
{
    QAction edit;
    setActionText(&edit, QStringLiteral("Edit..."), QString());
    EXPECT_EQ(edit.text(), QStringLiteral("Edit..."));
    EXPECT_EQ(edit.iconText(), QStringLiteral("Edit..."));
    EXPECT_EQ(
        edit.toolTip(),
        QStringLiteral("<table cellpadding = \"4\"><tr><td><b>Edit...</b></td></tr></table>"));

    QAction remove;
    remove.setShortcut(QKeySequence(Qt::Key_Delete));
    setActionText(&remove, QStringLiteral("Delete"), QStringLiteral("Removes the selection"));
    EXPECT_EQ(remove.iconText(), QStringLiteral("Delete"));
    EXPECT_EQ(remove.toolTip(),
              QStringLiteral("<table cellpadding = \"4\"><tr><td><b>Delete (") +
                  QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText) +
                  QStringLiteral(")</b></td></tr><tr><td>Removes the "
                                 "selection</td></tr></table>"));
}

} // namespace action_tool_tip_test
