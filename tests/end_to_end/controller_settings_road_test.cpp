// The controller's settings helpers in the program as main builds it, with real clicks: the main
// menu's "Configure Simple Ethernet API..." switches the API on and commits it, and the
// controller properties' "Configure inputs..." turns its first input into a digital one and
// commits it; each is one undo step in the project, which undo and redo swap.
#include "program_road.h"

#include "helpers/configure_controller_gpio_helper.h"
#include "helpers/configure_gpio_inputs_page.h"
#include "helpers/configure_simple_ethernet_api_helper.h"
#include "helpers/configure_simple_ethernet_api_page.h"

#include "property_models/panels/controller_property_widget.h"

#include "widgets/switch_control.h"
#include "widgets/tovik_gui.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"
#include "model/simple_ethernet_api_settings.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ControllerSettingsRoadTesting {

using namespace EndToEnd;

void clickSettingsWidget(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

} // namespace ControllerSettingsRoadTesting

using namespace ControllerSettingsRoadTesting;

TEST(ControllerSettingsRoad, TheEthernetApiAndTheInputsAreConfiguredWithClicks)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    const int dbId = road.dbId();
    QUndoStack& stack = road.undo().projectStack();

    // The controller selected on the Network tab.
    window.resize(1280, 800);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            clickContextTab(window, QStringLiteral("Network"));
            return currentContextTab(window) == QStringLiteral("Network");
        },
        20000))
        << currentContextTab(window).toStdString();
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();

    // The main menu's entry, clicked where it shows in the menu.
    auto* menuButton = window.findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    ASSERT_NE(menuButton, nullptr);
    bool switched = false;
    QTimer ethernetDriver;
    ethernetDriver.setInterval(50);
    QObject::connect(&ethernetDriver, &QTimer::timeout, [&] {
        auto* helper = shownWidget<ConfigureSimpleEthernetApiHelper>();
        if (!helper || helper->history().empty())
            return;
        if (!switched) {
            switched = true;
            clickSettingsWidget(helper->apiPage()->enableSwitch());
        } else if (helper->finishButton()->isVisible() && helper->finishButton()->isEnabled()) {
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        }
    });
    const int before = stack.count();
    MenuEntryClicker entry(QStringLiteral("Configure Simple Ethernet API..."));
    ethernetDriver.start();
    GiveUpAfter<ConfigureSimpleEthernetApiHelper, ConfigureControllerGpioHelper> giveUp(60000);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            return entry.clicked() && switched && !shownWidget<ConfigureSimpleEthernetApiHelper>();
        },
        60000));
    entry.stop();
    ethernetDriver.stop();
    giveUp.stop();
    const auto api = Archive::ConstObjectPtr<SimpleEthernetApiSettings>::find(
        SimpleEthernetApiSettings::singletonId, dbId);
    ASSERT_TRUE(api);
    EXPECT_TRUE(api->enabled);
    EXPECT_EQ(api->listenPort, SimpleEthernetApiSettings::defaultPort);
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Configure Simple Ethernet API"));
    // Undo and redo alternate between the API off and on.
    const auto apiEnabled = [&] {
        return Archive::ConstObjectPtr<SimpleEthernetApiSettings>::find(
                   SimpleEthernetApiSettings::singletonId, dbId)
            ->enabled;
    };
    stack.undo();
    EXPECT_FALSE(apiEnabled());
    stack.redo();
    EXPECT_TRUE(apiEnabled());

    // The controller's properties on the Network tab offer "Configure inputs...".
    ControllerPropertyWidget* properties = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* widget : window.findChildren<ControllerPropertyWidget*>())
                if (widget->isVisible())
                    properties = widget;
            return properties != nullptr;
        },
        10000))
        << currentContextTab(window).toStdString() << " "
        << window.findChildren<ControllerPropertyWidget*>().size();
    ZelkorToolButton* inputs = properties->inputsButton();
    ASSERT_TRUE(inputs && inputs->defaultAction());
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return inputs->isVisible() && inputs->isEnabled(); }, 10000));
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0, dbId);
    ASSERT_TRUE(controller);
    const std::uint8_t otherKind = controller->gpioInput(0).type == GpioInput::Digital
                                       ? GpioInput::Analog
                                       : GpioInput::Digital;
    bool chosen = false;
    QString title;
    QTimer gpioDriver;
    gpioDriver.setInterval(50);
    QObject::connect(&gpioDriver, &QTimer::timeout, [&] {
        auto* helper = shownWidget<ConfigureControllerGpioHelper>();
        if (!helper || helper->history().empty())
            return;
        title = helper->title();
        if (!chosen) {
            QComboBox* kinds = helper->inputsPage()->inputWidget(0)->kindBox();
            // Opened with a click, the entry chosen with the keys.
            clickSettingsWidget(kinds);
            const int steps = kinds->findData(int(otherKind)) - kinds->currentIndex();
            for (int step = 0; step < std::abs(steps); ++step)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : kinds,
                                steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : kinds,
                            Qt::Key_Return);
            chosen = true;
        } else if (helper->finishButton()->isVisible() && helper->finishButton()->isEnabled()) {
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        }
    });
    const int beforeInputs = stack.count();
    gpioDriver.start();
    giveUp.start(60000);
    clickSettingsWidget(inputs);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return chosen && !shownWidget<ConfigureControllerGpioHelper>(); }, 60000));
    gpioDriver.stop();
    giveUp.stop();
    EXPECT_EQ(title, QStringLiteral("Configure Tessaro Control inputs"));
    EXPECT_EQ(Archive::ConstObjectPtr<Controller>::find(0, dbId)->gpioInput(0).type, otherKind);
    EXPECT_EQ(stack.count(), beforeInputs + 1);
    stack.undo();
    EXPECT_NE(Archive::ConstObjectPtr<Controller>::find(0, dbId)->gpioInput(0).type, otherKind);
    stack.redo();
    EXPECT_EQ(Archive::ConstObjectPtr<Controller>::find(0, dbId)->gpioInput(0).type, otherKind);
}
