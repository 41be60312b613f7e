// The application's Preferences action opens the preferences helper once the main window shows,
// and the helper is destroyed when it closes.
#include "app/tovik_app.h"
#include "app_run.h"

#include "helpers/preferences_helper.h"

#include "widgets/tovik_gui.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(AppPreferencesAction, OpensThePreferencesHelperAndDestroysItOnClose)
{
    AppRun run({});
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return run.app->mainWindow() && run.app->mainWindow()->isVisible(); }));
    QAction* preferences = ZelkorApp::action(ZelkorApp::PreferencesAction);
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isEnabled());

    // The helper runs modally: a timer inside its loop finds it and presses "Close".
    QPointer<PreferencesHelper> opened;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* helper = qobject_cast<PreferencesHelper*>(widget);
            if (helper && helper->isVisible() && !opened) {
                opened = helper;
                seen = true;
                helper->accept();
            }
        }
    });
    poll.start();
    preferences->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return seen && !opened; }));
}

} // namespace
