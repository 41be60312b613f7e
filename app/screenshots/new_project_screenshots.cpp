#include "new_project_screenshots.h"

#include "screenshot_file.h"
#include "turn_events.h"

#include "helpers/configure_node_checklist_page.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/new_project_helper.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/set_location_helper_menu_page.h"

#include "network/node_configuration_checklist.h"

#include "tests/support/preparation_steps.h"

#include "widgets/card_button.h"
#include "widgets/util/helper/helper_page.h"
#include "zelkor_widgets/input/search_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QThread>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One move through the helper and the page it must end on; an empty image name takes no
// picture there (a page passed on the way back).
struct HelperStep
{
    std::function<void(NewProjectHelper&)> move;
    HelperPageId page;
    const char* imageName;
};

void clickHelperButton(QPushButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        QTest::mouseClick(button, Qt::LeftButton);
}

void clickLocationCard(NewProjectHelper& helper, SetLocationHelperMenuPage::Option option)
{
    auto* menu =
        dynamic_cast<SetLocationHelperMenuPage*>(helper.page(NewProjectHelper::LocationMenuPage));
    if (CardButton* card = menu ? menu->optionButton(QVariant::fromValue(option)) : nullptr)
        QTest::mouseClick(card, Qt::LeftButton);
}

// Types into the city page's search field, then Down and Return take the first city listed.
void chooseCityByTyping(NewProjectHelper& helper, const char* typed)
{
    QWidget* page = helper.page(NewProjectHelper::CityPage);
    auto* search = page ? page->findChild<SearchField*>() : nullptr;
    if (!search)
        return;
    QTest::keyClicks(search, QString::fromLatin1(typed));
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
}

// Profile, the fixture type list, the canvas, the location menu, the built-in city list through the
// menu's first card, the location page of the city "Syd" finds (Sydney), then back to the menu and
// "Skip this" on to the controller page. Without the location steps Next goes from the canvas
// straight to the controller page.
std::vector<HelperStep> helperTour(const NewProjectHelper& helper)
{
    const auto next = [](NewProjectHelper& h) { clickHelperButton(h.nextButton()); };
    const auto back = [](NewProjectHelper& h) { clickHelperButton(h.backButton()); };
    std::vector<HelperStep> steps{
        {[](NewProjectHelper&) {}, NewProjectHelper::ProfilePage, "new-project-profile.png"},
        {next, *helper.fixtureModule()->pageId(FixtureModelHelperModule::SelectPage),
         "new-project-fixtures.png"},
        {next, NewProjectHelper::CanvasPage, "new-project-canvas.png"}};
    if (helper.hasPage(NewProjectHelper::LocationMenuPage)) {
        steps.push_back(
            {next, NewProjectHelper::LocationMenuPage, "new-project-location-menu.png"});
        steps.push_back({[](NewProjectHelper& h) {
                             clickLocationCard(h, SetLocationHelperMenuPage::ChooseCity);
                         },
                         NewProjectHelper::CityPage, "new-project-city.png"});
        steps.push_back({[](NewProjectHelper& h) { chooseCityByTyping(h, "Syd"); },
                         NewProjectHelper::LocationPage, "new-project-location.png"});
        steps.push_back({back, NewProjectHelper::CityPage, ""});
        steps.push_back({back, NewProjectHelper::LocationMenuPage, ""});
    }
    steps.push_back({next, NewProjectHelper::ControllerPage, "new-project-controller.png"});
    return steps;
}

// Makes the helper's pages the parentless helper covers, and restores the previous one.
class DefaultHelperParent
{
public:
    explicit DefaultHelperParent(QWidget& frame) : m_previous(HelperWidget::defaultParent)
    {
        HelperWidget::defaultParent = &frame;
    }
    ~DefaultHelperParent() { HelperWidget::defaultParent = m_previous; }
    DefaultHelperParent(const DefaultHelperParent&) = delete;
    DefaultHelperParent& operator=(const DefaultHelperParent&) = delete;

private:
    QWidget* m_previous;
};

} // namespace

bool writeNewProjectImages(TovikAppEngine& engine, QWidget& frame, const QString& folder)
{
    const DefaultHelperParent parent(frame);
    frame.show();
    // Built with no parent and opened as the application opens its helpers, over the frame.
    auto helper = std::make_unique<NewProjectHelper>(engine, nullptr);
    helper->open();
    QApplication::processEvents();

    bool ok = true;
    for (const HelperStep& step : helperTour(*helper)) {
        step.move(*helper);
        QApplication::processEvents();
        const std::optional<HelperPageId> reached = helper->pageId(helper->getCurrentPage());
        if (reached != step.page) {
            std::fprintf(stderr, "new-project helper: expected page %d, found %d\n", step.page,
                         reached ? *reached : -1);
            ok = false;
            break;
        }
        if (*step.imageName)
            ok = writeWindowImage(frame, folder + QLatin1Char('/') + step.imageName) && ok;
    }
    helper->reject();
    helper.reset();
    QApplication::processEvents();
    return ok;
}

