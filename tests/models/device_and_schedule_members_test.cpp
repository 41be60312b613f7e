// The engine members of the device lists and the calendar: the discovered devices over the node
// controller slot (none without one), the direct-connect addresses at activation, on a change
// and after deactivation, and the calendar model restoring and following the view state.
#include "item_model_engine_test.h"

#include "discovery_nodes.h"

#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "models/schedule_tag_set_model.h"

#include "appengine/engine_service_factories.h"

#include "model/direct_connect_addresses.h"
#include "model/programming/schedule_view_state.h"

#include "archive/object_transponder.h"

#include <gtest/gtest.h>

namespace {

class DeviceAndScheduleMembersTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void registerServices() override
    {
        ItemModelEngineTest::registerServices();
        if (withNodes)
            EngineServiceFactories::set(28, [](TovikAppEngine&) {
                return std::unique_ptr<EngineService>(
                    std::make_unique<ItemModelTest::DiscoveryNodes>());
            });
    }
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        addressesWatch = std::make_unique<Archive::ObjectTransponder>(
            0, DirectConnectAddresses::singletonId, project->databaseId());
        addressesWatch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onDirectConnectAddressesChanged(signal);
        };
        viewStateWatch = std::make_unique<Archive::ObjectTransponder>(
            35, ScheduleViewState::singletonId, project->databaseId());
        viewStateWatch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onScheduleViewStateChanged(signal);
        };
    }
    void TearDown() override
    {
        addressesWatch.reset();
        viewStateWatch.reset();
        ItemModelEngineTest::TearDown();
    }

    QStringList addresses() const
    {
        QStringList rows;
        const DirectConnectAddressesModel* model = engineDirectConnectAddressesModel(*engine);
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data(DirectConnectAddressesModel::AddressRole).toString();
        return rows;
    }

    bool withNodes = true;
    std::unique_ptr<Archive::ObjectTransponder> addressesWatch;
    std::unique_ptr<Archive::ObjectTransponder> viewStateWatch;
};

TEST_F(DeviceAndScheduleMembersTest, DiscoveredDevicesFollowTheNodeController)
{
    DiscoveredDevicesModel* devices = engineDiscoveredDevicesModel(*engine);
    ASSERT_NE(devices, nullptr);
    auto* nodes = engine->serviceAs<ItemModelTest::DiscoveryNodes>(28);
    nodes->found(NodeKey(7, QStringLiteral("C1")));
    nodes->found(NodeKey(101, QStringLiteral("D1")));
    EXPECT_EQ(devices->rowCount(), 1);
}

TEST_F(DeviceAndScheduleMembersTest, DirectConnectAddressesFollowTheProject)
{
    edit([] {
        Archive::ObjectPtr<DirectConnectAddresses>::edit(DirectConnectAddresses::singletonId)
            ->add(QStringLiteral("10.0.0.5"));
    });
    ASSERT_NE(engineDirectConnectAddressesModel(*engine), nullptr);
    engineDirectConnectAddressesModel(*engine)->clearAddresses();
    activateWatched();
    EXPECT_EQ(addresses(), QStringList{"10.0.0.5"});
    edit([] {
        Archive::ObjectPtr<DirectConnectAddresses>::edit(DirectConnectAddresses::singletonId)
            ->add(QStringLiteral("1.2.3.4"));
    });
    EXPECT_EQ(addresses(), (QStringList{"1.2.3.4", "10.0.0.5"}));
    deactivate();
    EXPECT_TRUE(addresses().isEmpty());
}

TEST_F(DeviceAndScheduleMembersTest, CalendarRestoresAndFollowsTheViewState)
{
    edit([] {
        Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId)
            ->setTagSetVisible(3, true);
    });
    activateWatched();
    ScheduleTagSetModel* calendar = engineScheduleTagSetModel(*engine);
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(Zelkor::testBit(calendar->visibleTagSets(), 3));
    EXPECT_EQ(calendar->getDateTimeRange().first.date(), QDate::currentDate());
    edit([] {
        Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId)
            ->setSpaceVisible(6, true);
    });
    EXPECT_TRUE(Zelkor::testBit(calendar->visibleSpaces(), 6));
    deactivate();
    EXPECT_FALSE(calendar->isRangeValid());
}

class NoNodeControllerTest : public DeviceAndScheduleMembersTest
{
protected:
    NoNodeControllerTest() { withNodes = false; }
};

TEST_F(NoNodeControllerTest, NoDeviceListWithoutANodeController)
{
    EXPECT_EQ(engineDiscoveredDevicesModel(*engine), nullptr);
}

} // namespace
