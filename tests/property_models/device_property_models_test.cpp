// The station and remote device property models over a real engine: flags and actions by the
// selection's spaces, model classes and types; the simulated orientation following a reachable
// panel through the node signals; the network state of devices found by serial number or by
// number; merged and unmerged edits; the device actions and their wizards; bad input refused.
#include "device_property_models_project.h"

#include "commands/offset_station_position_command.h"
#include "protocols/device_types.h"

#include <QAction>
#include <QTranslator>

#include <cmath>
#include <limits>

namespace {

using namespace DeviceModelTest;
using Flags = AbstractPropertyModel::Flags;

constexpr Flags deviceShown = AbstractPropertyModel::Visible;
const Flags deviceEditable = AbstractPropertyModel::Visible | AbstractPropertyModel::Enabled;
constexpr std::uint8_t wallDimmer = 101;

class DeviceModels : public DeviceModelProject
{
protected:
    void SetUp() override
    {
        DeviceModelProject::SetUp();
        // Before activation the canvas size is the unset one.
        EXPECT_EQ(stations->value(StationPropertyModel::CanvasSize).toSize(), QSize(-1, -1));
        activateWatched();
    }

    static Touch::Orientation orientationOf(const QVariant& value)
    {
        return value.value<Touch::Orientation>();
    }
    void setPhysical(std::uint32_t station, bool physical, Touch::Orientation stored)
    {
        edit([&] {
            auto touch = Archive::editObject<TouchStation>(station);
            touch->setSimulationUsesPhysicalOrientation(physical);
            touch->setSimulationOrientation(stored);
        });
    }
    QString serialOfStation(std::uint32_t station) const
    {
        return Archive::findObject<RemoteDevice>(deviceOf(station))->serialNumber(0);
    }
    std::uint8_t typeOfStation(std::uint32_t station) const
    {
        return Archive::findObject<RemoteDevice>(deviceOf(station))->deviceType();
    }
};

TEST_F(DeviceModels, CanvasSizeAfterActivation)
{
    EXPECT_EQ(stations->value(StationPropertyModel::CanvasSize).toSize(), QSize(1000, 800));
}

TEST_F(DeviceModels, PanelsInOneSpaceEditTogetherUntilOneMovesAway)
{
    const std::uint32_t a = addStation(0, lobby, QPointF(10, 10), 1);
    const std::uint32_t b = addStation(1, lobby, QPointF(20, 10), 2);
    selectStations({a, b});
    EXPECT_TRUE(stations->action(StationPropertyModel::EditInterface)->isEnabled());
    EXPECT_FALSE(stations->action(StationPropertyModel::PreviewInterface)->isEnabled());
    EXPECT_TRUE(stations->action(StationPropertyModel::EditInterface)->isVisible());
    EXPECT_EQ(stations->flags(StationPropertyModel::X), deviceEditable);
    EXPECT_EQ(stations->flags(StationPropertyModel::Y), deviceEditable);

    ASSERT_TRUE(stations->setValue(StationPropertyModel::Space, hall));
    // Only the station not yet in the hall: the two now stand in one space again.
    EXPECT_EQ(stations->value(StationPropertyModel::Space).toUInt(), hall);
    stack().undo();
    edit([&] {
        Archive::editObject<Station>(b)->setSpaceLocation(SpaceLocation(hall, QPointF(20, 10)));
    });
    EXPECT_FALSE(stations->action(StationPropertyModel::EditInterface)->isEnabled());
    EXPECT_EQ(stations->flags(StationPropertyModel::X), deviceShown);
    EXPECT_FALSE(stations->value(StationPropertyModel::Space).isValid());

    stations->action(StationPropertyModel::EditInterface)->trigger();
    selectStations({a});
    stations->action(StationPropertyModel::EditInterface)->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, ModelHelperKind::ConfigureTouchStation);
    EXPECT_TRUE(runs[0].second.ids.test(a));
}