bool writeNewProjectControllerImage(TovikAppEngine& engine, QWidget& frame, const QString& folder,
                                    int controllers)
{
    const DefaultHelperParent parent(frame);
    frame.show();
    auto helper = std::make_unique<NewProjectHelper>(engine, nullptr);
    helper->open();
    QApplication::processEvents();
    for (int step = 0; step < 8 && helper->getCurrentPage() != helper->controllerPage(); ++step) {
        clickHelperButton(helper->nextButton());
        QApplication::processEvents();
    }
    bool ok = helper->getCurrentPage() == helper->controllerPage();
    if (!ok)
        std::fprintf(stderr, "new-project helper: the Next buttons do not reach the Device step\n");
    // The list follows the node controller's signals on the event loop.
    QElapsedTimer waited;
    waited.start();
    while (ok && helper->controllerPage()->deviceCount() < controllers &&
           waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    if (ok && helper->controllerPage()->deviceCount() < controllers) {
        std::fprintf(stderr, "new-project helper: %d of %d controllers listed\n",
                     helper->controllerPage()->deviceCount(), controllers);
        ok = false;
    }
    QApplication::processEvents();
    if (ok)
        ok = writeWindowImage(frame, folder + QStringLiteral("/new-project-controller.png"));
    helper->reject();
    helper.reset();
    QApplication::processEvents();
    return ok;
}

namespace {

bool onModulePage(const NewProjectHelper& helper, int key)
{
    const PrepareControllerHelperModule* module = helper.prepareModule();
    return module && helper.pageId(helper.getCurrentPage()) == module->pageId(key);
}

// The Device step reached with the helper's Next buttons, the controller listed and checked,
// then Next into its preparation.
bool reachChecklist(NewProjectHelper& helper, const NodeKey& key)
{
    for (int step = 0; step < 8 && helper.getCurrentPage() != helper.controllerPage(); ++step) {
        clickHelperButton(helper.nextButton());
        QApplication::processEvents();
    }
    NewProjectControllerPage* page = helper.controllerPage();
    const auto listed = [&] {
        for (int row = 0; row < page->deviceCount(); ++row)
            if (page->deviceKeyAt(row) == key)
                return true;
        return false;
    };
    if (helper.getCurrentPage() != page || !turnUntil(listed, 10000))
        return false;
    page->setCheckedDevice(key);
    QApplication::processEvents();
    clickHelperButton(helper.nextButton());
    QApplication::processEvents();
    return onModulePage(helper, PrepareControllerHelperModule::ChecklistPage);
}

bool writePreparationPages(NewProjectHelper& helper, QWidget& frame, const QString& folder,
                           const QString& password)
{
    PrepareControllerHelperModule& module = *helper.prepareModule();
    const QString user = QStringLiteral("admin");
    if (!writeWindowImage(frame, folder + QStringLiteral("/prepare-checklist.png")))
        return false;
    QTest::mouseClick(module.checklistPage()->card(NodeConfigurationChecklist::InitialiseSecurity),
                      Qt::LeftButton);
    if (!onModulePage(helper, PrepareControllerHelperModule::SecurityPage))
        return false;
    typeSecurityAccount(*module.securityPage(), user, password);
    QApplication::processEvents();
    if (!writeWindowImage(frame, folder + QStringLiteral("/security-initialisation.png")))
        return false;
    clickHelperButton(helper.finishButton());
    if (!turnUntil(
            [&] { return onModulePage(helper, PrepareControllerHelperModule::ChecklistPage); },
            10000))
        return false;
    QTest::mouseClick(module.checklistPage()->card(NodeConfigurationChecklist::FixNetworkSettings),
                      Qt::LeftButton);
    if (!onModulePage(helper, PrepareControllerHelperModule::LoginPage))
        return false;
    typeNodeLogin(*module.loginPage(), user, password);
    clickHelperButton(helper.nextButton());
    QApplication::processEvents();
    return onModulePage(helper, PrepareControllerHelperModule::NetworkPage) &&
           writeWindowImage(frame, folder + QStringLiteral("/network-settings.png"));
}

} // namespace

bool writePrepareControllerImages(TovikAppEngine& engine, QWidget& frame, const QString& folder,
                                  const NodeKey& key, const QString& password)
{
    const DefaultHelperParent parent(frame);
    frame.show();
    auto helper = std::make_unique<NewProjectHelper>(engine, nullptr);
    helper->open();
    QApplication::processEvents();
    bool ok = helper->prepareModule() && reachChecklist(*helper, key);
    if (!ok)
        std::fprintf(stderr, "new-project helper: the controller's checklist was not reached\n");
    if (ok && !writePreparationPages(*helper, frame, folder, password)) {
        std::fprintf(stderr, "new-project helper: a preparation page was not reached\n");
        ok = false;
    }
    // Cancel leaves a step page for the checklist, then closes the helper.
    for (int step = 0; step < 4 && helper->isVisible(); ++step) {
        helper->reject();
        QApplication::processEvents();
    }
    helper.reset();
    QApplication::processEvents();
    return ok;
}
