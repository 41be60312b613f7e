// The device library over a real engine: a MUV D4 row and a MUV G4 row, in that order, each
// adding one device of its type as one "Create %1" step.
#include <QColor>

#include "models/item_model_engine_test.h"

#include "property_models/panels/remote_device_library_widget.h"

#include "protocols/device_types.h"

#include "widgets/station_painter_access.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include "model/controller.h"
#include "model/remote_device.h"

#include "archive/object_iterator.h"

#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class DeviceLibrary : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        edit([] {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            Archive::ObjectId id = 0;
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        });
        activateWatched();
    }

    static std::vector<unsigned> deviceTypes()
    {
        std::vector<unsigned> types;
        Archive::ObjectIterator<RemoteDevice> it;
        while (it.next())
            types.push_back(it.get()->deviceType());
        return types;
    }
};

TEST_F(DeviceLibrary, EachRowAddsOneDeviceOfItsType)
{
    RemoteDeviceLibraryWidget library(*engine);
    library.resize(300, 200);
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    QStandardItemModel* rows = library.model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->item(0)->text(), deviceTypeName(115, 0));
    EXPECT_EQ(rows->item(1)->text(), deviceTypeName(114, 0));
    EXPECT_EQ(rows->item(0)->flags(), Qt::ItemIsEnabled);

    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    ShrinkWrappedListView* view = library.widget();
    const int before = stack.count();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(rows->index(1, 0)).center());
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.text(stack.count() - 1),
              QStringLiteral("Create %1").arg(deviceTypeName(114, 0)));
    EXPECT_EQ(deviceTypes(), (std::vector<unsigned>{114}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(rows->index(0, 0)).center());
    EXPECT_EQ(stack.count(), before + 2);
}

// From the keyboard, as the painter's other library lists: the arrows choose the row, Return,
// Enter and Space add its device; with a modifier, or held down, they add nothing.
TEST_F(DeviceLibrary, ReturnEnterAndSpaceOnTheCurrentRowAddItsDevice)
{
    RemoteDeviceLibraryWidget library(*engine);
    library.resize(300, 200);
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    ShrinkWrappedListView* view = library.widget();
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(library.model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(view->currentIndex().row(), 1);

    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    const int before = stack.count();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(view, key);
    EXPECT_EQ(stack.count(), before + 3);
    EXPECT_EQ(deviceTypes(), (std::vector<unsigned>{114, 114, 114}));

    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(view, &held);
    EXPECT_EQ(stack.count(), before + 3);
}

// A station painter that counts how often it is told to end.
class FinishCountingPainter : public EngineService, public StationPainterAccess
{
public:
    QUuid stationModelKey() const override { return key; }
    void startPainting(const QUuid& next) override { key = next; }
    void startDrag(const QUuid&, QObject*) override {}
    void finish() override
    {
        ++finishes;
        key = QUuid();
    }
    QObject* painterObject() override { return &object; }

    QUuid key;
    int finishes = 0;
    QObject object;
};

class DeviceLibraryWithPainter : public DeviceLibrary
{
protected:
    void registerServices() override
    {
        DeviceLibrary::registerServices();
        EngineServiceFactories::set(StationPainterAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<FinishCountingPainter>();
            painter = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    FinishCountingPainter* painter = nullptr;
};

TEST_F(DeviceLibraryWithPainter, AClickEndsPlacingStationsBeforeItAddsTheDevice)
{
    ASSERT_NE(painter, nullptr);
    painter->startPainting(QUuid::createUuid());
    RemoteDeviceLibraryWidget library(*engine);
    library.resize(300, 200);
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    ShrinkWrappedListView* view = library.widget();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(library.model()->index(0, 0)).center());
    EXPECT_EQ(painter->finishes, 1);
    EXPECT_TRUE(painter->key.isNull());
    EXPECT_EQ(deviceTypes(), (std::vector<unsigned>{115}));
}

} // namespace
