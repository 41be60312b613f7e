// The Network tab's device strip over a real engine: cards in space order, type and number;
// hovering a device card highlights its station and leaving clears it; a right click on the
// empty area opens no menu while one on a card does; a selection made elsewhere selects the
// cards.
#include <QColor>

#include "models/item_model_engine_test.h"

#include "property_models/panels/network_context_widget.h"
#include "property_models/panels/network_item_view.h"

#include "models/network_model.h"

#include "widgets/util/object_context_menus.h"

#include "appengine/item_under_mouse.h"
#include "appengine/tovik_selection_manager.h"

#include "model/remote_device.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NetworkStrip : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {20, &TovikAppEngine::onRemoteDevicesChanged},
            {50, &TovikAppEngine::onStationsChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
        setContextMenuExec([this](QMenu&, const QPoint&) {
            ++menus;
            return nullptr;
        });
    }
    void TearDown() override
    {
        setContextMenuExec({});
        ItemModelEngineTest::TearDown();
    }

    static void addDevice(Archive::ObjectId id, std::uint8_t type, std::uint8_t number,
                          std::uint32_t station = RemoteDevice::noId)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        if (station != RemoteDevice::noId)
            device->setStationId(station);
        Archive::addObject(20, id, device);
    }

    // The (array, id) of the strip's cards in their order.
    static std::vector<std::pair<int, unsigned>> cards(const NetworkContextWidget& strip)
    {
        std::vector<std::pair<int, unsigned>> found;
        QAbstractItemModel* model = strip.view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            found.emplace_back(index.data(NetworkModel::ArrayIdRole).toInt(),
                               index.data(NetworkModel::ObjectIdRole).toUInt());
        }
        return found;
    }
    static QModelIndex cardOf(const NetworkContextWidget& strip, unsigned deviceId)
    {
        QAbstractItemModel* model = strip.view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(NetworkModel::ArrayIdRole).toInt() == 20 &&
                index.data(NetworkModel::ObjectIdRole).toUInt() == deviceId)
                return index;
        }
        return {};
    }

    int menus = 0;
};

TEST_F(NetworkStrip, CardsFollowTypeAndNumberAndTheSelection)
{
    edit([] {
        addDevice(1, 102, 1);
        addDevice(2, 101, 2);
        addDevice(3, 101, 1);
    });
    NetworkContextWidget strip(*engine);
    const auto order = cards(strip);
    ASSERT_EQ(order.size(), 4u);
    const std::vector<std::pair<int, unsigned>> devices(order.begin() + 1, order.end());
    EXPECT_EQ(devices, (std::vector<std::pair<int, unsigned>>{{20, 3}, {20, 2}, {20, 1}}));

    TovikSelectionManager& selection = *engineSelectionManager(*engine);
    QObject::connect(&selection, &SelectionManager::selectionChanged, &strip,
                     [&strip](const IdChangeSet& deselected, const IdChangeSet& selected) {
                         strip.onSelectionChanged(deselected, selected);
                     });
    selection.selectRemoteDevice(2, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(strip.view()->selectionModel()->isSelected(cardOf(strip, 2)));
    EXPECT_FALSE(strip.view()->selectionModel()->isSelected(cardOf(strip, 1)));
    // Created-object notices of other arrays or without an id change nothing.
    strip.onObjectCreated(19, 0);
    strip.onObjectCreated(20, Archive::INVALID_OBJECT);
}

TEST_F(NetworkStrip, HoveringAndContextMenus)
{
    edit([] {
        addDevice(1, 111, 1, 4);
        addDevice(2, 101, 2);
    });
    NetworkContextWidget strip(*engine);
    strip.resize(900, 200);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    ItemUnderMouse& under = *engineItemUnderMouse(*engine);
    QWidget* viewport = strip.view()->viewport();

    const QRect withStation = strip.view()->visualRect(cardOf(strip, 1));
    emit strip.view()->entered(cardOf(strip, 1));
    EXPECT_EQ(under.kind(), ItemUnderMouse::Station);
    EXPECT_EQ(under.id(), 4);
    emit strip.view()->entered(cardOf(strip, 2));
    EXPECT_EQ(under.kind(), ItemUnderMouse::None);
    emit strip.view()->entered(cardOf(strip, 1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(under.kind(), ItemUnderMouse::None);

    emit strip.view()->customContextMenuRequested(withStation.center());
    EXPECT_EQ(menus, 1);
    emit strip.view()->customContextMenuRequested(
        QPoint(viewport->width() - 2, viewport->height() - 2));
    EXPECT_EQ(menus, 1);
}

} // namespace
