#include "touch_station_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "tests/support/touch_station_fixture.h"

#include "touch/appengine/touch_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include <QTest>

#include <cstdio>

namespace {

// Waits for the named item of the theme window and touches it.
bool touchItem(TouchStationHost& host, const char* name)
{
    QQuickItem* item = nullptr;
    const bool found = QTest::qWaitFor([&] {
        item = findVisibleItem(host.engine->themeWindow(), QString::fromUtf8(name));
        return item != nullptr;
    });
    if (!found) {
        std::fprintf(stderr, "the Standard theme shows no \"%s\"\n", name);
        return false;
    }
    QTest::qWait(50);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(host.view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTest::qWait(50);
    return true;
}

} // namespace

bool writeTouchStationImages(TovikApp& app, const QString& folder)
{
    const Touch::ThemeLibrary* themes = engineThemeLibrary(*app.engine());
    if (!themes || !themes->contains(standardThemeId())) {
        std::fprintf(stderr, "the theme library holds no Standard theme for touch-station.png\n");
        return false;
    }
    TouchStationHost host(themes);
    if (!host.load(fixtureStationData())) {
        std::fprintf(stderr, "the Standard theme did not load for touch-station.png\n");
        return false;
    }
    host.view->show();
    if (!QTest::qWaitForWindowExposed(host.view.get()))
        return false;
    bool ok = touchItem(host, "tab_spaces") && touchItem(host, "space_Hall") &&
              touchItem(host, "scene_Bright");
    emit host.comms->sceneStateChanged(21, Touch::SceneState::Active);
    QTest::qWait(50);
    ok = ok && writeWindowImage(*host.view, folder + QStringLiteral("/touch-station.png"));

    ok = ok && touchItem(host, "tab_schedule");
    const QDateTime nine(QDate::currentDate(), QTime(9, 0), Qt::UTC);
    host.scheduleComms->answer(
        {{Touch::TimeSinceEpoch::fromDateTime(nine), 5400, 1},
         {Touch::TimeSinceEpoch::fromDateTime(nine.addSecs(4 * 3600)), 2700, 2}});
    host.scheduleComms->finish();
    QTest::qWait(100);
    return ok && writeWindowImage(*host.view, folder + QStringLiteral("/touch-schedule.png"));
}
