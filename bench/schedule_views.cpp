// Schedule views: a week column view and a month grid view with the basic renderer over a year
// of occurrences of 800 tags (each tag once a week, at a time of its own). Each round clears the
// view, adds the occurrences of the shown range, finishes the items and renders the view into an
// image; the yardstick draws the item rectangles that the view drew with a plain QPainter loop
// into an image of the same size. Goal: each view at most four times its plain loop.
//
// The calendar: the days page of a month marked dirty, laid out and painted with the
// application's calendar renderer, beside a plain QPainter loop that draws 42 cells and their
// numbers. Goal: at most three times the plain loop (argument 1: rebuilt and painted; argument 0:
// painted only).
//
// The application's views: the calendar's week view (TovikScheduleColumnView with its
// day-and-date header, 2 pixels a minute) and month view (createMonthView) with the application
// renderer, over a project of 800 tags in 40 tag sets, each switched by a weekly event, and a
// model holding those events' year. Each round moves the model-view helper between two days of
// the shown period, so the model loads the shown range and the view builds its items, then
// renders the view into an image; the yardstick draws the same frames, colour strips, names and
// times with a plain QPainter loop. Goal: each view at most four times its plain loop.
#include "support/engine_bench_project.h"

#include "helpers/schedule_colour_scheme.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_grid_view.h"
#include "helpers/tovik_schedule_renderer.h"

#include "appengine/usage_tracker.h"
#include "model/custom_tag_set.h"
#include "model/tag.h"
#include "scheduling/abstract_model.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/model_view_helper.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/abstract_column_view.h"
#include "scheduling/views/abstract_grid_view.h"
#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/date_selection.h"
#include "scheduling/views/days_of_month_page.h"
#include "scheduling/views/full_week_date_mapper.h"

#include <QImage>
#include <QPainter>

#include "widgets/tovik_calendar_widget_renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

class BenchColumnView : public Scheduling::AbstractColumnView
{
public:
    void rebuildDecorations(Scheduling::ViewDecorations& decorations) override
    {
        for (int hour = 1; hour < 24; ++hour)
            decorations.horizontalLines.push_back(hour * 60);
        for (int column = 1; column < columnCount(); ++column)
            decorations.verticalLines.push_back(column);
    }
};

class BenchGridView : public Scheduling::AbstractGridView
{
public:
    void rebuildDecorations(Scheduling::ViewDecorations& decorations) override
    {
        for (int row = 1; row < rowCount(); ++row)
            decorations.horizontalLines.push_back(row);
        for (int column = 1; column < columnCount(); ++column)
            decorations.verticalLines.push_back(column);
    }
};

const QDate shownDate(2024, 3, 6);
const QSize imageSize(1000, 700);

// A year of weekly occurrences of 800 tags, in start order as a schedule model holds them.
const std::vector<Scheduling::EventInstance>& year()
{
    static const std::vector<Scheduling::EventInstance> occurrences = [] {
        std::vector<Scheduling::EventInstance> list;
        unsigned seed = 2024;
        const auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        for (int tag = 0; tag < 800; ++tag) {
            const int day = int(next(7));
            const int minute = int(next(1380));
            const int length = 15 + int(next(180));
            for (int week = 0; week < 52; ++week) {
                const QDateTime start(QDate(2024, 1, 1).addDays(week * 7 + day),
                                      QTime(0, 0).addSecs(minute * 60), Qt::UTC);
                list.emplace_back(start, length * 60, tag, start.date());
            }
        }
        std::sort(list.begin(), list.end());
        return list;
    }();
    return occurrences;
}

// The occurrences that touch the days from first to last.
std::vector<const Scheduling::EventInstance*> shown(const QDate& first, const QDate& last)
{
    std::vector<const Scheduling::EventInstance*> list;
    const QDateTime begin(first, QTime(0, 0), Qt::UTC);
    const QDateTime end(last.addDays(1), QTime(0, 0), Qt::UTC);
    for (const auto& occurrence : year())
        if (occurrence.start < end && occurrence.getEndDateTime() > begin)
            list.push_back(&occurrence);
    return list;
}

template <class View> void runView(benchmark::State& state, View& view)
{
    view.resize(imageSize);
    const auto occurrences = shown(view.firstDate(), view.lastDate());
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.clearItems();
        for (const auto* occurrence : occurrences)
            view.addOccurrence(*occurrence);
        view.itemsAdded();
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["occurrences"] = double(occurrences.size());
}

