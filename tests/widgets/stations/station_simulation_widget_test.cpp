// A simulated station's window over a real engine and project: the device toolbar set up from
// the station, the shell's loading text, the interface a second later, and the physical
// orientation of an online device.
#include "widgets/stations/station_project.h"

#include "tests/support/visible_item.h"
#include "tests/touch/models/recording_schedule_comms.h"
#include "tests/touch/models/sends_recording_comms.h"

#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/offscreen_device_window_driver.h"
#include "widgets/stations/station_simulation_device_type_widget.h"
#include "widgets/stations/station_simulation_widget.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"

#include "touch/appengine/app_engine.h"
#include "touch/appengine/project_manager.h"
#include "touch/models/date_time_format.h"
#include "touch/models/project_model.h"

#include "appengine/mobile_device_library.h"
#include "models/mobile_device_model.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

namespace {

class StationWindowTest : public StationProject
{
protected:
    void SetUp() override
    {
        StationProject::SetUp();
        // Row 0 of the catalogue: a 5" wall panel, kind 0.
        station = addStation(0, lobby, QPointF(100, 100), 1);
    }

    std::unique_ptr<StationSimulationWidget> open()
    {
        return std::make_unique<StationSimulationWidget>(station, comms, schedule, &devices,
                                                         *engine);
    }

    std::uint32_t station = 0;
    std::shared_ptr<SendsRecordingComms> comms = std::make_shared<SendsRecordingComms>();
    std::shared_ptr<RecordingScheduleComms> schedule = std::make_shared<RecordingScheduleComms>();
    QStandardItemModel devices;
};

TEST_F(StationWindowTest, OpensOnTheLoadingTextAndShowsTheInterfaceASecondLater)
{
    edit([this] { Archive::editObject<TouchStation>(station)->setMobilePairingAllowed(false); });
    auto window = open();
    QSignalSpy loaded(window.get(), &StationSimulationWidget::projectLoaded);
    ASSERT_EQ(window->view()->status(), DeviceSimulationView::Ready);
    QQuickItem* shell = window->view()->rootItem();
    QQuickItem* container = shell->findChild<QQuickItem*>("contentContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->isVisible());
    bool loadingShown = false;
    for (QQuickItem* child : shell->childItems())
        loadingShown = loadingShown || child->property("text").toString() == "Loading preview...";
    EXPECT_TRUE(loadingShown);
    // A wall panel without mobile pairing shows no toolbar.
    EXPECT_FALSE(window->toolbar()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->toolbar()->isStandardDevice());
    EXPECT_EQ(window->toolbar()->screenProperties().diagonal, 5.0);
    {
        edit([this] { Archive::editObject<TouchStation>(station)->setMobilePairingAllowed(true); });
        auto paired = open();
        EXPECT_TRUE(paired->toolbar()->isVisibleTo(paired.get()));
    }

    QTest::qWait(500);
    EXPECT_EQ(loaded.count(), 0);
    ASSERT_TRUE(loaded.wait(2000));
    EXPECT_TRUE(container->isVisible());
    ASSERT_NE(window->touchEngine()->themeWindow(), nullptr);
    EXPECT_EQ(window->touchEngine()->themeWindow()->parentItem(), container);

    QSignalSpy unloaded(window.get(), &StationSimulationWidget::projectUnloaded);
    window->reloadProject();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(loaded.count(), 2);
}

TEST_F(StationWindowTest, AnOnlineDeviceGivesItsOrientationAndLocksRotation)
{
    edit([this] {
        auto object = Archive::editObject<TouchStation>(station);
        object->setSimulationUsesPhysicalOrientation(true);
        object->setSimulationOrientation(Touch::Orientation::Landscape);
    });
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(deviceOf(station));
    ASSERT_TRUE(device);
    {
        auto window = open();
        EXPECT_EQ(window->toolbar()->orientation(), Touch::Orientation::Landscape);
        EXPECT_TRUE(window->toolbar()->rotateAction()->isEnabled());
    }
    NodeInfo online;
    online.nodeAddress.setIp(QHostAddress(QStringLiteral("127.0.0.2")));
    online.screenOrientation = 1;
    nodes->add(device->deviceType(), device->serialNumber(0), online);
    auto window = open();
    EXPECT_EQ(window->toolbar()->orientation(), Touch::Orientation::Portrait);
    EXPECT_FALSE(window->toolbar()->rotateAction()->isEnabled());
    EXPECT_EQ(window->view()->orientation(), Touch::Orientation::Portrait);
}

TEST_F(StationWindowTest, AStandardDeviceHidesTheClockAndTheAccessCode)
{
    auto* phone = new QStandardItem(QStringLiteral("Phone"));
    phone->setData(QVariant::fromValue(Mobile::ScreenProperties{6.1, 1080, 2340, 3.0}), 257);
    devices.appendRow(phone);
    auto window = open();
    Touch::ProjectManager& touch = window->touchEngine()->projectManager();
    QComboBox* box = window->toolbar()->deviceBox();
    // The station's own model comes after the phone and is chosen.
    ASSERT_EQ(box->count(), 2);
    ASSERT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(touch.dateTimeFormat()->systemClockVisible());
    EXPECT_TRUE(touch.projectModel()->accessCodeEnforced());

    box->setCurrentIndex(0);
    EXPECT_TRUE(window->toolbar()->isStandardDevice());
    EXPECT_FALSE(touch.dateTimeFormat()->systemClockVisible());
    EXPECT_FALSE(touch.projectModel()->accessCodeEnforced());
    EXPECT_EQ(window->view()->driver()->renderSize(), QSize(780, 360));

    box->setCurrentIndex(1);
    EXPECT_FALSE(window->toolbar()->isStandardDevice());
    EXPECT_TRUE(touch.dateTimeFormat()->systemClockVisible());
    EXPECT_TRUE(touch.projectModel()->accessCodeEnforced());
}

TEST_F(StationWindowTest, AMissingStationIsAProgrammingError)
{
    // The engine runs threads: the child runs the test afresh instead of forking them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(StationSimulationWidget(station + 100, comms, schedule, &devices, *engine),
                 "Assert: 'oStation' is FALSE");
}

} // namespace

