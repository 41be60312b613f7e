// A controller that discovery cannot find, assigned by its address in the program as main builds
// it: a project with patched fixtures, "Change controller..." clicked in the controller's
// properties, the "Find ..." card of the assign helper, the address typed into "Find a device",
// then the controller's row checked. The controller reports its patch capacity (512) only in its
// status, as a controller reached by its address sends no beacon: the helper offers "Commit"
// rather than asking to unpatch universes, and the project takes the controller with that
// capacity. Its address reads as the IPv4 address typed, with the prefix it reports.
#include "listening_controller.h"
#include "program_road.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_model.h"
#include "helpers/assign_controller_helper_page.h"
#include "helpers/find_device_page.h"

#include "property_models/controller_property_model.h"
#include "property_models/panels/controller_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace DirectControllerRoadTesting {

using namespace EndToEnd;

const QString directSerial = QStringLiteral("4731");

// What the assign helper offered once the controller's row was checked.
struct Offer
{
    bool rowChecked = false;
    bool commitOffered = false;
    int capacity = -1;
    int excess = -1;
    QString listedAddress;
};

// The visible tool button of the view's add action.
QToolButton* addAddressButton(ObjectViewWidget& view)
{
    for (QToolButton* button : view.findChildren<QToolButton*>())
        if (button->defaultAction() == view.action(ObjectViewWidget::Add) && button->isVisible())
            return button;
    return nullptr;
}

// Clicks "Change controller...", finds the controller by the address with the helper's own
// pages, checks its row and clicks Commit when the helper offers it (else Cancel). What the
// helper offered, once it has closed.
Offer assignByAddress(QAbstractButton& change, const QString& address, NodeController& nodes)
{
    Offer offer;
    bool askedToFind = false;
    bool typed = false;
    bool decided = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        AssignControllerHelper* helper = shownWidget<AssignControllerHelper>();
        if (!helper || helper->history().empty() || decided)
            return;
        const HelperPageId current = helper->history().back().id;
        AssignControllerHelperPage& select = *helper->selectPage();
        if (current == AssignControllerHelper::SelectPage && !askedToFind) {
            askedToFind = true;
            QTest::mouseClick(select.findDeviceButton(), Qt::LeftButton);
            return;
        }
        if (current == AssignControllerHelper::FindPage && !typed) {
            FindDevicePage& find = *helper->findPage();
            QToolButton* add = addAddressButton(*find.addressView());
            if (!add)
                return;
            typed = true;
            QTimer::singleShot(0, &find, [&find, address] {
                FindDevicePage::AddressInputDialog* dialog = find.addressDialog();
                auto* edit = dialog->findChild<QLineEdit*>();
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                if (!edit || !buttons) {
                    dialog->reject();
                    return;
                }
                QTest::keyClicks(edit, address);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            QTest::mouseClick(add, Qt::LeftButton);
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            return;
        }
        if (current != AssignControllerHelper::SelectPage || !typed)
            return;
        int row = -1;
        for (int candidate = 0; candidate < select.deviceCount(); ++candidate)
            if (select.deviceKeyAt(candidate).serial == directSerial)
                row = candidate;
        // Checked once its first status has come, as a person takes a moment to click.
        if (row < 0 || nodes.getNodeInfo(NodeKey(7, directSerial)).clockReceivedAt == 0)
            return;
        if (!offer.rowChecked) {
            offer.listedAddress = select.deviceIndex(row).siblingAtColumn(3).data().toString();
            offer.rowChecked = clickControllerRow(select, directSerial);
            return;
        }
        decided = true;
        offer.capacity = helper->model().patchCapacity();
        offer.excess = helper->model().excessChannelCount();
        QPushButton* finish = helper->finishButton();
        offer.commitOffered = finish->isVisible() && finish->isEnabled();
        QTest::mouseClick(offer.commitOffered ? finish : helper->cancelButton(), Qt::LeftButton);
    });
    driver.start();
    GiveUpAfter<AssignControllerHelper> giveUp(60000);
    QTest::mouseClick(&change, Qt::LeftButton);
    AppRun::waitUntil([] { return !shownWidget<AssignControllerHelper>(); }, 60000);
    return offer;
}

} // namespace DirectControllerRoadTesting

using namespace DirectControllerRoadTesting;

TEST(DirectControllerRoad, AControllerFoundByItsAddressIsAssignedWithItsCapacityAndIPv4Address)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ListeningController simulated(directSerial,
                                  {QStringLiteral("--patch-capacity"), QStringLiteral("512"),
                                   QStringLiteral("--subnet"), QStringLiteral("8")});
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    ProgramRoad road(run);
    std::uint32_t space = 0;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 4, space);
    ASSERT_EQ(fixtures.size(), 4u);
    road.patchFixtures(fixtures, 3);
    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();

    clickContextTab(window, QStringLiteral("Network"));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    auto* properties = window.findChild<ControllerPropertyWidget*>();
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return properties->isVisible(); }, 10000));
    ZelkorToolButton* change = properties->statusButton();
    ASSERT_TRUE(change && change->defaultAction());
    ASSERT_EQ(change->defaultAction()->text(), QStringLiteral("Change controller..."));

    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    const Offer offer = assignByAddress(*change, QStringLiteral("127.0.0.1:%1").arg(port), *nodes);
    ASSERT_TRUE(offer.rowChecked) << "the controller is listed and its row checked";
    EXPECT_EQ(offer.listedAddress.toStdString(), "127.0.0.1");
    EXPECT_EQ(offer.capacity, 512) << "the capacity the controller reports in its status";
    EXPECT_EQ(offer.excess, 0);
    EXPECT_TRUE(offer.commitOffered) << "12 channels fit: Commit, no universes to unpatch";

    const auto assigned = Archive::ConstObjectPtr<Controller>::find(0, road.dbId());
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned->serialNumber(0).toStdString(), directSerial.toStdString());
    EXPECT_EQ(assigned->capacity(), 512u);

    const NodeInfo record = nodes->getNodeInfo(NodeKey(7, directSerial));
    EXPECT_EQ(record.reachAddress.ip().protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_EQ(record.reachAddress.ip().toString().toStdString(), "127.0.0.1");
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return properties->ipAddressLabel()->text() == QStringLiteral("127.0.0.1"); }, 10000))
        << properties->ipAddressLabel()->text().toStdString();
    // What "Configure controller..." shows and sends back: the address with its 8-bit prefix.
    EXPECT_EQ(model->watcher().networkSettings().address, 0x7F000001u);
    EXPECT_EQ(model->watcher().networkSettings().netmask, 0xFF000000u);
}
