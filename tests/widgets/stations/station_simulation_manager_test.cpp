// The simulated stations manager over a real engine and project: one window per station, the
// reload rules of project edits, and the playback engine's reports on every window's channel.
#include "widgets/stations/station_project.h"

#include "tests/appengine/recording_playback_calls.h"

#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/offscreen_device_window_driver.h"
#include "widgets/stations/simulated_station_comms_interface.h"
#include "widgets/stations/station_simulation_device_type_widget.h"
#include "widgets/stations/station_simulation_manager.h"
#include "widgets/stations/station_simulation_widget.h"

#include "tests/support/visible_item.h"

#include "touch/appengine/app_engine.h"

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/space_override_change_event.h"

#include "archive/array_change.h"
#include "model/station.h"
#include "model/touch_station.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StationManagerTest : public StationProject
{
protected:
    void SetUp() override
    {
        StationProject::SetUp();
        first = addStation(0, lobby, QPointF(100, 100), 1);
        second = addStation(0, hall, QPointF(600, 100), 2);
        manager = std::make_unique<StationSimulationManager>(*engine, &playback);
    }
    void TearDown() override
    {
        manager.reset();
        StationProject::TearDown();
    }

    std::uint32_t first = 0;
    std::uint32_t second = 0;
    RecordingPlaybackCalls playback;
    std::unique_ptr<StationSimulationManager> manager;
};

TEST_F(StationManagerTest, OneWindowPerStationAndANewChannelAfterClosing)
{
    manager->openStation(int(first));
    StationSimulationWidget* window = manager->window(first);
    ASSERT_NE(window, nullptr);
    const auto comms = manager->comms(first);
    manager->openStation(int(first));
    EXPECT_EQ(manager->window(first), window);
    EXPECT_EQ(manager->openCount(), 1);

    window->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->openCount(), 0);
    manager->openStation(int(first));
    EXPECT_NE(manager->comms(first), comms);
    // Closed and opened again before the closed window is deleted: the new one stays known.
    StationSimulationWidget* closed = manager->window(first);
    closed->close();
    manager->openStation(int(first));
    StationSimulationWidget* reopened = manager->window(first);
    ASSERT_NE(reopened, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->window(first), reopened);
    EXPECT_EQ(manager->openCount(), 1);
    manager->closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->openCount(), 0);
}

TEST_F(StationManagerTest, ClosingAStationWindowLeavesTheOthersOpen)
{
    manager->openStation(int(first));
    StationSimulationWidget* firstWindow = manager->window(first);
    ASSERT_NE(firstWindow, nullptr);
    QApplication::setActiveWindow(firstWindow);
    ASSERT_EQ(QApplication::activeWindow(), firstWindow);
    // Opened while the first station's window is the active one.
    manager->openStation(int(second));
    QPointer<StationSimulationWidget> secondWindow = manager->window(second);
    ASSERT_NE(secondWindow, nullptr);

    firstWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->window(first), nullptr);
    ASSERT_FALSE(secondWindow.isNull());
    EXPECT_EQ(manager->window(second), secondWindow.data());
    EXPECT_TRUE(secondWindow->isVisible());
}

