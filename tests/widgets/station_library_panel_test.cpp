// The station library of the painter panel over a recording station painter: the catalogue's
// models as tiles by name with their ids, a click that arms, a click on the armed tile that
// ends, another that re-arms, the drag handed over with the view as source, and the armed tile
// drawn selected without a focus frame.
#include "recording_station_painter.h"
#include "support/settings_sandbox.h"

#include "widgets/station_library_delegate.h"
#include "widgets/station_library_view.h"
#include "widgets/station_library_widget.h"

#include "appengine/engine_service_factories.h"
#include "appengine/station_library.h"
#include "appengine/station_library_model.h"
#include "appengine/tovik_app_engine.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace station_library_panel_test {

using PainterPanelTest::RecordingStationPainter;

class StationLibraryPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::set(StationPainterAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingStationPainter>();
            painter = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        panel = std::make_unique<StationLibraryWidget>(*engine);
        panel->resize(300, 400);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    StationLibraryView* view() const { return panel->view(); }
    QAbstractItemModel* tiles() const { return view()->model(); }
    QUuid keyAt(int row) const
    {
        return tiles()->index(row, 0).data(StationLibraryModel::modelKeyRole).toUuid();
    }
    QPoint centreOf(int row) const { return view()->visualRect(tiles()->index(row, 0)).center(); }
    void clickTile(int row)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(row));
    }
    QStyle::State tileState(int row) const
    {
        auto* delegate = static_cast<StationLibraryDelegate*>(view()->itemDelegate());
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.rect = view()->visualRect(tiles()->index(row, 0));
        option.state |= QStyle::State_HasFocus;
        return delegate->createItem(option, tiles()->index(row, 0)).state;
    }
    static std::string paint(const QUuid& key) { return "paint " + key.toString().toStdString(); }

    RecordingStationPainter* painter = nullptr;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<StationLibraryWidget> panel;
};

TEST_F(StationLibraryPanelTest, TheCatalogueIsListedByNameWithItsIds)
{
    const StationLibrary& library = engine->stationLibrary();
    ASSERT_EQ(tiles()->rowCount(), library.count());
    QStringList names;
    for (int row = 0; row < tiles()->rowCount(); ++row) {
        names << tiles()->index(row, 0).data().toString();
        ASSERT_NE(library.findStationModel(keyAt(row)), nullptr);
        EXPECT_EQ(library.findStationModel(keyAt(row))->name, names.back());
        EXPECT_TRUE(tiles()->flags(tiles()->index(row, 0)).testFlag(Qt::ItemIsDragEnabled));
    }
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

TEST_F(StationLibraryPanelTest, AClickArmsTheArmedTileEndsAndAnotherReArms)
{
    ASSERT_GE(tiles()->rowCount(), 2);
    clickTile(0);
    clickTile(0);
    clickTile(0);
    clickTile(1);
    EXPECT_EQ(painter->calls, (std::vector<std::string>{paint(keyAt(0)), "finish", paint(keyAt(0)),
                                                        paint(keyAt(1))}));
    for (int row = 0; row < tiles()->rowCount(); ++row) {
        EXPECT_FALSE(tileState(row).testFlag(QStyle::State_HasFocus)) << row;
        EXPECT_EQ(tileState(row).testFlag(QStyle::State_Selected), row == 1) << row;
    }
}

TEST_F(StationLibraryPanelTest, ADragOfATileIsHandedToThePainter)
{
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, centreOf(0));
    const QPoint target = centreOf(0) + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, target, view()->viewport()->mapToGlobal(target),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, target);
    ASSERT_FALSE(painter->calls.empty());
    EXPECT_EQ(painter->calls.front(), "drag " + keyAt(0).toString().toStdString());
    EXPECT_EQ(painter->dragSource, view());
}

} // namespace station_library_panel_test
