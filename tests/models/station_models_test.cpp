// The station list on a real engine (roles, hover, renames, the selection bridge) and the
// station simulation's screen list: mobile devices first, appended station types after them,
// screens in device-independent pixels, flagged and unknown types refused; the mobile device list
// over the built-in library.
#include "item_model_engine_test.h"

#include "models/mobile_device_model.h"
#include "models/station_selection_model.h"
#include "models/station_simulation_device_type_model.h"
#include "models/stations.h"

#include "appengine/item_under_mouse.h"
#include "appengine/mobile_device_library.h"
#include "appengine/space_meta_data.h"
#include "appengine/station_library.h"
#include "appengine/tovik_selection_manager.h"

#include "model/station.h"
#include "model/touch_station.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::ItemModelEngineTest;

class StationsTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineStationsModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void activateWithStations()
    {
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(50, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onStationsChanged(signal);
        };
        transponders.push_back(std::move(transponder));
    }

    static void addStation(Archive::ObjectId id, std::uint32_t number, Archive::ObjectId space,
                           const QString& name)
    {
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setUserObjectId(UserObjectId(number, name));
        station->setSpaceLocation(SpaceLocation(space, QPointF(2, 2)));
        Archive::addObject(50, id, station);
    }

    void addStations()
    {
        edit([] {
            addSpace(3, Archive::INVALID_OBJECT, 0xFF0000FF);
            addStation(1, 21, 3, QStringLiteral("Lobby"));
            addStation(2, 22, 3, QStringLiteral("Bar"));
        });
    }

    QModelIndex rowOf(Archive::ObjectId id) const
    {
        return model->index(model->rowForObjectId(id), 0);
    }

    TovikItemModels::Stations* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(StationsTest, RowsAnswerNamesNumbersSpacesAndHover)
{
    addStations();
    activateWithStations();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("Lobby"));
    EXPECT_EQ(rowOf(2).data(Qt::EditRole).toString(), QStringLiteral("Bar"));
    EXPECT_EQ(rowOf(2).data(TovikItemModels::Stations::UserNumberRole).toUInt(), 22u);
    const SpaceMetaData& meta = *engineSpaceMetaData(*engine);
    EXPECT_EQ(rowOf(1).data(TovikItemModels::Stations::SpaceColourRole).value<QColor>(),
              meta.colour(3));
    EXPECT_EQ(rowOf(1).data(TovikItemModels::Stations::SpaceOrderRole).toUInt(), meta.orderKey(3));

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    engineItemUnderMouse(*engine)->setStation(2);
    ASSERT_GE(changed.size(), 1);
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(),
              QVector<int>{TovikItemModels::Stations::UnderMouseRole});
    EXPECT_TRUE(rowOf(2).data(TovikItemModels::Stations::UnderMouseRole).toBool());
    EXPECT_FALSE(rowOf(1).data(TovikItemModels::Stations::UnderMouseRole).toBool());

    edit([] { addStation(4, 23, 3, QStringLiteral("Hall")); });
    EXPECT_EQ(rowOf(4).data().toString(), QStringLiteral("Hall"));
    deactivate();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(StationsTest, ARenamePushesSetDeviceNameAndBadValuesPushNothing)
{
    addStations();
    activateWithStations();
    EXPECT_FALSE(model->setData(rowOf(1), QStringLiteral("Lobby")));
    EXPECT_FALSE(model->setData(rowOf(1), QStringLiteral("Other"), Qt::DisplayRole));
    EXPECT_FALSE(model->setData(QModelIndex(), QStringLiteral("Other")));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(model->setData(rowOf(1), QStringLiteral("Entrance")));
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set device name"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(Archive::ConstObjectPtr<Station>::find(1)->getUserName(), QStringLiteral("Entrance"));
    EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("Entrance"));
}

TEST_F(StationsTest, TheBridgeSelectsStationsBothWays)
{
    addStations();
    activateWithStations();
    TovikSelectionManager& manager = *engineSelectionManager(*engine);
    StationSelectionModel bridge(manager, model);
    QObject::connect(&manager, &SelectionManager::selectionChanged, &bridge,
                     &SelectionModelBridge::onSelectionChanged);
    bridge.select(rowOf(2), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(manager.isSelected(50, 2));
    manager.selectStation(1, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(bridge.isSelected(rowOf(1)));
    EXPECT_FALSE(bridge.isSelected(rowOf(2)));
}

// ---- The station simulation's screens ----

QUuid modelIdOfCode(std::uint8_t code)
{
    StationLibrary library;
    for (int row = 0; row < library.count(); ++row)
        if (stationModelCodeFromId(library.entryAt(row)->id) == code)
            return library.entryAt(row)->id;
    return QUuid();
}

class ScreenListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& [name, width, height, ratio] :
             std::vector<std::tuple<QString, int, int, double>>{
                 {QStringLiteral("Phone"), 1080, 2340, 3.0},
                 {QStringLiteral("Tablet"), 1536, 2048, 2.0},
                 {QStringLiteral("Plain"), 0, 0, 1.0}}) {
            auto* item = new QStandardItem(name);
            if (width > 0) {
                Mobile::ScreenProperties screen;
                screen.diagonal = 6.1;
                screen.width = width;
                screen.height = height;
                screen.devicePixelRatio = ratio;
                item->setData(QVariant::fromValue(screen), 257);
            }
            item->setData(QStringLiteral("own"), 256);
            item->setEditable(true);
            source.appendRow(item);
        }
        model.setSourceModel(&source);
    }

    StationSimulationDeviceTypeModel::StationType stationType(std::uint8_t code) const
    {
        return {QStringLiteral("Wall panel"), modelIdOfCode(code), false, QSize(800, 480)};
    }

    QStandardItemModel source;
    StationSimulationDeviceTypeModel model;
};