TEST_F(DeviceModels, PairingShowsForTouchPanelsAlone)
{
    const std::uint32_t panel = addStation(0, lobby, QPointF(10, 10), 1);
    const std::uint32_t app = addStation(2, lobby, QPointF(20, 10), 2);
    const std::uint32_t io = addDevice(wallDimmer, 3);
    struct Case
    {
        const char* what;
        std::vector<std::uint32_t> stations;
        bool withIo;
        Flags pairing;
        bool actionsVisible;
    };
    const Case cases[] = {
        {"panel", {panel}, false, deviceEditable, true},
        {"panel and app", {panel, app}, false, AbstractPropertyModel::Enabled, true},
        {"app", {app}, false, AbstractPropertyModel::Enabled, true},
        {"panel and an I/O device", {panel}, true, deviceEditable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selection().lock();
        selection().clearSelection(Archive::INVALID_OBJECT);
        for (const std::uint32_t id : c.stations) {
            selection().selectStation(id, SelectionManager::Select);
            selection().selectStationDevice(id, SelectionManager::Select);
        }
        // Past the manager's filter, which keeps touch-station devices apart from others.
        if (c.withIo)
            selection().SelectionManager::select(20, io, SelectionManager::Select);
        selection().unlock();
        EXPECT_EQ(stations->flags(StationPropertyModel::AllowMobilePairing), c.pairing);
        EXPECT_EQ(stations->action(StationPropertyModel::EditInterface)->isVisible(),
                  c.actionsVisible);
        EXPECT_EQ(stations->action(StationPropertyModel::PreviewInterface)->isVisible(),
                  c.actionsVisible);
    }
}

TEST_F(DeviceModels, OrientationFollowsAReachablePanel)
{
    const std::uint32_t a = addStation(0, lobby, QPointF(10, 10), 1);
    const std::uint32_t b = addStation(0, lobby, QPointF(30, 10), 2);
    edit([&] {
        Archive::editObject<RemoteDevice>(deviceOf(a))->setSerialNumber(QStringLiteral("P-1"), 0);
        Archive::editObject<RemoteDevice>(deviceOf(b))->setSerialNumber(QStringLiteral("P-2"), 0);
    });
    setPhysical(a, true, Touch::Orientation::Landscape);
    setPhysical(b, true, Touch::Orientation::Landscape);
    selectStations({a});
    NodeInfo portrait = FakeNodes::onlineNode(0);
    portrait.screenOrientation = 1;
    nodes->add(typeOfStation(a), serialOfStation(a), portrait);
    EXPECT_EQ(orientationOf(stations->value(StationPropertyModel::Orientation)),
              Touch::Orientation::Portrait);
    EXPECT_EQ(stations->flags(StationPropertyModel::Orientation), deviceShown);

    // Lost: the stored orientation, editable.
    nodes->lose(typeOfStation(a), serialOfStation(a));
    EXPECT_EQ(orientationOf(stations->value(StationPropertyModel::Orientation)),
              Touch::Orientation::Landscape);
    EXPECT_EQ(stations->flags(StationPropertyModel::Orientation), deviceEditable);

    // One reachable, one not: no value, read only.
    nodes->add(typeOfStation(a), serialOfStation(a), portrait);
    selectStations({a, b});
    EXPECT_FALSE(stations->value(StationPropertyModel::Orientation).isValid());
    EXPECT_EQ(stations->flags(StationPropertyModel::Orientation), deviceShown);

    // A node reporting an unknown orientation, or not ready, is unspecified or unreachable.
    NodeInfo odd = portrait;
    odd.screenOrientation = 7;
    nodes->add(typeOfStation(b), serialOfStation(b), odd);
    EXPECT_FALSE(stations->value(StationPropertyModel::Orientation).isValid());
    selectStations({b});
    EXPECT_EQ(orientationOf(stations->value(StationPropertyModel::Orientation)),
              Touch::Orientation::Unspecified);
    odd.flags = 0x1;
    nodes->add(typeOfStation(b), serialOfStation(b), odd);
    EXPECT_EQ(stations->flags(StationPropertyModel::Orientation), deviceEditable);
}

TEST_F(DeviceModels, StationEditsAndRefusals)
{
    const std::uint32_t a = addStation(0, lobby, QPointF(10, 10), 1);
    selectStations({a});
    const int steps = stack().count();
    ASSERT_TRUE(stations->setValue(StationPropertyModel::AllowMobilePairing, false));
    ASSERT_TRUE(stations->setValue(StationPropertyModel::AllowMobilePairing, true));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Device Allows Mobile Pairing"));
    EXPECT_FALSE(stations->setValue(StationPropertyModel::AllowMobilePairing, true));

    ASSERT_TRUE(stations->setValue(StationPropertyModel::Orientation,
                                   QVariant::fromValue(Touch::Orientation::Portrait)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Device Simulation Orientation"));
    EXPECT_FALSE(stations->setValue(StationPropertyModel::Orientation, 7));

    ASSERT_TRUE(stations->setValue(StationPropertyModel::X, 40.0));
    EXPECT_DOUBLE_EQ(stations->value(StationPropertyModel::X).toDouble(), 40.0);
    ASSERT_TRUE(stations->offsetValue(StationPropertyModel::Y, 5.0));
    EXPECT_DOUBLE_EQ(stations->value(StationPropertyModel::Y).toDouble(), 15.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int before = stack().count();
    EXPECT_FALSE(stations->setValue(StationPropertyModel::X, nan));
    EXPECT_FALSE(
        stations->offsetValue(StationPropertyModel::X, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(stations->setValue(StationPropertyModel::Space, QStringLiteral("lobby")));
    EXPECT_FALSE(stations->setValue(StationPropertyModel::Space, 29u));
    EXPECT_FALSE(stations->offsetValue(StationPropertyModel::Space, 1.0));
    EXPECT_FALSE(stations->setValue(StationPropertyModel::CanvasSize, QSize(1, 1)));
    EXPECT_EQ(stack().count(), before);
}

TEST_F(DeviceModels, VanishedStationsAreSkipped)
{
    const std::uint32_t a = addStation(0, lobby, QPointF(10, 10), 1);
    selectStations({a});
    selection().selectStation(77, SelectionManager::Select);
    EXPECT_EQ(stations->value(StationPropertyModel::Space).toUInt(), lobby);
    // A station whose device is gone counts as not reachable.
    setPhysical(a, true, Touch::Orientation::Portrait);
    edit([&] { PendaxOperations::removeRemoteDevice(deviceOf(a)); });
    stations->update();
    EXPECT_EQ(orientationOf(stations->value(StationPropertyModel::Orientation)),
              Touch::Orientation::Portrait);
}

TEST_F(DeviceModels, ADeviceMatchedByNumber)
{
    const std::uint32_t id = addDevice(wallDimmer, 3);
    selectDevices({id});
    const QVariant serial = devices->value(RemoteDevicePropertyModel::SerialNumber);
    EXPECT_TRUE(serial.isValid());
    EXPECT_TRUE(serial.toString().isNull());
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::Online).toBool());
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::AddressedCorrectly).toBool());
    EXPECT_EQ(devices->value(RemoteDevicePropertyModel::MatchedNodeCount).toInt(), 0);

    nodes->add(wallDimmer, QStringLiteral("S-1"), FakeNodes::onlineNode(3, 2));
    nodes->add(wallDimmer, QStringLiteral("S-2"), FakeNodes::onlineNode(3, 3));
    // A record without serial number is no device.
    nodes->add(wallDimmer, QString(), FakeNodes::onlineNode(3, 4));
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::SerialNumber).isValid());
    EXPECT_TRUE(devices->value(RemoteDevicePropertyModel::Online).toBool());
    EXPECT_TRUE(devices->value(RemoteDevicePropertyModel::AddressedCorrectly).toBool());
    EXPECT_EQ(devices->value(RemoteDevicePropertyModel::MatchedNodeCount).toInt(), 2);
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::IpAddress).isValid());
}

