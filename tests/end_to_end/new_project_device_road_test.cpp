// Finding a controller by its address and choosing it for a new project, in the program as main
// builds it: a simulated controller that only listens on 127.0.0.1 (as one that discovery on the
// local network cannot find), its address typed into "Find a device" over the open project, then
// New: the Device step lists the controller, and checking it and Finish gives the new project
// that controller.
#include "listening_controller.h"
#include "program_road.h"

#include "helpers/find_device_page.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/new_project_helper.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_widget.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "zelkor_core/app/archive_project.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace EndToEnd;

// Types the text into the address dialog once it shows, and clicks OK.
void answerAddressDialog(FindDevicePage& page, const QString& text)
{
    QTimer::singleShot(0, &page, [&page, text] {
        FindDevicePage::AddressInputDialog* dialog = page.addressDialog();
        auto* edit = dialog->findChild<QLineEdit*>();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!edit || !buttons) {
            dialog->reject();
            return;
        }
        QTest::keyClicks(edit, text);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

// The visible tool button of the view's add action.
QToolButton* addButton(ObjectViewWidget& view)
{
    for (QToolButton* button : view.findChildren<QToolButton*>())
        if (button->defaultAction() == view.action(ObjectViewWidget::Add) && button->isVisible())
            return button;
    return nullptr;
}

TEST(NewProjectDeviceRoad, AControllerFoundByItsAddressIsListedAndJoinsTheNewProject)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ListeningController simulated(QStringLiteral("5401"));
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    const NodeKey key(7, QStringLiteral("5401"));
    EXPECT_FALSE(nodes->hasNode(key));

    // "Find a device" over the open project: the address typed into its dialog.
    {
        HelperWidget helper(nullptr);
        auto* page = new FindDevicePage(&helper, engine);
        helper.addPage(0, page);
        helper.retranslate();
        helper.open();
        ASSERT_TRUE(AppRun::waitUntil([&] { return page->isVisible(); }, 10000));
        QToolButton* add = addButton(*page->addressView());
        ASSERT_NE(add, nullptr);
        answerAddressDialog(*page, QStringLiteral("127.0.0.1:%1").arg(port));
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(page->descriptionText(),
                  QStringLiteral("Tessaro will continue to look for devices at these addresses "
                                 "while the project is open."));
        EXPECT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000))
            << "the node controller reaches the address";
        helper.accept();
    }

    // New: the Device step lists the controller; the user checks it and finishes.
    int listed = -1;
    NodeKey checked;
    run.ui->answers.push_back(AppUserInterface::Discard);
    run.helperUser.answer = [&](NewProjectHelper& helper) {
        for (int step = 0; step < 8 && helper.getCurrentPage() != helper.controllerPage(); ++step)
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        NewProjectControllerPage& page = *helper.controllerPage();
        AppRun::waitUntil([&] { return page.deviceCount() == 1; }, 20000);
        listed = page.deviceCount();
        if (listed == 1 && page.checkedDevice() != key) {
            QListView* view = page.view();
            const QRect card = view->visualRect(page.deviceIndex(0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(card.left() + 20, card.center().y()));
        }
        checked = page.checkedDevice();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
    const bool created = run.app->newProject();
    std::string messages;
    for (const RecordedMessage& message : run.ui->messages)
        messages += (message.text + QStringLiteral(" / ") + message.informativeText).toStdString();
    ASSERT_TRUE(created) << messages;
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(checked, key);
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    endWalkthrough(engine);
    const auto controller =
        Archive::ConstObjectPtr<Controller>::find(0, run.app->project()->databaseId());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->serialNumber(0), key.serial);
}

} // namespace
