#include "controller_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_outputs_helper.h"
#include "helpers/universe_helper_page.h"

#include "widgets/card_button.h"
#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

bool writeControllerPage(TovikApp& app, const QString& folder)
{
    TovikAppEngine& engine = *app.engine();
    if (!Archive::ConstObjectPtr<Controller>::find(0)) {
        std::fprintf(stderr, "the project has no controller for the controller image\n");
        return false;
    }
    {
        Archive::EditTransaction transaction(0);
        Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, QStringLiteral("123"));
        transaction.commit();
    }
    QApplication::processEvents();
    engine.contextManager().setContext(3);
    if (TovikSelectionManager* selection = engineSelectionManager(engine))
        selection->selectController(0, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    return writeWindowImage(*app.mainWindow(),
                            folder + QStringLiteral("/properties-controller.png"));
}

bool writeSacnSettingsPage(TovikApp& app, const QString& folder)
{
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<ConfigureOutputsHelper>(*app.engine(), nullptr);
    helper->open();
    QApplication::processEvents();
    // The sACN card of the protocol menu, as the user picks it.
    auto* menu =
        static_cast<HelperMenuPage*>(helper->page(ConfigureOutputsHelper::SelectProtocolPageId));
    if (CardButton* card = menu ? menu->optionButton(QVariant(16)) : nullptr)
        QTest::mouseClick(card, Qt::LeftButton);
    QApplication::processEvents();
    bool ok = false;
    if (auto* list =
            dynamic_cast<UniverseHelperPage*>(helper->page(ConfigureOutputsHelper::SacnPageId))) {
        list->settingsAction()->trigger();
        QApplication::processEvents();
        ok = helper->pageId(helper->getCurrentPage()) ==
                 ConfigureOutputsHelper::OutputPropertiesPageId &&
             writeWindowImage(frame, folder + QStringLiteral("/output-settings-sacn.png"));
    }
    if (!ok)
        std::fprintf(stderr, "configure outputs helper: the sACN settings were not reached\n");
    // Cancel leaves the unchanged settings page, then closes the helper.
    helper->reject();
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}

} // namespace

bool writeControllerImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the controller images\n");
        return false;
    }
    const bool page = writeControllerPage(app, folder);
    return writeSacnSettingsPage(app, folder) && page;
}