TEST_F(DeviceModels, ADeviceFoundBySerialNumber)
{
    const std::uint32_t id = addDevice(wallDimmer, 20, QStringLiteral("S-20"));
    selectDevices({id});
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::Online).toBool());
    // The default record reports number 0.
    EXPECT_TRUE(devices->value(RemoteDevicePropertyModel::AddressedCorrectly).toBool());
    EXPECT_EQ(devices->value(RemoteDevicePropertyModel::MatchedNodeCount).toInt(), 1);

    NodeInfo old = FakeNodes::onlineNode(5);
    old.version = {2, 7, 0, 0};
    nodes->add(wallDimmer, QStringLiteral("S-20"), old);
    EXPECT_TRUE(devices->value(RemoteDevicePropertyModel::Online).toBool());
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::AddressedCorrectly).toBool());
    EXPECT_EQ(devices->value(RemoteDevicePropertyModel::IpAddress).toString(),
              QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(devices->flags(RemoteDevicePropertyModel::Firmware) &
                AbstractPropertyModel::Warning);
    nodes->add(wallDimmer, QStringLiteral("S-20"), FakeNodes::onlineNode(0));
    EXPECT_FALSE(devices->flags(RemoteDevicePropertyModel::Firmware) &
                 AbstractPropertyModel::Warning);

    // Two online devices with different versions.
    const std::uint32_t other = addDevice(wallDimmer, 21, QStringLiteral("S-21"));
    NodeInfo newer = FakeNodes::onlineNode(0, 5);
    newer.version = {2, 9, 0, 0};
    nodes->add(wallDimmer, QStringLiteral("S-21"), newer);
    selectDevices({id, other});
    EXPECT_TRUE(devices->flags(RemoteDevicePropertyModel::Firmware) &
                AbstractPropertyModel::Warning);
    EXPECT_EQ(devices->flags(RemoteDevicePropertyModel::Number), deviceShown);
    EXPECT_FALSE(devices->setValue(RemoteDevicePropertyModel::Number, 1));
    EXPECT_FALSE(devices->flags(RemoteDevicePropertyModel::SingleDeviceDetails) &
                 AbstractPropertyModel::Visible);
}