TEST_F(StationManagerTest, EditsReloadTheWindowsTheyConcern)
{
    manager->openStation(int(first));
    manager->openStation(int(second));
    QSignalSpy firstReloads(manager->window(first), &StationSimulationWidget::projectUnloaded);
    QSignalSpy secondReloads(manager->window(second), &StationSimulationWidget::projectUnloaded);

    manager->onSpacesChanged();
    manager->onSpacesChanged();
    manager->applyChanges();
    EXPECT_EQ(firstReloads.count(), 1);
    EXPECT_EQ(secondReloads.count(), 1);

    edit([this] { Archive::editObject<TouchStation>(second)->setMobilePairingAllowed(true); });
    Archive::ArrayChange<Station> change;
    change.changed.emplace_back(Archive::ConstObjectPtr<Station>::find(second),
                                Archive::ConstObjectPtr<Station>::find(second));
    manager->onStationsChanged(change);
    manager->applyChanges();
    EXPECT_EQ(firstReloads.count(), 1);
    EXPECT_EQ(secondReloads.count(), 2);

    // A tag edit re-sends the active tags to the unchanged windows.
    playback.activeTags = bitvector(64);
    playback.activeTags.set(31);
    QSignalSpy tags(manager->comms(first).get(), &Touch::AbstractCommsInterface::tagActivated);
    manager->onTagsChanged();
    manager->applyChanges();
    ASSERT_EQ(tags.count(), 1);
    EXPECT_EQ(tags[0][0].toUInt(), 31u);
    EXPECT_EQ(firstReloads.count(), 1);

    // Deleting a station closes its window.
    Archive::ArrayChange<Station> removal;
    removal.removed.push_back(Archive::ConstObjectPtr<Station>::find(first));
    QPointer<StationSimulationWidget> closing = manager->window(first);
    manager->onStationsChanged(removal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(manager->openCount(), 1);
}

TEST_F(StationManagerTest, EngineReportsReachEveryWindowsChannel)
{
    manager->openStation(int(first));
    manager->openStation(int(second));
    QSignalSpy overrides(manager->comms(first).get(),
                         &Touch::AbstractCommsInterface::spaceColourOverrideChanged);
    QSignalSpy masters(manager->comms(second).get(),
                       &Touch::AbstractCommsInterface::spaceIntensityMasterChanged);
    QSignalSpy tags(manager->comms(second).get(), &Touch::AbstractCommsInterface::tagActivated);

    UserApi::OverrideData red;
    red.intensity = 32768;
    red.red = 65536;
    red.green = 0;
    red.blue = 0;
    UserApi::OverrideData nothing;
    PlaybackAPI::SpaceOverrideChangeEvent change({{0x40000002u, red}, {0x00000005u, nothing}});
    manager->onPostedEvent(change);
    ASSERT_EQ(overrides.count(), 1);
    EXPECT_EQ(overrides[0][0].toUInt(), 2u);
    EXPECT_DOUBLE_EQ(overrides[0][1].toDouble(), 0.5);
    EXPECT_EQ(overrides[0][2].value<QColor>(), QColor(Qt::red));

    PlaybackAPI::GroupFaderChangeEvent::Bits changed(30);
    changed.set(2);
    PlaybackAPI::GroupFaderChangeEvent fader(3, changed);
    fader.levels[2] = 65535;
    manager->onPostedEvent(fader);
    ASSERT_EQ(masters.count(), 1);
    EXPECT_EQ(masters[0][1].toDouble(), 1.0);

    PlaybackAPI::ActiveTagsChangeEvent::Tags active(800);
    active.set(81).set(30);
    PlaybackAPI::ActiveTagsChangeEvent tagEvent(active, active);
    manager->onPostedEvent(tagEvent);
    ASSERT_EQ(tags.count(), 2);
    EXPECT_EQ(tags[0][0].toUInt(), 30u);
    EXPECT_EQ(tags[1][0].toUInt(), 81u);
}

} // namespace

namespace {

// Under Xvfb with Mesa (see CMakeLists.txt); skipped without OpenGL.
TEST_F(StationManagerTest, TouchesInTheWindowReachTheInterface)
{
    // The lobby offers an intensity override, so that the station shows its Overrides tab.
    edit([&] {
        const auto station = Archive::editObject<TouchStation>(first);
        ASSERT_TRUE(station);
        std::vector<PageSet> sets = station->pageSets();
        if (sets.empty())
            sets.emplace_back();
        sets.front()
            .fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, lobby)]
            .emplace_back(Touch::PageTemplateType::IntensityOverride,
                          Touch::PageTemplateOptionFlags());
        station->setPageSets(sets);
    });
    manager->openStation(int(first));
    StationSimulationWidget* window = manager->window(first);
    ASSERT_NE(window, nullptr);
    QSignalSpy loaded(window, &StationSimulationWidget::projectLoaded);
    ASSERT_TRUE(loaded.wait(5000));
    if (!window->view()->driver()->window()->openglContext())
        GTEST_SKIP() << "no OpenGL on this platform";
    QQuickItem* theme = window->touchEngine()->themeWindow();
    ASSERT_NE(theme, nullptr);
    DeviceSimulationView& view = *window->view();
    QQuickItem* tab = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tab = findVisibleItem(theme, "tab_overrides")); }));
    QTest::qWait(100);
    // The tab's centre in the scene, mapped to the view's smaller physical size.
    const QPointF scene = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2));
    const QSize render = view.driver()->renderSize();
    const QPoint at(int(scene.x() * view.width() / render.width()),
                    int(scene.y() * view.height() / render.height()));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(theme->property("currentPage").toInt(), 2);

    const Touch::Orientation before = window->toolbar()->orientation();
    const QSize shown = view.size();
    window->toolbar()->rotateAction()->trigger();
    EXPECT_NE(window->toolbar()->orientation(), before);
    EXPECT_EQ(view.size(), shown.transposed());
}

} // namespace