void BM_ScheduleWeekColumnView(benchmark::State& state)
{
    BenchColumnView view;
    auto mapper = std::make_unique<Scheduling::FullWeekDateMapper>();
    mapper->showDate(shownDate);
    view.setDateMapper(std::move(mapper));
    runView(state, view);
}
BENCHMARK(BM_ScheduleWeekColumnView)->Unit(benchmark::kMicrosecond);

void BM_ScheduleMonthGridView(benchmark::State& state)
{
    BenchGridView view;
    view.useMonthLayout();
    view.showPeriodOf(shownDate);
    runView(state, view);
}
BENCHMARK(BM_ScheduleMonthGridView)->Unit(benchmark::kMicrosecond);

// The yardstick: the rectangles drawn with the basic renderer's pen and brush by a plain loop.
void plainLoop(benchmark::State& state, const std::vector<QRectF>& rects)
{
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    const QColor highlight = QPalette().color(QPalette::Highlight);
    QColor fill = highlight;
    fill.setAlpha(150);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(QPen(highlight, 2));
        painter.setBrush(fill);
        for (const QRectF& rect : rects)
            painter.drawRect(rect);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["rectangles"] = double(rects.size());
}

// The basic renderer that keeps the item rectangles it draws.
class CollectingRenderer : public Scheduling::BasicRenderer
{
public:
    explicit CollectingRenderer(std::vector<QRectF>& rects) : m_rects(rects) {}
    void paintItem(QPainter* painter, const QRectF& rect, const Scheduling::ItemState& state,
                   const Scheduling::EventInstance* occurrence) override
    {
        m_rects.push_back(rect.adjusted(2, 0, -2, 0));
        BasicRenderer::paintItem(painter, rect, state, occurrence);
    }

private:
    std::vector<QRectF>& m_rects;
};

// The item rectangles the view draws once filled.
template <class View> std::vector<QRectF> itemRects(View& view)
{
    std::vector<QRectF> rects;
    view.resize(imageSize);
    view.setRenderer(std::make_unique<CollectingRenderer>(rects));
    for (const auto* occurrence : shown(view.firstDate(), view.lastDate()))
        view.addOccurrence(*occurrence);
    view.itemsAdded();
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    return rects;
}

void BM_SchedulePlainWeekLoop(benchmark::State& state)
{
    BenchColumnView view;
    auto mapper = std::make_unique<Scheduling::FullWeekDateMapper>();
    mapper->showDate(shownDate);
    view.setDateMapper(std::move(mapper));
    plainLoop(state, itemRects(view));
}
BENCHMARK(BM_SchedulePlainWeekLoop)->Unit(benchmark::kMicrosecond);

void BM_SchedulePlainMonthLoop(benchmark::State& state)
{
    BenchGridView view;
    view.useMonthLayout();
    view.showPeriodOf(shownDate);
    plainLoop(state, itemRects(view));
}
BENCHMARK(BM_SchedulePlainMonthLoop)->Unit(benchmark::kMicrosecond);

const QSize calendarSize(300, 300);

