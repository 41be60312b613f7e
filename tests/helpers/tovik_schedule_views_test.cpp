// The application's schedule views: the month grid's day labels, overflow markers and today's
// outline, the day list, the week view's grid lines and headers, and the item sizes of each.
#include "../scheduling/views/default_locale_scope.h"
#include "../scheduling/views/recording_renderer.h"

#include "helpers/day_and_date_header_builder.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_grid_view.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/view_header.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

const QDate march6(2024, 3, 6);

QDateTime utc(const QDate& date, int hour)
{
    return QDateTime(date, QTime(hour, 0), Qt::UTC);
}

QStringList labelTexts(const Scheduling::ViewDecorations& decorations)
{
    QStringList texts;
    for (const auto& label : decorations.labels)
        texts << label.text.text();
    return texts;
}

class TovikScheduleViewsTest : public ::testing::Test
{
protected:
    const Scheduling::EventInstance& make(const QDateTime& start, int hours)
    {
        occurrences.emplace_back(start, qint64(hours) * 3600, int(occurrences.size()) + 1,
                                 start.date());
        return occurrences.back();
    }

    // Shows the view at the first height at which a cell holds two items.
    static void showTwoItemsPerCell(TovikScheduleGridView& month)
    {
        month.show();
        for (int height = 200; height < 900; height += 5) {
            month.resize(700, height);
            QApplication::processEvents();
            if (month.viewTransform()->effectiveVisibleItemCount() == 2)
                return;
        }
    }

    DefaultLocaleScope locale{"en_GB"};
    std::deque<Scheduling::EventInstance> occurrences;
};

