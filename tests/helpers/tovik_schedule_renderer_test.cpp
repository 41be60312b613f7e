// The application's schedule renderer on a project: what an item shows (colour, name and
// recurrence icon from its event or tag set, the neutral colour for an object that is gone),
// where the icon and texts go, the item outline, the time texts across midnight, and the
// day-and-date header's labels and name format.
#include "schedule_views_project.h"

#include "helpers/day_and_date_header_builder.h"
#include "helpers/schedule_colour_scheme.h"
#include "helpers/tovik_schedule_renderer.h"

#include "widgets/theme_resources.h"

#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include "model/object_display_names.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>

#include <memory>

namespace {

using ScheduleViewsTest::at;
using Content = TovikScheduleRenderer::ItemContent;

using ScheduleViewsTest::monday;

class TovikScheduleRendererTest : public ScheduleViewsTest::ScheduleViewsProject
{
protected:
    void SetUp() override
    {
        ScheduleViewsProject::SetUp();
        registerThemeResources();
        savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
        QDir::setSearchPaths(QStringLiteral("vlrn"),
                             {QStringLiteral(":/light"), QStringLiteral(":/")});
        renderer.viewTransform = std::make_shared<Scheduling::ViewTransform>();
        renderer.viewTransform->orientation = 2;
        renderer.setPalette(QPalette());
    }
    void TearDown() override
    {
        QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths);
        ScheduleViewsProject::TearDown();
    }

    static Scheduling::EventInstance occurrence(std::int32_t eventId, const QDateTime& start,
                                                int minutes = 60)
    {
        return Scheduling::EventInstance(start, qint64(minutes) * 60, eventId, start.date());
    }

    // The item painted on white into an image of the rectangle's size at the origin.
    QImage paint(const Scheduling::EventInstance& shown, const QSizeF& size)
    {
        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.paintItem(&painter, QRectF(QPointF(), size), Scheduling::ItemState(), &shown);
        return image;
    }

    QStringList savedPaths;
    ScheduleColourScheme colours{nullptr};
    TovikScheduleRenderer renderer{&colours};
};

TEST_F(TovikScheduleRendererTest, ItemsShowTheColourNameAndIconOfTheirEventOrTagSet)
{
    const Archive::ObjectId dayNight = addTagSet(TagSet::Type::DayNight);
    const Archive::ObjectId occupancy = addTagSet(TagSet::Type::Occupancy);
    const Archive::ObjectId scene = addScene();
    const std::uint32_t tag = firstTag(dayNight);
    const Archive::ObjectId oneOff =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 9), 60);
    const Archive::ObjectId series =
        addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 18), 60, 3);
    edit([&] {
        Archive::editObject<Tovik::SchedulingEvent>(series)
            ->modificationFor(monday.addDays(1))
            .setStartTime(QTime(20, 0));
    });
    const Archive::ObjectId lostTag =
        addEvent(Tovik::SchedulingEvent::tagTarget, 3999, at(monday, 9), 60);
    // An event whose data object lies in another array than tags or scenes.
    const Archive::ObjectId otherArray = addEvent(50, 1, at(monday, 9), 60);

    struct Case
    {
        const char* what;
        Scheduling::EventInstance shown;
        bool found;
        QColor colour;
        QString name;
        Content::Icon icon;
    };
    const Case cases[] = {
        {"tag-set period", occurrence(std::int32_t(1001 + dayNight), at(monday, 6)), true,
         colours.tagSetColour(dayNight), tagDisplayName(tag), Content::NoIcon},
        {"occupancy period", occurrence(std::int32_t(1001 + occupancy), at(monday, 6)), true,
         colours.tagSetColour(occupancy), QString(), Content::NoIcon},
        {"period of a gone tag set", occurrence(1001 + 3990, at(monday, 6)), false, QColor(),
         QString(), Content::NoIcon},
        {"scene event", occurrence(std::int32_t(oneOff), at(monday, 9)), true, QColor(),
         sceneDisplayName(scene), Content::NoIcon},
        {"series", occurrence(std::int32_t(series), at(monday, 18)), true,
         colours.tagSetColour(dayNight), tagDisplayName(tag), Content::Repeat},
        {"edited date of the series",
         Scheduling::EventInstance(at(monday.addDays(1), 20), 3600, std::int32_t(series),
                                   monday.addDays(1)),
         true, colours.tagSetColour(dayNight), tagDisplayName(tag), Content::BrokenRecurrence},
        {"event of a gone tag", occurrence(std::int32_t(lostTag), at(monday, 9)), true, QColor(),
         tagDisplayName(3999), Content::NoIcon},
        {"gone event", occurrence(900, at(monday, 9)), false, QColor(), QString(), Content::NoIcon},
    };
    for (const Case& c : cases) {
        const Content content = renderer.itemContent(c.shown);
        EXPECT_EQ(content.found, c.found) << c.what;
        EXPECT_EQ(content.colour, c.colour) << c.what;
        EXPECT_EQ(content.name, c.name) << c.what;
        EXPECT_EQ(content.icon, c.icon) << c.what;
    }

    // The strip takes the colour; an event whose object is gone is drawn in the neutral colour,
    // a gone event without a strip.
    const QSizeF size(160, 60);
    EXPECT_EQ(paint(cases[0].shown, size).pixel(4, 30), colours.tagSetColour(dayNight).rgb());
    EXPECT_EQ(paint(cases[6].shown, size).pixel(4, 30),
              renderer.palette.color(QPalette::Active, QPalette::Mid).rgb());
    EXPECT_EQ(paint(cases[7].shown, size).pixel(4, 30),
              renderer.palette.color(QPalette::Active, QPalette::Base).rgb());
}