TEST_F(DeviceModels, TouchDevicesTakeTheirStationsName)
{
    const std::uint32_t panel = addStation(0, lobby, QPointF(10, 10), 1);
    const std::uint32_t app = addStation(2, lobby, QPointF(20, 10), 2);
    selectStations({panel});
    ASSERT_TRUE(devices->setValue(RemoteDevicePropertyModel::Name, QStringLiteral("Lobby panel")));
    EXPECT_EQ(devices->value(RemoteDevicePropertyModel::Name).toString(),
              QStringLiteral("Lobby panel"));
    edit([&] { Archive::editObject<Station>(panel)->setUserName(QStringLiteral("Entrance")); });
    EXPECT_EQ(devices->value(RemoteDevicePropertyModel::Name).toString(),
              QStringLiteral("Entrance"));

    selectStations({app});
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::NodeKeyProperty).isValid());
    EXPECT_EQ(devices->flags(RemoteDevicePropertyModel::SerialNumber),
              AbstractPropertyModel::Enabled);
    for (const int action :
         {RemoteDevicePropertyModel::ChangeDevice, RemoteDevicePropertyModel::ReloadFirmware,
          RemoteDevicePropertyModel::ConfigureDevice})
        EXPECT_FALSE(devices->action(action)->isVisible()) << action;
}

TEST_F(DeviceModels, HoldLastLookIsMixedAndNeverMerges)
{
    const std::uint32_t g4 = addDevice(114, 1);
    const std::uint32_t fqw = addDevice(109, 1);
    edit([&] { Archive::editObject<RemoteDevice>(g4)->setFqwHoldLastLookEnabled(true); });
    selectDevices({g4, fqw});
    EXPECT_FALSE(devices->value(RemoteDevicePropertyModel::HoldLastLook).isValid());
    selectDevices({g4});
    const int steps = stack().count();
    ASSERT_TRUE(devices->setValue(RemoteDevicePropertyModel::HoldLastLook, false));
    ASSERT_TRUE(devices->setValue(RemoteDevicePropertyModel::HoldLastLook, true));
    EXPECT_EQ(stack().count(), steps + 2);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set hold last look enabled"));
}

