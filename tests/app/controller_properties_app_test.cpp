// The controller page in the running application: with the controller selected in the network
// context the panel shows the controller form with its read-only rows, and Ctrl+U in the main
// window runs the upload wizard once.
#include "app_run.h"

#include "app/program_services.h"

#include "property_models/model_helper_runners.h"

#include "property_models/panels/controller_property_widget.h"

#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool controllerProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

// The controller page of the properties panel.
ControllerPropertyWidget* controllerPage(TovikGui& window)
{
    return window.findChild<ControllerPropertyWidget*>();
}

} // namespace

TEST(ControllerPropertiesApp, TheSelectedControllerShowsItsPageAndCtrlUUploadsOnce)
{
    const ProgramServices services;
    int uploads = 0;
    QString uploadedSerial;
    ModelHelperRunners::set(ModelHelperKind::UploadProject,
                            [&](TovikAppEngine&, const ModelHelperTarget& target) {
                                ++uploads;
                                uploadedSerial = target.serial;
                            });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Controller.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return controllerProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    ASSERT_TRUE(Archive::ConstObjectPtr<Controller>::find(0, dbId));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, QStringLiteral("123"));
        transaction.commit();
    }
    QCoreApplication::processEvents();

    TovikGui& window = *app.mainWindow();
    ControllerPropertyWidget* page = controllerPage(window);
    ASSERT_NE(page, nullptr);
    engine.contextManager().setContext(3);
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    ASSERT_TRUE(AppRun::waitUntil([&] { return page->isVisible(); }));
    EXPECT_EQ(page->statusLabel()->text(), QStringLiteral("Tessaro Control (123) is offline."));
    ASSERT_NE(page->statusButton()->defaultAction(), nullptr);
    EXPECT_EQ(page->statusButton()->defaultAction()->text(),
              QStringLiteral("Change controller..."));

    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(uploadedSerial, QStringLiteral("123"));
    ModelHelperRunners::set(ModelHelperKind::UploadProject, {});
}