TEST_F(TovikScheduleRendererTest, TheRecurrenceIconNeedsRoomAndTheTextMakesWayForIt)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    renderer.paletteChanged();
    const Scheduling::ItemState state;
    // 2 × 3 + 16 = 22 pixels are needed across and along, plus the strip's 10.
    EXPECT_TRUE(
        renderer.paintRecurrenceIcon(&painter, QRectF(0, 0, 100, 20), QIcon(), state).isEmpty());
    EXPECT_TRUE(
        renderer.paintRecurrenceIcon(&painter, QRectF(0, 0, 100, 22), QIcon(), state).isEmpty());
    EXPECT_TRUE(
        renderer.paintRecurrenceIcon(&painter, QRectF(0, 0, 32, 40), QIcon(), state).isEmpty());

    const QIcon icon(QStringLiteral("vlrn:/icons/repeat.svg"));
    ASSERT_FALSE(icon.isNull());
    const QRectF placed =
        renderer.paintRecurrenceIcon(&painter, QRectF(10, 20, 100, 40), icon, state);
    EXPECT_EQ(placed, QRectF(10 + 100 - 3 - 16, 20 + 40 - 3 - 16, 16, 16));
    renderer.setSingleLine(true);
    EXPECT_EQ(renderer.paintRecurrenceIcon(&painter, QRectF(10, 20, 100, 40), icon, state),
              QRectF(91, 32, 16, 16));
    renderer.setSingleLine(false);

    // The text starts after the strip and stops 6 pixels short of the right edge, or of the icon.
    EXPECT_EQ(renderer.textRect(QRectF(0, 0, 100, 20), QRectF()), QRectF(12, 0, 82, 14));
    EXPECT_EQ(renderer.textRect(QRectF(0, 0, 100, 40), placed), QRectF(12, 0, 66, 34));
}

TEST_F(TovikScheduleRendererTest, OutlinesRoundClosedCornersAndKeepOpenEdgesOnTheRectangle)
{
    const QRectF rect(0, 0, 80, 10);
    // 10 pixels high: half of it; the path starts after the top-left corner.
    EXPECT_DOUBLE_EQ(renderer.itemPath(rect, 0).elementAt(0).x, 0.5 + 5);
    EXPECT_DOUBLE_EQ(renderer.itemPath(QRectF(0, 0, 80, 40), 0).elementAt(0).x, 0.5 + 6);

    // A middle part in a column view continues at top and bottom: square corners, no inset there.
    EXPECT_EQ(renderer.openEdges(Scheduling::Views::Middle), 1 | 4);
    EXPECT_EQ(renderer.openEdges(Scheduling::Views::First), 4);
    EXPECT_EQ(renderer.openEdges(Scheduling::Views::Last), 1);
    const QPainterPath middle = renderer.itemPath(QRectF(0, 0, 80, 40), 1 | 4);
    EXPECT_EQ(middle.boundingRect(), QRectF(0.5, 0, 79, 40));
    EXPECT_EQ(middle.elementCount(), 5);
    renderer.viewTransform->orientation = 1;
    EXPECT_EQ(renderer.openEdges(Scheduling::Views::Middle), 2 | 8);
}