void BM_CalendarDaysPage(benchmark::State& state)
{
    Scheduling::Calendar::DateSelection selection;
    selection.setTodaySource([] { return QDate(2026, 2, 11); });
    auto month = std::make_shared<Scheduling::Calendar::MonthAndYear>();
    month->setMonthAndYear(Zelkor::February, 2026);
    Scheduling::Calendar::DaysOfMonthPage page(month, &selection);
    page.setPainter(std::make_shared<TovikCalendarWidgetRenderer>());
    page.setMargins(QMargins(10, 10, 10, 10));
    page.setHeaderFormat(1);
    page.setMouseTracking(true);
    page.mouseMoved(QPointF(150, 150));
    QImage image(calendarSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (state.range(0))
            page.markDirty();
        page.setSize(calendarSize);
        QPainter painter(&image);
        page.paint(&painter, image.rect());
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_CalendarDaysPage)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The yardstick: 42 filled cells and their numbers, centred.
void BM_CalendarPlainLoop(benchmark::State& state)
{
    QImage image(calendarSize, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), palette.color(QPalette::Base));
        painter.setPen(palette.color(QPalette::Text));
        for (int cell = 0; cell < 42; ++cell) {
            const QRectF rect(10 + (cell % 7) * 40, 50 + (cell / 7) * 40, 40, 40);
            painter.fillRect(rect, palette.color(QPalette::AlternateBase));
            painter.drawText(rect, Qt::AlignCenter, QString::number(cell % 31 + 1));
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_CalendarPlainLoop)->Unit(benchmark::kMicrosecond);

// ---- The application's views ----

constexpr int benchTagSets = 40;
constexpr int benchTagsPerSet = 20;

// 800 tags in 40 custom tag sets, each tag switched by one weekly event.
class ScheduleViewsProject : public EngineBenchProject
{
public:
    ScheduleViewsProject()
    {
        Archive::EditTransaction transaction(dbId());
        for (int set = 0; set < benchTagSets; ++set) {
            Archive::ObjectId setId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<TagSet>(), setId,
                               Archive::ObjectPtr<CustomTagSet>::create());
            auto tagSet = Archive::ObjectPtr<TagSet>::edit(setId);
            UsageTracker::addTagSet(*tagSet);
            for (int i = 0; i < benchTagsPerSet; ++i) {
                Archive::ObjectId tagId = Archive::INVALID_OBJECT;
                Archive::addObject(getArrayIdForType<Tag>(), tagId,
                                   Archive::ObjectPtr<Tag>::create());
                auto tag = Archive::ObjectPtr<Tag>::edit(tagId);
                tag->setUserObjectId(
                    UserObjectId(std::uint32_t(set * benchTagsPerSet + i + 1), QString()));
                tagSet->insertTag(tagId, -1);
                UsageTracker::addTag(*tag, setId);
                addWeeklyEvent(tagId);
            }
        }
        transaction.commit();
    }

    // The event of the year's tag index.
    std::int32_t eventOfTag(int tag) const { return m_events[std::size_t(tag)]; }

private:
    void addWeeklyEvent(std::uint32_t tagId)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(Tovik::SchedulingEvent::tagTarget);
        event->setTargetId(tagId);
        Scheduling::RecurrencePattern weekly;
        weekly.makeWeekly(1);
        event->setRecurrencePattern(weekly);
        Archive::ObjectId eventId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Tovik::SchedulingEvent>(), eventId, event);
        UsageTracker::addEventTagUsage(Zelkor::makeBitvector(800, tagId), eventId);
        m_events.push_back(std::int32_t(eventId));
    }

    std::vector<std::int32_t> m_events;
};

// The year's occurrences under the project's event ids, loaded by range.
class YearModel : public Scheduling::AbstractModel
{
public:
    explicit YearModel(const ScheduleViewsProject& project) : m_project(project) {}

protected:
    void loadRange(const QDate& first, const QDate& last) override
    {
        for (const auto* occurrence : shown(first, last.addDays(-1))) {
            Scheduling::EventInstance copy = *occurrence;
            copy.eventId = m_project.eventOfTag(occurrence->eventId);
            insertInstance(copy);
        }
        emit scheduleChanged();
    }

private:
    const ScheduleViewsProject& m_project;
};

// The application renderer that keeps what it drew of each item.
class CollectingScheduleRenderer : public TovikScheduleRenderer
{
public:
    struct Drawn
    {
        QRectF rect;
        QColor colour;
        QString name;
        QString times;
    };

    CollectingScheduleRenderer(ScheduleColourScheme* colours, std::vector<Drawn>* drawn)
        : TovikScheduleRenderer(colours), m_drawn(drawn)
    {
    }
    void paintItem(QPainter* painter, const QRectF& rect, const Scheduling::ItemState& state,
                   const Scheduling::EventInstance* occurrence) override
    {
        if (m_drawn != nullptr && occurrence != nullptr) {
            const ItemContent content = itemContent(*occurrence);
            m_drawn->push_back({rect, content.colour, content.name,
                                timesText(*occurrence, openEdges(state.partKind))});
        }
        TovikScheduleRenderer::paintItem(painter, rect, state, occurrence);
    }

private:
    std::vector<Drawn>* m_drawn;
};

std::unique_ptr<Scheduling::AbstractView> applicationWeekView()
{
    auto week = std::make_unique<TovikScheduleColumnView>();
    week->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    week->addDayAndDateHeader();
    week->setVerticalScale(2.0);
    return week;
}

