// The application's About action opens the About helper once the main window shows, over the
// engine's About documents, and the helper is destroyed when it closes.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "helpers/about_documents_service.h"
#include "helpers/about_helper.h"

#include "support/modal_helper_watch.h"

#include "widgets/tovik_gui.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

TEST(AppAboutAction, OpensTheAboutHelperAndDestroysItOnClose)
{
    // The program's services, as its entry makes them before the application object.
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return run.app->mainWindow() && run.app->mainWindow()->isVisible(); }));
    // The launch registers the engine's About documents.
    ASSERT_NE(run.app->engine(), nullptr);
    EXPECT_NE(engineAboutDocuments(*run.app->engine()), nullptr);
    QAction* about = ZelkorApp::action(ZelkorApp::AboutAction);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());

    // The helper runs modally: the watch finds it inside its loop and closes it.
    ModalHelperWatch<AboutHelper> watch([](AboutHelper& helper) {
        EXPECT_EQ(helper.actions().licencesAction()->text(), QStringLiteral("View licences"));
    });
    about->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return watch.shown == 1 && !watch.opened; }));
}

} // namespace