TEST_F(DeviceModels, DeviceActionsBySelection)
{
    const std::uint32_t bySerial = addDevice(wallDimmer, 20, QStringLiteral("S-20"));
    const std::uint32_t byNumber = addDevice(wallDimmer, 3);
    QAction* change = devices->action(RemoteDevicePropertyModel::ChangeDevice);
    QAction* reload = devices->action(RemoteDevicePropertyModel::ReloadFirmware);
    QAction* configure = devices->action(RemoteDevicePropertyModel::ConfigureDevice);
    QAction* remove = devices->action(RemoteDevicePropertyModel::Delete);
    EXPECT_FALSE(remove->isEnabled());

    selectDevices({bySerial});
    EXPECT_TRUE(change->isEnabled());
    EXPECT_TRUE(change->isVisible());
    EXPECT_TRUE(change->toolTip().contains(deviceTypeName(wallDimmer, 0)))
        << change->toolTip().toStdString();
    change->trigger();
    reload->trigger();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, ModelHelperKind::AssignRemoteDevice);
    EXPECT_EQ(runs[0].second.id, bySerial);
    EXPECT_EQ(runs[1].first, ModelHelperKind::ReloadRemoteDeviceFirmware);

    selectDevices({byNumber});
    EXPECT_FALSE(change->isVisible());

    selectDevices({bySerial, byNumber});
    EXPECT_FALSE(change->isVisible());
    EXPECT_TRUE(reload->isVisible());
    EXPECT_FALSE(reload->isEnabled());
    EXPECT_TRUE(configure->isVisible());
    EXPECT_FALSE(configure->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    configure->trigger();
    EXPECT_EQ(runs.size(), 2u);

    const int steps = stack().count();
    remove->trigger();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Delete Devices"));
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(bySerial));
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(byNumber));
}

// Marks every text of the device model's context.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("RemoteDevicePropertyModel"))
            return QString();
        return QStringLiteral("~") + QString::fromUtf8(sourceText);
    }
};

TEST_F(DeviceModels, ALanguageSwitchSetsTheTextsAgain)
{
    const std::uint32_t bySerial = addDevice(wallDimmer, 20, QStringLiteral("S-20"));
    selectDevices({bySerial});
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    devices->retranslate();
    QCoreApplication::removeTranslator(&marking);
    QAction* change = devices->action(RemoteDevicePropertyModel::ChangeDevice);
    EXPECT_EQ(change->text(), QStringLiteral("~Change device..."));
    EXPECT_TRUE(change->toolTip().contains(QStringLiteral("~Select a different ")));
    EXPECT_TRUE(change->toolTip().contains(deviceTypeName(wallDimmer, 0)));
    EXPECT_EQ(devices->action(RemoteDevicePropertyModel::Delete)->text(),
              QStringLiteral("~Delete"));
    devices->retranslate();
    EXPECT_EQ(change->text(), QStringLiteral("Change device..."));
}

TEST_F(DeviceModels, MissingWizardsLeaveTheActionsDisabled)
{
    ModelHelperRunners::set(ModelHelperKind::AssignRemoteDevice, {});
    ModelHelperRunners::set(ModelHelperKind::ConfigureTouchStation, {});
    devices->retranslate();
    stations->retranslate();
    const std::uint32_t bySerial = addDevice(wallDimmer, 20, QStringLiteral("S-20"));
    selectDevices({bySerial});
    QAction* change = devices->action(RemoteDevicePropertyModel::ChangeDevice);
    EXPECT_FALSE(change->isEnabled());
    EXPECT_TRUE(change->toolTip().contains(QStringLiteral("Not available in this version yet.")));
    const std::uint32_t panel = addStation(0, lobby, QPointF(10, 10), 1);
    selectStations({panel});
    EXPECT_FALSE(stations->action(StationPropertyModel::EditInterface)->isEnabled());
    // No station simulation in this engine: no preview either.
    EXPECT_FALSE(stations->action(StationPropertyModel::PreviewInterface)->isEnabled());
}

} // namespace
