// Once the application runs, the notification monitor's "New Release Available..." action opens
// the software update helper, built without parent and destroyed when it closes. The monitor is
// fed a local feed; nothing is fetched.
#include "app/tovik_app.h"
#include "app_run.h"

#include "helpers/software_release_details_page.h"
#include "helpers/update_software_helper.h"

#include "appengine/online_notification_monitor.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/tovik_gui.h"

#include "support/modal_helper_watch.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

const char feed[] = R"({"releases": [
  {"version": "2.0.4", "notes": "<p>Fixes</p>",
   "platforms": [{"os": "linux", "downloadpage": "https://downloads.example/2.0.4"}]}]})";

// Waits for the main window and feeds the monitor the one newer release; its action, now shown.
QAction* releaseActionOnceShown(AppRun& run)
{
    if (!AppRun::waitUntil(
            [&] { return run.app->mainWindow() && run.app->mainWindow()->isVisible(); }))
        return nullptr;
    OnlineNotificationMonitor& monitor = run.app->engine()->onlineNotificationMonitor();
    monitor.applyFeed(OnlineNotificationMonitor::parseReleases(
        QJsonDocument::fromJson(QByteArray(feed)), OnlineNotificationMonitor::platformName,
        SoftwareVersion::current()));
    return monitor.action()->isVisible() ? monitor.action() : nullptr;
}

TEST(AppUpdateSoftwareAction, OpensTheUpdateSoftwareHelperAndDestroysItOnClose)
{
    AppRun run({});
    QAction* action = releaseActionOnceShown(run);
    ASSERT_NE(action, nullptr);

    bool onDetails = false;
    ModalHelperWatch<UpdateSoftwareHelper> watch([&](UpdateSoftwareHelper& helper) {
        onDetails = helper.getCurrentPage() == helper.detailsPage();
    });
    action->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return watch.shown == 1 && !watch.opened; }));
    EXPECT_TRUE(onDetails);
}

TEST(AppUpdateSoftwareAction, RunsTheUpdateSoftwareHelperOnceTheTriggeringCallReturned)
{
    AppRun run({});
    QAction* action = releaseActionOnceShown(run);
    ASSERT_NE(action, nullptr);

    ModalHelperWatch<UpdateSoftwareHelper> watch;
    action->trigger();
    // Queued: the menu or card that triggered the action is done before the helper runs.
    EXPECT_EQ(watch.shown, 0);
    ASSERT_TRUE(AppRun::waitUntil([&] { return watch.shown == 1 && !watch.opened; }));
}

} // namespace
