// The controller page in the running application: with the controller selected in the network
// context the panel shows the controller form with its read-only rows, and Ctrl+U in the main
// window runs the upload wizard once.
#include "app_run.h"

#include "app/program_services.h"

#include "property_models/model_helper_runners.h"

#include "widgets/property_model_form_widget.h"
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

// The form whose row 11 is the project state: the controller page.
PropertyModelFormWidget* controllerForm(TovikGui& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* form = dynamic_cast<PropertyModelFormWidget*>(widget);
            form && form->editor(11) && form->editor(12) && !form->editor(20))
            return form;
    return nullptr;
}

} // namespace

TEST(ControllerPropertiesApp, TheSelectedControllerShowsItsFormAndCtrlUUploadsOnce)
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
    PropertyModelFormWidget* form = controllerForm(window);
    ASSERT_NE(form, nullptr);
    engine.contextManager().setContext(3);
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    ASSERT_TRUE(AppRun::waitUntil([&] { return form->isVisible(); }));
    EXPECT_EQ(static_cast<QLabel*>(form->editor(1))->text(), QStringLiteral("123"));
    EXPECT_EQ(static_cast<QLabel*>(form->editor(0))->text(),
              QStringLiteral("Tessaro Control (123)"));
    EXPECT_FALSE(form->editor(10)->isVisible()) << "not on the local network";
    ASSERT_NE(form->button(0), nullptr);
    EXPECT_EQ(form->button(0)->text(), QStringLiteral("Change controller..."));

    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(uploadedSerial, QStringLiteral("123"));
    ModelHelperRunners::set(ModelHelperKind::UploadProject, {});
}