TEST_F(TovikScheduleViewsTest, AMonthViewLabelsItsDaysAndOutlinesToday)
{
    auto month = TovikScheduleGridView::createMonthView();
    month->showPeriodOf(march6);
    EXPECT_EQ(month->rowCount(), 5);
    EXPECT_EQ(month->firstDate(), QDate(2024, 2, 26));
    Scheduling::ViewDecorations decorations;
    month->rebuildDecorations(decorations);
    const QStringList texts = labelTexts(decorations);
    ASSERT_EQ(texts.size(), 35);
    EXPECT_EQ(texts.mid(0, 6), QStringList({"26 Feb", "27", "28", "29", "1 Mar", "2"}));
    EXPECT_EQ(texts.back(), QStringLiteral("31"));
    EXPECT_EQ(decorations.labels[0].alignment, int(Qt::AlignLeft | Qt::AlignTop));
    EXPECT_EQ(decorations.verticalLines, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(decorations.horizontalLines, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(decorations.areas.size(), 1u);
    EXPECT_EQ(decorations.areas[0].from, QPoint(2, 1));
    EXPECT_EQ(decorations.areas[0].to, QPoint(2, 1));
    EXPECT_EQ(decorations.areas[0].kind, 4);
    EXPECT_EQ(decorations.areas[0].layer, 1);
    ASSERT_NE(month->header(1), nullptr);
    EXPECT_EQ(month->header(1)->sections().size(), 7u);

    // The day list is one cell and never outlines today.
    auto day = TovikScheduleGridView::createDayView();
    day->showDate(march6);
    Scheduling::ViewDecorations list;
    day->rebuildDecorations(list);
    EXPECT_EQ(labelTexts(list), QStringList({"6 Mar"}));
    EXPECT_TRUE(list.areas.empty());
    EXPECT_TRUE(list.verticalLines.empty());
}

TEST_F(TovikScheduleViewsTest, CellsWithHiddenItemsShowThreeDotsAtTheBottomCentre)
{
    auto month = TovikScheduleGridView::createMonthView();
    month->setFrameShape(QFrame::NoFrame);
    month->showPeriodOf(march6);
    showTwoItemsPerCell(*month);
    ASSERT_EQ(month->viewTransform()->effectiveVisibleItemCount(), 2);
    for (int hour : {8, 9, 10, 11})
        month->addOccurrence(make(utc(march6, hour), 2));
    // Two a day on 11 to 13 March, then one across all three in the third slot.
    for (int day = 11; day <= 13; ++day)
        for (int hour : {8, 9})
            month->addOccurrence(make(utc(QDate(2024, 3, day), hour), 3));
    month->addOccurrence(make(utc(QDate(2024, 3, 11), 12), 50));
    month->itemsAdded();

    Scheduling::ViewDecorations decorations;
    month->rebuildDecorations(decorations);
    std::vector<QPoint> cells;
    for (const auto& label : decorations.labels) {
        if (label.text.text() != QLatin1String("..."))
            continue;
        cells.push_back(label.cell);
        EXPECT_EQ(label.alignment, 68);
        EXPECT_EQ(label.kind, 0);
    }
    EXPECT_EQ(cells, (std::vector<QPoint>{QPoint(2, 1), QPoint(0, 2), QPoint(1, 2), QPoint(2, 2)}));

    // Two items of the four and two of each later day are drawn; the long one is not.
    auto recording = std::make_unique<RecordingRenderer>();
    RecordingRenderer* renderer = recording.get();
    month->setRenderer(std::move(recording));
    QImage image(month->size(), QImage::Format_ARGB32_Premultiplied);
    month->render(&image);
    EXPECT_EQ(renderer->callsNamed("item").size(), 8u);
}

TEST_F(TovikScheduleViewsTest, AnOccurrenceIntoAFullDayMarksOnlyThatDay)
{
    auto month = TovikScheduleGridView::createMonthView();
    month->setFrameShape(QFrame::NoFrame);
    month->showPeriodOf(march6);
    // Thursday night into Friday, then four on Friday: Thursday's slots past the first are empty.
    month->addOccurrence(make(utc(QDate(2024, 3, 7), 8), 1));
    month->addOccurrence(make(utc(QDate(2024, 3, 7), 22), 4));
    for (int hour : {11, 12, 13, 14})
        month->addOccurrence(make(utc(QDate(2024, 3, 8), hour), 1));
    month->itemsAdded();
    showTwoItemsPerCell(*month);
    ASSERT_EQ(month->viewTransform()->effectiveVisibleItemCount(), 2);
    Scheduling::ViewDecorations decorations;
    month->rebuildDecorations(decorations);
    std::vector<QPoint> cells;
    for (const auto& label : decorations.labels)
        if (label.text.text() == QLatin1String("..."))
            cells.push_back(label.cell);
    EXPECT_EQ(cells, (std::vector<QPoint>{QPoint(4, 1)}));
}

TEST_F(TovikScheduleViewsTest, AWeekViewHasLinesBetweenItsDaysAndAtItsTimeSections)
{
    TovikScheduleColumnView week;
    auto mapper = std::make_unique<Scheduling::FullWeekDateMapper>();
    mapper->showDate(march6);
    week.setDateMapper(std::move(mapper));
    week.addDayAndDateHeader();
    Scheduling::ViewDecorations decorations;
    week.rebuildDecorations(decorations);
    EXPECT_EQ(decorations.verticalLines.size(), 6u);
    const auto& sections = week.header(2)->sections();
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(decorations.horizontalLines.size() + decorations.minorHorizontalLines.size(),
              sections.size());
    EXPECT_EQ(decorations.horizontalLines.front(), sections.front().position);
    EXPECT_TRUE(decorations.labels.empty());
    EXPECT_TRUE(decorations.areas.empty());

    // Its header: day numbers over weekday names, as high as the builder asks.
    const Scheduling::ViewHeader* days = week.header(1);
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->sections().size(), 7u);
    EXPECT_EQ(days->sections()[0].labels[0].text.text(), QStringLiteral("4"));
    EXPECT_EQ(days->thickness(), DayAndDateHeaderBuilder().headerHeight());
    EXPECT_EQ(week.viewTransform()->itemMargins.left, 10);

    // A day view has no lines between days.
    TovikScheduleColumnView day;
    day.setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    Scheduling::ViewDecorations single;
    day.rebuildDecorations(single);
    EXPECT_TRUE(single.verticalLines.empty());
}

TEST_F(TovikScheduleViewsTest, ItemsAreSizedByTheBoldItemFont)
{
    const int height = QFontMetrics(TovikScheduleGridView::itemFont()).height();
    EXPECT_TRUE(TovikScheduleGridView::itemFont().bold());
    auto month = TovikScheduleGridView::createMonthView();
    auto day = TovikScheduleGridView::createDayView();
    EXPECT_EQ(month->viewTransform()->itemThickness, std::max(22, 5 + height));
    EXPECT_EQ(day->viewTransform()->itemThickness, 12 + 3 * height + 5);
    EXPECT_EQ(day->viewTransform()->itemSpacing, 5);
    if (height == 12) {
        EXPECT_EQ(month->viewTransform()->itemThickness, 22);
        EXPECT_EQ(day->viewTransform()->itemThickness, 53);
    }
    EXPECT_EQ(day->columnCount() * day->rowCount(), 1);
}

} // namespace
