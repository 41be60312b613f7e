// The help centre: its action, the wizard opened once at a time through the helper hook, the
// focus given back, the help folder of an installed layout (and no other), and the context
// topics.
#include "appengine/help_center.h"
#include "appengine/helper_hooks.h"

#include "project/application_resources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace HelpCenterTest {

class HelpCenterTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        HelperHooks::installHelpCenterHelper({});
        setApplicationFolder(QString());
        QDir::setCurrent(previousCurrent);
    }

    // A made-up layout: <root>/a/b/c/bin is the application folder, <root>/a/b/c/share/tessaro
    // its data folder; a macOS bundle's "Resources/help" and a development tree's "help" four
    // levels up may be made beside it.
    QString makeLayout(bool installed, bool bundled, bool developed)
    {
        const QString bin = root.filePath(QStringLiteral("a/b/c/bin"));
        QDir().mkpath(bin);
        if (installed)
            QDir().mkpath(root.filePath(QStringLiteral("a/b/c/share/tessaro/help")));
        if (bundled)
            QDir().mkpath(root.filePath(QStringLiteral("a/b/c/Resources/help")));
        if (developed)
            QDir().mkpath(root.filePath(QStringLiteral("help")));
        setApplicationFolder(bin);
        return bin;
    }

    QTemporaryDir root;
    const QString previousCurrent = QDir::currentPath();
};

TEST_F(HelpCenterTest, ActionIsMadeDisabledAndHidden)
{
    HelpCenter help;
    QAction* action = help.helpAction();
    EXPECT_EQ(action->text(), QStringLiteral("Help Center"));
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(action->isVisible());
    EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::HelpContents));
    EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut);
}

TEST_F(HelpCenterTest, WizardOpensOnceAtItsHomePageAndGivesTheFocusBack)
{
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    QApplication::processEvents();
    if (!field.hasFocus())
        GTEST_SKIP() << "this platform gives no widget the focus";
    HelpCenter help;
    int opened = 0;
    QUrl page(QStringLiteral("unset:"));
    HelperHooks::installHelpCenterHelper([&](const QUrl& asked) {
        ++opened;
        page = asked;
        EXPECT_TRUE(help.isShowing());
        // The wizard takes the focus while it runs; a second request does nothing.
        field.clearFocus();
        help.showHelpCenter();
        help.helpAction()->trigger();
    });
    help.showHelpCenter();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(page.isEmpty());
    EXPECT_FALSE(help.isShowing());
    EXPECT_TRUE(field.hasFocus());
}

TEST_F(HelpCenterTest, WithoutFocusWidgetTheFocusIsLeftAlone)
{
    QLineEdit field;
    field.show();
    field.activateWindow();
    QApplication::processEvents();
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    HelpCenter help;
    HelperHooks::installHelpCenterHelper([&](const QUrl&) { field.setFocus(); });
    help.showHelpCenter();
    // Nothing to give back: the widget the wizard left focused keeps the focus.
    if (QApplication::focusWidget() == nullptr)
        GTEST_SKIP() << "this platform gives no widget the focus";
    EXPECT_TRUE(field.hasFocus());
}

TEST_F(HelpCenterTest, FlagIsClearedWhenTheWizardThrows)
{
    HelpCenter help;
    HelperHooks::installHelpCenterHelper([](const QUrl&) { throw std::runtime_error("wizard"); });
    EXPECT_THROW(help.showHelpCenter(), std::runtime_error);
    EXPECT_FALSE(help.isShowing());
    int opened = 0;
    HelperHooks::installHelpCenterHelper([&](const QUrl&) { ++opened; });
    help.showHelpCenter();
    EXPECT_EQ(opened, 1);
}

TEST_F(HelpCenterTest, HomePageOfAnInstalledApplication)
{
    makeLayout(true, true, true);
    const QString expected = QDir(root.filePath(QStringLiteral("a/b/c/share/tessaro/help")))
                                 .absoluteFilePath(QStringLiteral("Default.htm"));
    EXPECT_EQ(QDir::cleanPath(HelpCenter::homePageUrl().toLocalFile()), QDir::cleanPath(expected));
    EXPECT_TRUE(HelpCenter::homePageUrl().isLocalFile());
    EXPECT_EQ(QDir::cleanPath(HelpCenter::pageUrl(QStringLiteral("Topic.htm")).toLocalFile()),
              QDir::cleanPath(root.filePath(QStringLiteral("a/b/c/share/tessaro/help/Topic.htm"))));
}

// A bundle's or a development tree's help folder is not the application's: without the data
// folder's the current folder is used.
TEST_F(HelpCenterTest, WithoutHelpFolderTheCurrentFolderIsUsed)
{
    for (const bool others : {false, true}) {
        SCOPED_TRACE(others ? "bundle and development tree beside" : "nothing beside");
        makeLayout(false, others, others);
        QTemporaryDir current;
        QDir::setCurrent(current.path());
        EXPECT_EQ(HelpCenter::homePageUrl(),
                  QUrl::fromLocalFile(
                      QDir(current.path()).absoluteFilePath(QStringLiteral("Default.htm"))));
        QDir::setCurrent(previousCurrent);
    }
}

TEST_F(HelpCenterTest, ContextTopics)
{
    HelpCenter help;
    help.popContextTopic();
    EXPECT_EQ(help.currentContextTopic(), QLatin1String());
    help.pushContextTopic(QLatin1String("scene_editor"));
    help.pushContextTopic(QLatin1String("second"));
    help.popContextTopic();
    EXPECT_EQ(help.currentContextTopic(), QLatin1String("scene_editor"));
    help.popContextTopic();
    help.popContextTopic();
    EXPECT_EQ(help.currentContextTopic(), QLatin1String());
}

} // namespace HelpCenterTest
