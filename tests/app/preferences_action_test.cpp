// The application's Preferences action opens the preferences helper once the main window shows,
// and the helper is destroyed when it closes.
#include "app/tovik_app.h"
#include "app_run.h"

#include "helpers/preferences_helper.h"

#include "support/modal_helper_watch.h"

#include "widgets/tovik_gui.h"

#include <QAction>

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

    // The helper runs modally: the watch finds it inside its loop and closes it.
    ModalHelperWatch<PreferencesHelper> watch;
    preferences->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return watch.shown == 1 && !watch.opened; }));
}

} // namespace
