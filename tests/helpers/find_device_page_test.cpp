// "Find a device" over an open, activated project, shown in a helper as the device helpers show
// it: addresses typed into its dialog and removed with its delete button, each one undo step of
// the page's own scope, kept in the project's direct-connect addresses; with the controller
// connections in the engine, an address added here reaches the node controller, and a simulated
// controller listening there on 127.0.0.1 (as the program's --listen does) is found.
#include "appengine/engine_project_test.h"

#include "helpers/discovered_controller_helper_page.h"
#include "helpers/find_device_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "models/item_model_engine_services.h"

#include "commands/undo_engine_services.h"

#include "widgets/object_view_widget.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/helper/helper_widget.h"

#include "model/direct_connect_addresses.h"

#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"
#include "archive/object_transponder.h"

#include "support/event_wait.h"
#include "support/test_time_scale.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace FindDevicePageTesting {

const QString noAddressText =
    QStringLiteral("Add an address at which Tessaro should look for devices.");
const QString addressesText = QStringLiteral(
    "Tessaro will continue to look for devices at these addresses while the project is open.");

class FindDevicePageTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        activate();
        // The program's watch of the addresses, which it attaches to every opened project.
        addressWatch = std::make_unique<Archive::ObjectTransponder>(
            0, DirectConnectAddresses::singletonId, project->databaseId());
        TovikAppEngine* owner = engine.get();
        addressWatch->callback = [owner](const Archive::ObjectChangeSignal& signal) {
            owner->onDirectConnectAddressesChanged(signal);
        };
        window.resize(1000, 800);
        window.show();
        helper = std::make_unique<HelperWidget>(&window);
        page = new FindDevicePage(helper.get(), *engine);
        helper->addPage(0, page);
        helper->retranslate();
        helper->open();
    }
    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->accept();
        helper.reset();
        addressWatch.reset();
        EngineProjectTest::TearDown();
    }
    void registerServices() override
    {
        registerUndoEngineServices();
        registerItemModelEngineServices();
        if (withControllerConnections)
            registerNodeControllerEngineServices();
    }

    QToolButton* button(ObjectViewWidget::Action kind) const
    {
        ObjectViewWidget& view = *page->addressView();
        for (QToolButton* candidate : view.findChildren<QToolButton*>())
            if (candidate->defaultAction() == view.action(kind))
                return candidate;
        return nullptr;
    }

    // Add, then the text typed into the dialog and OK; a text the dialog refuses keeps it open,
    // which is noted, and it is then cancelled.
    bool typeAddress(const QString& text)
    {
        bool refused = false;
        QTimer::singleShot(0, page, [this, text, &refused] {
            FindDevicePage::AddressInputDialog& dialog = *page->addressDialog();
            auto* edit = dialog.findChild<QLineEdit*>();
            QTest::keyClicks(edit, text);
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            refused = dialog.isVisible();
            if (refused)
                dialog.reject();
        });
        QTest::mouseClick(button(ObjectViewWidget::Add), Qt::LeftButton);
        return !refused;
    }

    // The row of the address clicked, then the delete button.
    void removeAddress(int row)
    {
        QAbstractItemView* view = page->addressView()->view();
        const QRect card = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
        ASSERT_TRUE(page->addressView()->action(ObjectViewWidget::Delete)->isEnabled());
        QTest::mouseClick(button(ObjectViewWidget::Delete), Qt::LeftButton);
    }

    int undoSteps() const { return page->undoManager()->undoStack().count(); }
    DirectConnectAddresses::AddressSet projectAddresses() const
    {
        const auto addresses = Archive::ConstObjectPtr<DirectConnectAddresses>::findCurrent(
            DirectConnectAddresses::singletonId);
        return addresses ? addresses->addresses() : DirectConnectAddresses::AddressSet();
    }

    bool withControllerConnections = false;
    std::unique_ptr<Archive::ObjectTransponder> addressWatch;
    QWidget window;
    std::unique_ptr<HelperWidget> helper;
    FindDevicePage* page = nullptr;
};

class FindDevicePageWithConnections : public FindDevicePageTest
{
protected:
    FindDevicePageWithConnections() { withControllerConnections = true; }
};

} // namespace FindDevicePageTesting

using namespace FindDevicePageTesting;

TEST_F(FindDevicePageTest, EachAddressIsOneUndoStepAndRemovingTheLastAsksForOne)
{
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->descriptionText(), noAddressText);
    QAction* remove = page->addressView()->action(ObjectViewWidget::Delete);
    EXPECT_FALSE(remove->isEnabled());

    struct Typed
    {
        const char* text;
        bool accepted;
        int steps;
    };
    const Typed typed[] = {
        {"10.0.0.5", true, 1},    {"10.0.0.5:8080", true, 2}, {"a.b", true, 3},
        {"a.b", true, 3},         {"host", false, 3},         {"10.0.0.5:", false, 3},
        {"10.0.0.256", false, 3}, {"a.b:70000", false, 3},
    };
    for (const Typed& entry : typed) {
        EXPECT_EQ(typeAddress(QString::fromLatin1(entry.text)), entry.accepted) << entry.text;
        EXPECT_EQ(undoSteps(), entry.steps) << entry.text;
    }
    EXPECT_EQ(projectAddresses(), (DirectConnectAddresses::AddressSet{
                                      QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.5:8080"),
                                      QStringLiteral("a.b")}));
    EXPECT_EQ(page->descriptionText(), addressesText);
    EXPECT_TRUE(page->hasEdits());

    for (int left = 2; left >= 0; --left) {
        removeAddress(0);
        EXPECT_EQ(projectAddresses().size(), std::size_t(left));
        EXPECT_EQ(undoSteps(), 6 - left);
    }
    EXPECT_EQ(page->descriptionText(), noAddressText);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(remove->isVisible());
}

TEST_F(FindDevicePageWithConnections, AControllerListeningAtAnAddedAddressIsFound)
{
    NodeController* nodes = engineNodeController(*engine);
    ASSERT_NE(nodes, nullptr);
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("6801");
    identity.version = QStringLiteral("2.0.3");
    SimulatedController controller(identity);
    ASSERT_TRUE(controller.listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    DiscoveredControllerHelperPage list(&window, *engine);
    EXPECT_EQ(list.deviceCount(), 0);

    const QString address = QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort());
    ASSERT_TRUE(typeAddress(address));
    const auto stored = Archive::ConstObjectPtr<DirectConnectAddresses>::findCurrent(
        DirectConnectAddresses::singletonId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->usableAddresses(), DirectConnectAddresses::AddressSet{address});
    const NodeKey key(7, identity.serial);
    QElapsedTimer waited;
    waited.start();
    while ((!nodes->isConnected(key) || list.deviceCount() != 1) &&
           waited.elapsed() < scaledTimeout(10000))
        processEventsWaiting(10);
    EXPECT_TRUE(nodes->isConnected(key));
    ASSERT_EQ(list.deviceCount(), 1);
    EXPECT_EQ(list.deviceKeyAt(0), key);
}
