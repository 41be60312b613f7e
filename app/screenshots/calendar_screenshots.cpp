#include "calendar_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "scheduling/views/calendar_widget.h"
#include "scheduling/views/days_of_month_page.h"
#include "scheduling/views/month_select_navigation_bar.h"
#include "scheduling/views/page_view.h"
#include "widgets/simulated_absolute_time_widget.h"
#include "widgets/tovik_calendar_widget_renderer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <utility>

namespace {

void moveMouseTo(QWidget* view, const QPointF& point)
{
    QMouseEvent move(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// Set up as the application's calendars embed it.
void configure(Scheduling::CalendarWidget& calendar)
{
    configureApplicationCalendar(calendar);
    calendar.setTodaySource([] { return QDate(2026, 2, 11); });
    calendar.setSelectedDate(QDate(2026, 2, 18));
}

// The strip at the foot of a window, its editor opened above it by a click on the date.
bool writeSimulatedClockImage(const QString& path)
{
    SimulatedAbsoluteTime clock({},
                                [] { return QDateTime(QDate(2026, 2, 18), QTime(14, 30, 15)); });
    clock.setRate(60);
    QWidget window;
    window.resize(560, 640);
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    auto* strip = new SimulatedAbsoluteTimeWidget(clock);
    layout->addWidget(strip, 0, Qt::AlignLeft);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::mouseClick(strip->dateTimeButton(), Qt::LeftButton);
    return writeWindowImage(window, path);
}

} // namespace

bool writeCalendarImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine) {
        std::fprintf(stderr, "no engine for calendar-days.png\n");
        return false;
    }
    TovikPreferences& preferences = engine->preferences();
    const QVariant theme = preferences.value(TovikPreferences::Theme);
    bool ok = true;
    for (const auto& [name, suffix] : {std::pair{"dark", ""}, std::pair{"light", "-light"}}) {
        preferences.setValue(TovikPreferences::Theme, QString::fromLatin1(name));
        QApplication::processEvents();
        Scheduling::CalendarWidget calendar(
            std::make_unique<Scheduling::Calendar::MonthSelectNavigationBar>());
        configure(calendar);
        calendar.resize(360, 380);
        calendar.show();
        QApplication::processEvents();
        // 24 February 2026 is cell (2, 3) with Sunday first, (1, 3) with Monday first.
        const auto* page = calendar.daysPage();
        const QPoint cell = page->layout().cellOfDate(QDate(2026, 2, 24));
        const QPointF hover = QPointF(page->viewTransform()->bodyOrigin()) +
                              QPointF((cell.x() + 0.5) * page->viewTransform()->cellSize.width(),
                                      (cell.y() + 0.5) * page->viewTransform()->cellSize.height());
        moveMouseTo(calendar.pageView(), hover);
        const QString tail = QLatin1String(suffix) + QStringLiteral(".png");
        ok = writeWindowImage(calendar, folder + QStringLiteral("/calendar-days") + tail) && ok;

        auto* bar =
            static_cast<Scheduling::Calendar::MonthSelectNavigationBar*>(calendar.navigationBar());
        bar->enterYearMode();
        QApplication::processEvents();
        ok = writeWindowImage(calendar, folder + QStringLiteral("/calendar-months") + tail) && ok;
        ok = writeSimulatedClockImage(folder + QStringLiteral("/simulated-clock") + tail) && ok;
    }
    preferences.setValue(TovikPreferences::Theme, theme);
    QApplication::processEvents();
    return ok;
}
