// The screenshot program: renders what a person sees of the application into PNG files for a
// person to look at (nothing is compared). Given an output folder (out/screenshots by default)
// it writes landing.png (the main window without a project), landing-notifications.png,
// notifications-inbox.png and notifications-message.png (the landing page's notifications card and
// the helper it opens), new-project-<page>.png for each page of the new-project helper over it and
// main-window.png (the main window with a new project). painter-fixtures.png shows that project's
// three built-in fixture types on the painter panel's Fixtures page, painter-fixture-library.png
// those tiles once a type of the user's own joined the project, control-tab.png its Control
// tab with the project summary and the canvas grid, home-suggestions.png its Home tab's
// suggestion cards; plan-fitted.png,
// plan-100.png and plan-simulation.png that project's plan filled with spaces, fixtures,
// scenes and a station; scene-editor-mode.png its Static scene open in the scene editor,
// scene-editor-static.png the same with its colour fixtures selected on the card strip;
// preset-chooser.png its Timeline scene open with the element painter's preset chooser open;
// scene-colour-widgets.png the scene editor's colour cards and the colour picker popup;
// walkthrough-tour-1.png, walkthrough-tour-5.png, walkthrough-painter.png and
// walkthrough-tags.png show walkthrough bubbles over it; background-arrange.png its canvas
// backgrounds being arranged, three images with two selected; fixture-library-tree.png the
// fixture library tree with a search text typed, online-fixture-tree.png the online
// fixture library tree with partial checks; patch-view.png its Patch tab with the plan's fixtures
// patched on a DMX universe; browser-fixtures.png and browser-spaces.png its browser's fixtures
// and spaces tiles; network.png its Network tab's device cards; properties-controller.png the
// controller's properties page and output-settings-sacn.png the output settings for sACN;
// tag-model.png the engine's tag tree after three tag sets joined the project; rdm-devices.png,
// rdm-fixture-types.png, rdm-readdress.png and rdm-patch.png the "Discover Fixtures" helper's
// pages against a simulated controller in this program on 127.0.0.1; gpio-inputs.png,
// ethernet-api.png and apply-overrides.png the controller's inputs, simple Ethernet API and
// download-and-apply overrides helpers (the last against a simulated controller too);
// reload-firmware.png the controller's "Reload Firmware" start page for a controller running
// other firmware;
// dali-discovery-*.png the pages of the DALI discovery wizard (start, ballasts, address,
// overwrite, single-type, types) over a DALI universe of the project's controller;
// user-database.png the configure controller helper's user list against a simulated controller in
// this program on 127.0.0.1. Given
// "--network-found" after the folder, it writes only network-found.png (with a far namespace and
// the simulated controller program after "--live-output", new-project-controller.png with two
// found controllers before it, prepare-checklist.png, security-initialisation.png and
// network-settings.png for a new controller on another network, and live-output.png after it). It
// runs the real application object, launched as the program launches it (default edition, the
// engine and the services the program installs), under a temporary home folder so that no settings,
// recent projects or working folders of the user are read or written, and with the network confined
// to loopback. Runs on a real display (Xvfb) or the offscreen platform.
#include "app/program_start.h"

#include "background_arrange_screenshot.h"
#include "browser_screenshots.h"
#include "calendar_screenshots.h"
#include "configure_canvas_screenshots.h"
#include "kinet_outputs_screenshots.h"
#include "cloud_dialog_screenshots.h"
#include "configure_controller_screenshots.h"
#include "configure_tags_helper_screenshots.h"
#include "controller_screenshots.h"
#include "controller_settings_screenshots.h"
#include "device_download_log_screenshots.h"
#include "device_helper_screenshots.h"
#include "device_properties_screenshots.h"
#include "event_editor_screenshots.h"
#include "fixture_library_tree_screenshot.h"
#include "fixture_model_helper_screenshots.h"
#include "interactions_screenshots.h"
#include "main_window_screenshot.h"
#include "network_found_screenshot.h"
#include "new_project_screenshots.h"
#include "notifications_screenshots.h"
#include "online_fixture_tree_screenshot.h"
#include "dali_discovery_screenshots.h"
#include "patch_screenshots.h"
#include "plan_screenshots.h"
#include "firmware_reload_screenshots.h"
#include "rdm_discovery_screenshots.h"
#include "scene_colour_widgets_screenshot.h"
#include "scene_editor_screenshot.h"
#include "scene_tagging_screenshots.h"
#include "schedule_filter_screenshot.h"
#include "schedule_helper_screenshots.h"
#include "schedule_view_screenshots.h"
#include "selection_properties_screenshots.h"
#include "station_simulation_screenshot.h"
#include "suggestion_done_screenshot.h"
#include "tag_form_screenshot.h"
#include "tag_helper_screenshots.h"
#include "tag_list_screenshot.h"
#include "tag_model_screenshot.h"
#include "timeline_view_screenshot.h"
#include "touch_config_widgets_screenshots.h"
#include "touch_helper_screenshots.h"
#include "touch_lists_screenshot.h"
#include "touch_project_screenshot.h"
#include "touch_station_screenshot.h"
#include "touch_theme_context_screenshot.h"
#include "touch_themes_screenshot.h"
#include "tovik_schedule_screenshots.h"
#include "style_helper_screenshots.h"
#include "user_database_screenshot.h"
#include "walkthrough_screenshots.h"