namespace {

// The program's style and tool bar icons, for as long as a test lasts.
struct ProgramLook
{
    ProgramLook()
    {
        QApplication::setStyle(new TovikStyle);
        registerThemeResources();
        QDir::setSearchPaths(QStringLiteral("vlrn"),
                             {QStringLiteral(":/dark"), QStringLiteral(":/")});
    }
    ~ProgramLook()
    {
        QApplication::setStyle(savedStyle);
        QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths);
    }
    const QString savedStyle = QApplication::style()->objectName();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
};

} // namespace

// Every phone and tablet of the shipped device library, held either way: the window is as wide as
// the device's screen, with no empty band beside it, and the device box and "Rotate" stay on the
// tool bar above it, with a list that shows the device names whole.
TEST_F(StationWindowTest, TheWindowIsAsWideAsEveryDeviceTurnedEitherWay)
{
    const ProgramLook look;
    Mobile::DeviceModel phones(std::make_shared<Mobile::DeviceLibrary>());
    auto window =
        std::make_unique<StationSimulationWidget>(station, comms, schedule, &phones, *engine);
    StationSimulationDeviceTypeWidget* toolbar = window->toolbar();
    QComboBox* box = toolbar->deviceBox();
    QWidget* rotate = toolbar->widgetForAction(toolbar->rotateAction());
    ASSERT_NE(rotate, nullptr);
    ASSERT_GT(box->count(), 1);
    for (int row = 0; row < box->count(); ++row) {
        box->setCurrentIndex(row);
        for (int turn = 0; turn < 2; ++turn) {
            toolbar->rotateAction()->trigger();
            QCoreApplication::processEvents();
            const std::string what =
                box->itemText(row).toStdString() + (turn ? " turned back" : " turned");
            EXPECT_EQ(window->width(), window->view()->width()) << what;
            EXPECT_TRUE(box->isVisible()) << what;
            EXPECT_TRUE(rotate->isVisible()) << what;
            EXPECT_LE(rotate->geometry().right(), toolbar->width()) << what;
            // A box narrowed to the device still lists the names whole.
            box->showPopup();
            EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0)) << what;
            EXPECT_GE(box->view()->window()->width(), box->view()->width()) << what;
            box->hidePopup();
        }
    }
}

namespace {

// A preview window of a phone held upright at the monitor's right edge: the device list opens
// wider than its box, and stays whole on the screen.
TEST_F(StationWindowTest, TheDeviceListOpensInsideTheScreenAtItsRightEdge)
{
    const ProgramLook look;
    Mobile::DeviceModel phones(std::make_shared<Mobile::DeviceLibrary>());
    auto window =
        std::make_unique<StationSimulationWidget>(station, comms, schedule, &phones, *engine);
    StationSimulationDeviceTypeWidget* toolbar = window->toolbar();
    QComboBox* box = toolbar->deviceBox();
    toolbar->rotateAction()->trigger();
    // The narrowest of the devices held upright.
    int narrowest = 0;
    int narrowestWidth = std::numeric_limits<int>::max();
    for (int row = 0; row < box->count(); ++row) {
        box->setCurrentIndex(row);
        QCoreApplication::processEvents();
        if (window->width() < narrowestWidth) {
            narrowest = row;
            narrowestWidth = window->width();
        }
    }
    box->setCurrentIndex(narrowest);
    QCoreApplication::processEvents();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.right() - window->frameGeometry().width() + 1, screen.top());
    ASSERT_LT(box->width(), box->view()->sizeHintForColumn(0));

    box->showPopup();
    const QWidget* list = box->view()->window();
    EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0));
    EXPECT_TRUE(screen.contains(list->frameGeometry()))
        << list->frameGeometry().left() << ".." << list->frameGeometry().right() << " in "
        << screen.left() << ".." << screen.right();
    box->hidePopup();
}

} // namespace