TEST_F(ScreenListTest, ThreeDevicesAndOneStationTypeGiveFourRows)
{
    ASSERT_TRUE(model.appendStationType(stationType(111)));
    ASSERT_EQ(model.rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(model.index(row, 0).data(257).toBool(), row < 3) << row;
    EXPECT_EQ(model.index(3, 0).data().toString(), QStringLiteral("Wall panel"));
    const auto appended = model.index(3, 0).data(256).value<DeviceScreenProperties>();
    EXPECT_EQ(appended.diagonal, 5.0);
    EXPECT_EQ(appended.size, QSize(800, 480));
    EXPECT_EQ(appended.pixelRatio, 1.0);
    EXPECT_FALSE(model.index(3, 0).data(300).isValid());
    EXPECT_FALSE(model.mapToSource(model.index(3, 0)).isValid());
    EXPECT_FALSE(model.index(4, 0).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());

    ASSERT_TRUE(model.appendStationType(stationType(112)));
    EXPECT_EQ(model.index(4, 0).data(256).value<DeviceScreenProperties>().diagonal, 8.0);
}

TEST_F(ScreenListTest, AMobileScreenIsGivenInDeviceIndependentPixels)
{
    const auto phone = model.index(0, 0).data(256).value<DeviceScreenProperties>();
    EXPECT_EQ(phone.size, QSize(360, 780));
    EXPECT_EQ(phone.pixelRatio, 3.0);
    EXPECT_EQ(phone.diagonal, 6.1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Phone"));
    // No screen record: the source's own value.
    EXPECT_EQ(model.index(2, 0).data(256).toString(), QStringLiteral("own"));
}

TEST_F(ScreenListTest, AppendedRowsAreSelectableNeverEditable)
{
    model.appendStationType(stationType(111));
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(model.flags(model.index(3, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST_F(ScreenListTest, FlaggedAndScreenlessTypesAppendNothing)
{
    auto flagged = stationType(111);
    flagged.flagged = true;
    EXPECT_FALSE(model.appendStationType(flagged));
    // The touch app and unknown models have no screen of their own.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(model.appendStationType(stationType(113)));
    EXPECT_FALSE(model.appendStationType({QStringLiteral("?"), QUuid(), false, QSize(1, 1)}));
    const std::string printed =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Assert: 'ctc.has_value()' is FALSE"), std::string::npos) << printed;
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(ScreenListTest, SourceInsertionsComeBeforeTheAppendedRows)
{
    model.appendStationType(stationType(111));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    source.insertRow(1, new QStandardItem(QStringLiteral("Watch")));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("Watch"));
    EXPECT_EQ(model.index(4, 0).data().toString(), QStringLiteral("Wall panel"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    source.item(0)->setText(QStringLiteral("Phone 2"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    source.removeRow(0);
    EXPECT_EQ(model.rowCount(), 4);
    model.setSourceModel(nullptr);
    EXPECT_EQ(model.rowCount(), 1);
    source.appendRow(new QStandardItem(QStringLiteral("Ignored")));
    EXPECT_EQ(model.rowCount(), 1);
}

// The device list over the built-in library, alone and as the simulation's screen source.
TEST(MobileDeviceModel, ListsTheLibrarysDevicesFlatWithTheirScreensAndMakers)
{
    const auto library = std::make_shared<Mobile::DeviceLibrary>();
    Mobile::DeviceModel devices(library);
    QAbstractItemModelTester tester(&devices,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(devices.rowCount(), 14);
    const QModelIndex first = devices.index(0, 0);
    EXPECT_EQ(devices.rowCount(first), 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("iPhone 15"));
    EXPECT_EQ(first.data(256).toString(), QStringLiteral("iPhone 15"));
    ASSERT_TRUE(first.data(257).canConvert<Mobile::ScreenProperties>());
    const auto screen = first.data(257).value<Mobile::ScreenProperties>();
    EXPECT_EQ(screen.width, 1179);
    EXPECT_EQ(screen.height, 2560);
    EXPECT_DOUBLE_EQ(screen.devicePixelRatio, 3.0);
    EXPECT_EQ(QMetaType::typeName(first.data(257).userType()),
              QByteArray("Mobile::ScreenProperties"));
    EXPECT_EQ(QMetaType::typeName(first.data(258).userType()), QByteArray("Mobile::Manufacturer"));
    EXPECT_EQ(int(first.data(258).value<Mobile::Manufacturer>()), 1);
    for (const int role : {int(Qt::EditRole), int(Qt::DecorationRole), 255, 259, -1})
        EXPECT_FALSE(first.data(role).isValid()) << role;
    EXPECT_FALSE(devices.index(14, 0).isValid());
    EXPECT_FALSE(devices.data(QModelIndex()).isValid());

    // The simulation's screen list shows them in device-independent pixels.
    StationSimulationDeviceTypeModel screens;
    screens.setSourceModel(&devices);
    ASSERT_EQ(screens.rowCount(), 14);
    const auto phone = screens.index(0, 0).data(256).value<DeviceScreenProperties>();
    EXPECT_EQ(phone.size, QSize(393, 853));
    EXPECT_TRUE(screens.index(0, 0).data(257).toBool());
}

TEST(MobileDeviceModelDeathTest, AMissingLibraryFailsTheCheck)
{
    EXPECT_DEATH(Mobile::DeviceModel(std::shared_ptr<Mobile::DeviceLibrary>()),
                 "Assert: 'library' is FALSE at line 35 in file models/mobile_device_model");
}

} // namespace
