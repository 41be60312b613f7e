#include "zelkor_widgets/action_shortcut.h"
#include "zelkor_widgets/message_box_message_handler.h"

#include <QAction>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

TEST(ActionShortcut, ToolTipEndsWithTheShortcut)
{
    QAction action(QStringLiteral("Save Project"));
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setActionShortcut(&action);
    EXPECT_EQ(action.toolTip(),
              QStringLiteral("Save Project   ") +
                  QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText));
    setActionShortcut(&action, QKeySequence(), QStringLiteral("Tip"));
    EXPECT_TRUE(action.toolTip().startsWith(QStringLiteral("Tip   ")));
}

TEST(ActionShortcut, ExtraSequenceOnlyWithoutOwnShortcut)
{
    QAction action(QStringLiteral("About"));
    setActionShortcut(&action);
    EXPECT_EQ(action.toolTip(), QStringLiteral("About"));
    setActionShortcut(&action, QKeySequence(Qt::Key_F1), QStringLiteral("About"));
    EXPECT_EQ(action.toolTip(), QStringLiteral("About   F1"));
}

TEST(MessageBoxMessageHandler, BoxShowsTitleTextAndTheMessage)
{
    MessageBoxMessageHandler handler(QStringLiteral("Open project"), QStringLiteral("Failed"));
    handler.setText(QStringLiteral("There was an error"));
    const auto box = handler.makeBox(QStringLiteral("bad header"), nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Open project"));
    EXPECT_EQ(box->text(), QStringLiteral("There was an error"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("bad header"));
}

} // namespace