std::unique_ptr<Scheduling::AbstractView> applicationMonthView()
{
    return TovikScheduleGridView::createMonthView();
}

// The view shown on the project's model through a model-view helper, its renderer (one line in
// the month view) keeping what it drew in drawn when that is given.
class ApplicationViewRun
{
public:
    ApplicationViewRun(std::unique_ptr<Scheduling::AbstractView> view, bool singleLine,
                       std::vector<CollectingScheduleRenderer::Drawn>* drawn = nullptr)
        : m_view(std::move(view))
    {
        auto renderer = std::make_unique<CollectingScheduleRenderer>(&m_colours, drawn);
        renderer->setSingleLine(singleLine);
        m_view->setRenderer(std::move(renderer));
        m_view->resize(imageSize);
        m_view->show();
        m_helper.addView(m_view.get());
    }
    ~ApplicationViewRun() { m_helper.removeView(0); }

    // The helper moves to the day (the model loads the shown range, the view builds its items),
    // then the view renders.
    void showAndRender(const QDate& date, QImage& image)
    {
        m_helper.setCurrentDate(date);
        m_view->render(&image);
    }
    std::size_t occurrenceCount() const { return m_model.instanceCount(); }

private:
    const ScheduleViewsProject m_project;
    ScheduleColourScheme m_colours{nullptr};
    YearModel m_model{m_project};
    Scheduling::ModelViewHelper m_helper{&m_model};
    std::unique_ptr<Scheduling::AbstractView> m_view;
};

void runApplicationView(benchmark::State& state, std::unique_ptr<Scheduling::AbstractView> view,
                        bool singleLine)
{
    ApplicationViewRun run(std::move(view), singleLine);
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        run.showAndRender(flip ? shownDate.addDays(1) : shownDate, image);
        flip = !flip;
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["occurrences"] = double(run.occurrenceCount());
}

void BM_AppScheduleWeekView(benchmark::State& state)
{
    runApplicationView(state, applicationWeekView(), false);
}
BENCHMARK(BM_AppScheduleWeekView)->Unit(benchmark::kMicrosecond);

void BM_AppScheduleMonthView(benchmark::State& state)
{
    runApplicationView(state, applicationMonthView(), true);
}
BENCHMARK(BM_AppScheduleMonthView)->Unit(benchmark::kMicrosecond);

// The yardstick: the frames, strips, names and times the view drew, by a plain loop.
void plainApplicationLoop(benchmark::State& state, std::unique_ptr<Scheduling::AbstractView> view,
                          bool singleLine)
{
    std::vector<CollectingScheduleRenderer::Drawn> drawn;
    {
        ApplicationViewRun run(std::move(view), singleLine, &drawn);
        QImage first(imageSize, QImage::Format_ARGB32_Premultiplied);
        run.showAndRender(shownDate, first);
    }
    const QPalette palette;
    QFont timeFont;
    timeFont.setPointSizeF(8.0);
    QFont nameFont = timeFont;
    nameFont.setBold(true);
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), palette.color(QPalette::Window));
        painter.setPen(palette.color(QPalette::AlternateBase));
        painter.setBrush(palette.color(QPalette::Base));
        for (const auto& item : drawn) {
            painter.drawRect(item.rect);
            painter.fillRect(QRectF(item.rect.topLeft(), QSizeF(10, item.rect.height())),
                             item.colour);
            const QRectF text = item.rect.adjusted(12, 0, -6, -6);
            painter.setFont(nameFont);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, item.name);
            painter.setFont(timeFont);
            painter.drawText(text.adjusted(0, 14, 0, 0), Qt::AlignLeft | Qt::AlignTop, item.times);
        }
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["items"] = double(drawn.size());
}

void BM_AppSchedulePlainWeekLoop(benchmark::State& state)
{
    plainApplicationLoop(state, applicationWeekView(), false);
}
BENCHMARK(BM_AppSchedulePlainWeekLoop)->Unit(benchmark::kMicrosecond);

void BM_AppSchedulePlainMonthLoop(benchmark::State& state)
{
    plainApplicationLoop(state, applicationMonthView(), true);
}
BENCHMARK(BM_AppSchedulePlainMonthLoop)->Unit(benchmark::kMicrosecond);

} // namespace
