// The running application inside a network namespace, two simulated controllers answering from a
// second one across a veth pair: one ready, with a patch capacity in its beacon, one on a network
// that does not suit this computer. From the landing page, New and the helper's own Next buttons
// lead to the Device step, which lists both controllers, the second as "Requires configuration";
// checking the ready one and clicking its beacon makes it identify itself, and Finish creates a
// project whose controller holds that controller's serial and the patch capacity its beacon gave.
#include "app_run.h"

#include "app/program_services.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "helpers/checked_device_item_delegate.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/new_project_helper.h"

#include "network/node_beacon.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/card_button.h"
#include "widgets/card_style.h"
#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"

#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace NewProjectDeviceAppTesting {

constexpr std::uint32_t readyCapacity = 1536;

// A simulated controller program in the second namespace and the lines it printed.
class ControllerProgram
{
public:
    ControllerProgram(NamespacePair& network, const QStringList& arguments)
        : m_process(network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM), arguments))
    {
    }
    ~ControllerProgram()
    {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }

    bool started()
    {
        return m_process->waitForReadyRead(20000) && m_process->readLine().startsWith("ready");
    }
    int heard(const QByteArray& line)
    {
        while (m_process->canReadLine())
            m_lines.push_back(m_process->readLine().trimmed());
        return m_lines.count(line);
    }
    std::string transcript() const
    {
        return (m_lines.join(' ') + " / " + m_process->readAllStandardError()).toStdString();
    }

private:
    std::unique_ptr<QProcess> m_process;
    QList<QByteArray> m_lines;
};

// The visible landing-page card that triggers New.
CardButton* newProjectCard(QWidget& window)
{
    for (CardButton* card : window.findChildren<CardButton*>())
        if (card->defaultAction() == ZelkorApp::action(ZelkorApp::NewAction) && card->isVisible())
            return card;
    return nullptr;
}

// The row of the page's list whose key has the serial; -1 when none.
int rowOf(const NewProjectControllerPage& page, const QString& serial)
{
    for (int row = 0; row < page.deviceCount(); ++row)
        if (page.deviceKeyAt(row).serial == serial)
            return row;
    return -1;
}

// The point of the row's beacon button, found as the delegate lays the card out; a null point
// when the card has none.
QPoint beaconPoint(NewProjectControllerPage& page, int row)
{
    QListView* view = page.view();
    const QModelIndex index = page.deviceIndex(row);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    const CardStyle card = page.delegate()->createItem(option, index);
    for (int x = int(card.rect.right()); x > int(card.rect.left()); x -= 2) {
        const QPoint point(x, int(card.rect.center().y()));
        if (card.actionAt(point).first == CheckedDeviceItemDelegate::BeaconAction)
            return point;
    }
    return QPoint();
}

// What the helper's user saw and did on the Device step.
struct DeviceStep
{
    bool reached = false;
    int listed = 0;
    QString readyLines;
    QString otherLines;
    bool checked = false;
    bool beaconClicked = false;
    bool identified = false;
};

} // namespace NewProjectDeviceAppTesting

using namespace NewProjectDeviceAppTesting;

TEST(NewProjectDeviceApp, TheDeviceStepListsTheFoundControllersAndTheChosenOneJoinsTheProject)
{
    const ProgramServices services;
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    // The programs' output is read by this application's event loop.
    ControllerProgram ready(
        network, {QStringLiteral("--serial"), QStringLiteral("5301"), QStringLiteral("--version"),
                  QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
                  QStringLiteral("--patch-capacity"), QString::number(readyCapacity)});
    ControllerProgram misplaced(network, {QStringLiteral("--serial"), QStringLiteral("5302"),
                                          QStringLiteral("--port"), QStringLiteral("38009"),
                                          QStringLiteral("--subnet"), QStringLiteral("32")});
    ASSERT_TRUE(ready.started()) << ready.transcript();
    ASSERT_TRUE(misplaced.started()) << misplaced.transcript();

    ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->mainWindow() != nullptr; }));
    TovikGui& window = *run.app->mainWindow();
    NodeController* nodes = engineNodeController(*run.app->engine());
    ASSERT_NE(nodes, nullptr);
    const NodeKey readyKey(7, QStringLiteral("5301"));
    const NodeKey otherKey(7, QStringLiteral("5302"));
    // Both found before the step is entered, so that it has two to list and picks neither.
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return nodes->isConnected(readyKey) && nodes->hasNode(otherKey); }, 30000))
        << ready.transcript() << " / " << misplaced.transcript();

    DeviceStep seen;
    run.helperUser.answer = [&](NewProjectHelper& helper) {
        const auto onDevice = [&] {
            return helper.pageId(helper.getCurrentPage()) ==
                   std::optional<HelperPageId>(NewProjectHelper::ControllerPage);
        };
        for (int step = 0; step < 8 && !onDevice(); ++step)
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        seen.reached = onDevice();
        NewProjectControllerPage& page = *helper.controllerPage();
        AppRun::waitUntil([&] { return page.deviceCount() == 2; }, 20000);
        seen.listed = page.deviceCount();
        const int readyRow = rowOf(page, readyKey.serial);
        const int otherRow = rowOf(page, otherKey.serial);
        if (seen.reached && readyRow >= 0 && otherRow >= 0) {
            seen.readyLines = CheckedDeviceItemDelegate::detailText(page.deviceIndex(readyRow));
            seen.otherLines = CheckedDeviceItemDelegate::detailText(page.deviceIndex(otherRow));
            QListView* view = page.view();
            const QRect card = view->visualRect(page.deviceIndex(readyRow));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(card.left() + 20, card.center().y()));
            seen.checked = page.checkedDevice() == readyKey;
            const QPoint beacon = beaconPoint(page, readyRow);
            seen.beaconClicked = !beacon.isNull();
            if (seen.beaconClicked)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, beacon);
            seen.identified =
                AppRun::waitUntil([&] { return ready.heard("identify 1") == 1; }, 20000);
        }
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
    CardButton* card = newProjectCard(window);
    ASSERT_NE(card, nullptr) << "the landing page shows New";
    QTest::mouseClick(card, Qt::LeftButton);

    ASSERT_TRUE(seen.reached);
    EXPECT_EQ(seen.listed, 2);
    EXPECT_FALSE(seen.readyLines.contains(QStringLiteral("Requires")))
        << seen.readyLines.toStdString();
    EXPECT_TRUE(seen.otherLines.startsWith(QStringLiteral("Requires configuration\n")))
        << seen.otherLines.toStdString();
    EXPECT_TRUE(seen.checked) << "a click on the card checks it";
    EXPECT_TRUE(seen.beaconClicked);
    EXPECT_TRUE(seen.identified) << ready.transcript();
    EXPECT_EQ(misplaced.heard("identify 1"), 0);

    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(*run.app->engine());
        tour && tour->isRunning())
        tour->finish();
    const auto controller =
        Archive::ConstObjectPtr<Controller>::find(0, run.app->project()->databaseId());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->serialNumber(0), readyKey.serial);
    EXPECT_EQ(controller->capacity(), readyCapacity);
}