#include "app/program_services.h"
#include "app/tovik_app.h"

#include "tests/support/new_project_fixture_types.h"
#include "tests/support/temporary_home.h"

#include "widgets/tovik_gui.h"

#include "zelkor_core/persistent_recent_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include "zelkor_core/versioned_settings.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Turns the event loop until the application has launched its engine, for at most a minute.
bool waitForLaunch(const TovikApp& app)
{
    QElapsedTimer timer;
    timer.start();
    while (!app.isLaunched() || !app.engine()) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

int renderAll(TovikApp& app, const QString& folder)
{
    if (!app.mainWindow()) {
        std::fprintf(stderr, "the application shows no main window\n");
        return 1;
    }
    bool ok = writeLandingImage(app, folder);
    ok = writeNotificationsImages(app, folder) && ok;
    ok = writeNewProjectImages(*app.engine(), *app.mainWindow(), folder) && ok;
    // The new project holds three of the built-in fixture types, chosen as the helper remembers
    // a choice: Dimmer, RGB and Moving Head.
    presetNewProjectFixtureTypes(
        {FixtureModelKey(0, 5, 0), FixtureModelKey(0, 13, 0), FixtureModelKey(0, 139, 0)});
    ok = writeMainWindowImage(app, folder) && ok;
    ok = writePainterFixturesImage(app, folder) && ok;
    ok = writePainterFixtureLibraryImage(app, folder) && ok;
    ok = writePainterDevicesImage(app, folder) && ok;
    ok = writeControlTabImage(app, folder) && ok;
    ok = writeHomeSuggestionsImage(app, folder) && ok;
    ok = writeSuggestionDoneImage(app, folder) && ok;
    ok = writePlanImages(app, folder) && ok;
    ok = writeSceneEditorModeImage(app, folder) && ok;
    ok = writeSceneEditorStaticImage(app, folder) && ok;
    ok = writeTimelineViewImages(app, folder) && ok;
    ok = writeSceneColourWidgetsImage(folder) && ok;
    ok = writeSelectionPropertiesImages(app, folder) && ok;
    ok = writeDevicePropertiesImages(app, folder) && ok;
    ok = writeStationSimulationImage(app, folder) && ok;
    ok = writePatchImages(app, folder) && ok;
    ok = writeBrowserImages(app, folder) && ok;
    ok = writeWalkthroughImages(app, folder) && ok;
    ok = writeBackgroundArrangeImage(app, folder) && ok;
    ok = writeConfigureCanvasImages(app, folder) && ok;
    ok = writeKinetOutputsImages(app, folder) && ok;
    ok = writeFixtureModelHelperImages(app, folder) && ok;
    ok = writeFixtureLibraryTreeImage(app, folder) && ok;
    ok = writeOnlineFixtureTreeImage(app, folder) && ok;
    ok = writeControllerImages(app, folder) && ok;
    ok = writeDeviceHelperImages(app, folder) && ok;
    ok = writeCloudDialogImages(app, folder) && ok;
    ok = writeTagModelImage(app, folder) && ok;
    ok = writeScheduleFilterImage(app, folder) && ok;
    ok = writeScheduleViewImages(folder) && ok;
    ok = writeTovikScheduleImages(app, folder) && ok;
    ok = writeCalendarImages(app, folder) && ok;
    ok = writeTagFormImages(app, folder) && ok;
    ok = writeTagListImages(app, folder) && ok;
    ok = writeTagHelperImages(app, folder) && ok;
    ok = writeInteractionsImages(app, folder) && ok;
    ok = writeSceneTaggingImages(app, folder) && ok;
    ok = writeTouchThemesImage(app, folder) && ok;
    ok = writeTouchListsImage(folder) && ok;
    ok = writeTouchThemeContextImage(folder) && ok;
    ok = writeTouchProjectImage(folder) && ok;
    ok = writeTouchStationImages(app, folder) && ok;
    ok = writeConfigureTagsHelperImages(app, folder) && ok;
    ok = writeEventEditorImages(app, folder) && ok;
    ok = writeScheduleHelperImages(app, folder) && ok;
    ok = writeTouchConfigWidgetImages(app, folder) && ok;
    ok = writeDaliDiscoveryImages(app, folder) && ok;
    ok = writeTouchHelperImages(app, folder) && ok;
    ok = writeStyleHelperImages(app, folder) && ok;
    ok = writeControllerSettingsImages(app, folder) && ok;
    ok = writeUserDatabaseImage(app, folder) && ok;
    ok = writeFirmwareReloadImages(app, folder) && ok;
    ok = writeConfigureControllerImages(app, folder) && ok;
    // It places a touch station in the project.
    ok = writeDownloadLogAndDisplayImages(app, folder) && ok;
    // Last: it adds a universe and names the project's controller.
    ok = writeRdmDiscoveryImages(app, folder) && ok;
    return ok ? 0 : 1;
}

// Only network-found.png, in the network the program was started in.
// With a far namespace and a simulated controller program also new-project-controller.png, the
// preparation pages and live-output.png.
int renderNetworkFound(TovikApp& app, const QString& folder, const QStringList& liveOutput)
{
    if (!app.mainWindow()) {
        std::fprintf(stderr, "the application shows no main window\n");
        return 1;
    }
    // The Device step first, from the landing page, before network-found.png opens a project.
    if (liveOutput.size() == 2 &&
        (!writeFoundControllersImage(app, folder, liveOutput[0], liveOutput[1]) ||
         !writePrepareControllerImages(app, folder, liveOutput[0], liveOutput[1])))
        return 1;
    if (!writeNetworkFoundImage(app, folder))
        return 1;
    if (liveOutput.size() != 2)
        return 0;
    return writeLiveOutputImage(app, folder, liveOutput[0], liveOutput[1]) ? 0 : 1;
}

int runApplication(const QString& folder, char* programName, bool networkFound,
                   const QStringList& liveOutput)
{
    // The application object reads only the program name: the output folder is no project.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    std::unique_ptr<TovikApp> app;
    try {
        app = std::make_unique<TovikApp>(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot start the application: %s\n", error.what());
        return 1;
    }
    if (!waitForLaunch(*app)) {
        std::fprintf(stderr, "the application did not launch\n");
        return 1;
    }
    return networkFound ? renderNetworkFound(*app, folder, liveOutput) : renderAll(*app, folder);
}

} // namespace

int main(int argc, char** argv)
{
    // Started as the program starts, so that the images show its translated texts (the plural
    // forms among them) and its Qt Quick style.
    prepareProgramStart();
    // Relative to where the program was started: the application moves the current folder.
    const QString folder =
        QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/screenshots"))
            .absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot create a temporary home folder\n");
        return 1;
    }
    useTemporaryHome(home.path());
    if (!prepareFixtureModelHelperFiles()) {
        std::fprintf(stderr, "cannot write the fixture library helper's files\n");
        return 1;
    }
    // The remote-site dialog images show a built-in portal, named by the settings as a run
    // configured for one; nothing is sent to it.
    VersionedSettings::instance()->setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                                            QStringLiteral("web.veloran-cloud.example"));
    // With "--network-found" the program renders only network-found.png and reaches the network
    // it was started in (scripts/screenshots starts it in a namespace of its own); otherwise it
    // never needs the network and discovery stays on loopback whatever the caller set.
    const bool networkFound = argc > 2 && qstrcmp(argv[2], "--network-found") == 0;
    qputenv("TESSARO_NETWORK_SCOPE", networkFound ? "all" : "loopback");

    // What the program installs around its application object.
    const ProgramServices services;
    // "--network-found --live-output <far namespace> <simulated controller>" adds
    // live-output.png.
    QStringList liveOutput;
    if (networkFound && argc > 5 && qstrcmp(argv[3], "--live-output") == 0)
        liveOutput << QString::fromLocal8Bit(argv[4]) << QString::fromLocal8Bit(argv[5]);
    return runApplication(folder, argv[0], networkFound, liveOutput);
}