TEST_F(TovikScheduleRendererTest, TimesThatNeedTwoLinesAreLeftOut)
{
    // A gone event draws its times alone: no strip, no name.
    const Scheduling::EventInstance shown = occurrence(900, at(monday, 8), 90);
    const QFontMetricsF metrics(renderer.timeFont());
    const QString times = renderer.timesText(shown, 0);
    const int width = int(12 + 6 + metrics.horizontalAdvance(times) * 0.7);
    const int lineTop = int(2 + metrics.lineSpacing()) + 1;
    // Whether any pixel of the times' line differs from the item's fill.
    const auto drawsText = [&](int height) {
        const QImage image = paint(shown, QSizeF(width, height));
        const QRgb fill = image.pixel(width - 8, height / 2);
        for (int y = lineTop; y < height - 6; ++y)
            for (int x = 12; x < width - 8; ++x)
                if (image.pixel(x, y) != fill)
                    return true;
        return false;
    };
    // Room for two lines below the name, then for only one.
    EXPECT_TRUE(drawsText(int(lineTop + 2 * metrics.lineSpacing() + 10)));
    EXPECT_FALSE(drawsText(int(lineTop + metrics.lineSpacing() + 8)));
}

TEST_F(TovikScheduleRendererTest, TimesAcrossMidnightCarryTheirDates)
{
    const Scheduling::EventInstance night = occurrence(1, at(monday, 22), 240);
    const QString start = QLocale::system().toString(QTime(22, 0), QLocale::ShortFormat);
    const QString end = QLocale::system().toString(QTime(2, 0), QLocale::ShortFormat);
    const QString endDate = QLocale::system().toString(monday.addDays(1), renderer.dateFormat());
    const QString startDate = QLocale::system().toString(monday, renderer.dateFormat());
    // First day (continues after): the start alone, the end with its date.
    EXPECT_EQ(renderer.timesText(night, 4), start + " - " + endDate + ' ' + end);
    // Second day (continues before): both with their dates.
    EXPECT_EQ(renderer.timesText(night, 1), startDate + ' ' + start + " - " + endDate + ' ' + end);

    // A week without dates: weekday names, and only where the item runs on.
    renderer.setDateFormat(QStringLiteral("dddd"));
    const QString tuesday = QLocale::system().toString(monday.addDays(1), QStringLiteral("dddd"));
    EXPECT_EQ(renderer.timesText(night, 0), start + " - " + end);
    EXPECT_EQ(renderer.timesText(night, 4), start + " - " + tuesday + ' ' + end);
    EXPECT_EQ(renderer.timesText(occurrence(1, at(monday, 22), 119), 0),
              start + " - " + QLocale::system().toString(QTime(23, 59), QLocale::ShortFormat));
}

TEST_F(TovikScheduleRendererTest, DayAndDateHeaderNamesShortenOnceAndStaySo)
{
    DayAndDateHeaderBuilder builder;
    Scheduling::FullWeekDateMapper week;
    week.showDate(monday);
    builder.setDateMapper(&week);
    builder.setLogicalSize(QSize(7, 1440));
    const auto header = builder.createHeader();
    EXPECT_EQ(header->thickness(), builder.headerHeight());
    const auto texts = [&header](std::size_t label) {
        QStringList list;
        for (const auto& section : header->sections())
            list << section.labels.at(label).text.text();
        return list;
    };
    ASSERT_EQ(header->sections().size(), 7u);
    EXPECT_EQ(texts(0), QStringList({"4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(texts(1).front(), QStringLiteral("Monday"));
    EXPECT_EQ(header->sections()[0].labels[0].kind, 1);
    EXPECT_EQ(header->sections()[0].labels[1].alignment, int(Qt::AlignLeft | Qt::AlignBottom));

    // Wide columns keep the long names; a column narrower than "Wednesday" shortens them all.
    builder.setContentSize(QSizeF(7 * 300, 1440));
    EXPECT_EQ(builder.nameFormat(), 0);
    builder.setContentSize(QSizeF(7 * 20, 1440));
    EXPECT_EQ(builder.nameFormat(), 1);
    EXPECT_EQ(texts(1).front(), QLocale().dayName(1, QLocale::ShortFormat));

    // New dates and a new column count keep the short names.
    week.showDate(monday.addDays(7));
    builder.setDateMapper(&week);
    EXPECT_EQ(texts(0).front(), QStringLiteral("11"));
    builder.setLogicalSize(QSize(3, 1440));
    EXPECT_EQ(header->sections().size(), 3u);
    EXPECT_EQ(texts(1).back(), QLocale().dayName(3, QLocale::ShortFormat));
}

} // namespace
