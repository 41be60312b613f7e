// View headers: the header's signals, the time-of-day labels per zoom with their minor steps
// and a thickness that never shrinks, the weekday names from the first shown date or the
// locale's week with the switch between long and short names, and the header cache's entries
// and hooks.
#include "default_locale_scope.h"

#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/null_header_builder.h"
#include "scheduling/views/time_of_day_header_builder.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_header_cache.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace Scheduling;

namespace ViewHeaderTests {

namespace {

QFont headerFont()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    return font;
}

QStringList firstLabels(const ViewHeader& header)
{
    QStringList texts;
    for (const ViewHeaderSection& section : header.sections())
        texts << section.labels.front().text.text();
    return texts;
}

QStringList weekNames(int firstQtDay, QLocale::FormatType format)
{
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names << QLocale().dayName((firstQtDay - 1 + i) % 7 + 1, format);
    return names;
}

double widestLongName()
{
    const QFontMetricsF metrics(headerFont());
    double widest = 0;
    for (int day = 1; day <= 7; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(QLocale().dayName(day)));
    return widest;
}

} // namespace

TEST(ViewHeaderTest, SignalsOnlyOnChangesButAlwaysOnClear)
{
    ViewHeader header(1);
    EXPECT_TRUE(header.isVisible());
    EXPECT_TRUE(header.isEmpty());
    QSignalSpy layout(&header, &ViewHeader::layoutChanged);
    QSignalSpy visibility(&header, &ViewHeader::visibilityChanged);
    header.setThickness(0);
    EXPECT_EQ(layout.count(), 0);
    header.clearSections();
    EXPECT_EQ(layout.count(), 1);
    header.setThickness(20);
    header.addSection(ViewHeaderSection{3, {ViewLabel{}}, false});
    EXPECT_EQ(layout.count(), 3);
    EXPECT_FALSE(header.isEmpty());
    EXPECT_EQ(header.sections().front().labels.front().alignment, 129);
    header.setVisible(true);
    EXPECT_EQ(visibility.count(), 0);
    header.setVisible(false);
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_FALSE(visibility.first().first().toBool());
}

struct LabelCase
{
    double ratio;
    int labels;
};

class TimeOfDayLabelTest : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(TimeOfDayLabelTest, LabelsFollowTheDayHeight)
{
    TimeOfDayHeaderBuilder builder(headerFont(), 2);
    const auto header = builder.createHeader();
    EXPECT_EQ(header->sections().size(), 24u);
    builder.setContentSize(QSizeF(300, GetParam().ratio * builder.minimumLabelSpacing()));
    EXPECT_EQ(builder.labelsPerDay(), GetParam().labels);
    ASSERT_EQ(header->sections().size(), std::size_t(GetParam().labels));
    const int step = 1440 / GetParam().labels;
    for (std::size_t i = 0; i < header->sections().size(); ++i)
        EXPECT_EQ(header->sections()[i].position, int(i) * step);
}

INSTANTIATE_TEST_SUITE_P(Ratios, TimeOfDayLabelTest,
                         ::testing::Values(LabelCase{23.9, 12}, LabelCase{24, 24}, LabelCase{3, 1},
                                           LabelCase{100, 96}, LabelCase{48, 48}, LabelCase{4.5, 4},
                                           LabelCase{6, 6}, LabelCase{8, 8}));

TEST(TimeOfDayHeaderBuilderTest, HalfHoursAreMinorAndTheHeaderNeverThins)
{
    TimeOfDayHeaderBuilder builder(headerFont(), 3);
    EXPECT_DOUBLE_EQ(builder.minimumLabelSpacing(), 2 * QFontMetricsF(headerFont()).height() + 6);
    const auto header = builder.createHeader();
    const int thickness = header->thickness();
    EXPECT_GT(thickness, 6);
    builder.setMinimumLabelSpacing(builder.dayHeight() / 48);
    ASSERT_EQ(header->sections().size(), 48u);
    EXPECT_FALSE(header->sections()[0].minor);
    EXPECT_TRUE(header->sections()[1].minor);
    EXPECT_FALSE(header->sections()[2].minor);
    const ViewLabel& label = header->sections()[1].labels.front();
    EXPECT_EQ(label.text.text(), QLocale::system().toString(QTime(0, 30), QLocale::ShortFormat));
    EXPECT_EQ(label.alignment, int(Qt::AlignRight | Qt::AlignTop));

    header->setThickness(thickness + 40);
    builder.setContentSize(QSizeF(0, builder.minimumLabelSpacing()));
    EXPECT_EQ(header->sections().size(), 1u);
    EXPECT_EQ(header->thickness(), thickness + 40);
}

TEST(DayOfWeekHeaderBuilderTest, NamesFollowTheFirstShownDate)
{
    DefaultLocaleScope locale("en_GB");
    DayOfWeekHeaderBuilder builder(headerFont());
    builder.setLogicalSize(QSize(7, 1));
    const auto header = builder.createHeader();
    EXPECT_EQ(header->orientation(), 1);
    EXPECT_EQ(header->thickness(), int(10 + QFontMetricsF(headerFont()).height()));
    EXPECT_EQ(firstLabels(*header), weekNames(Qt::Monday, QLocale::LongFormat));
    EXPECT_EQ(header->sections()[0].labels.front().alignment, int(Qt::AlignLeft | Qt::AlignBottom));

    DayDateMapper mapper;
    mapper.showDate(QDate(2024, 3, 6)); // a Wednesday
    builder.setDateMapper(&mapper);
    EXPECT_EQ(firstLabels(*header), weekNames(Qt::Wednesday, QLocale::LongFormat));
    builder.setLogicalSize(QSize(3, 1));
    EXPECT_EQ(firstLabels(*header), weekNames(Qt::Wednesday, QLocale::LongFormat).mid(0, 3));
}

TEST(DayOfWeekHeaderBuilderTest, OneOverflowingNameMakesAllShort)
{
    DefaultLocaleScope locale("en_GB");
    DayOfWeekHeaderBuilder builder(headerFont());
    builder.setLogicalSize(QSize(7, 1));
    const auto header = builder.createHeader();
    QSignalSpy layout(header.get(), &ViewHeader::layoutChanged);
    const double widest = widestLongName();

    builder.setContentSize(QSizeF(7 * (widest - 1), 30));
    EXPECT_EQ(builder.nameFormat(), 1);
    EXPECT_EQ(firstLabels(*header), weekNames(Qt::Monday, QLocale::ShortFormat));
    EXPECT_EQ(layout.count(), 1);

    builder.setContentSize(QSizeF(7 * (widest + 1), 30));
    EXPECT_EQ(builder.nameFormat(), 0);
    EXPECT_EQ(firstLabels(*header), weekNames(Qt::Monday, QLocale::LongFormat));

    builder.setContentSize(QSizeF(7 * widest, 30));
    EXPECT_EQ(builder.nameFormat(), 1) << "a name as wide as its column overflows";
}

TEST(DayOfWeekHeaderBuilderTest, SundayFirstLocaleWithoutDate)
{
    DefaultLocaleScope locale("en_US");
    DayOfWeekHeaderBuilder builder(headerFont());
    builder.setLogicalSize(QSize(7, 1));
    const auto header = builder.createHeader();
    builder.setContentSize(QSizeF(70, 30));
    EXPECT_EQ(firstLabels(*header), weekNames(Qt::Sunday, QLocale::ShortFormat));
}

class RecordingHeaderCache : public ViewHeaderCache
{
public:
    QStringList calls;

protected:
    void headerAdded(int orientation) override { calls << QString("added %1").arg(orientation); }
    void headerRemoved(int orientation) override
    {
        calls << QString("removed %1").arg(orientation);
    }
};

TEST(ViewHeaderCacheTest, StartsWithHiddenNullHeaders)
{
    RecordingHeaderCache cache;
    EXPECT_TRUE(cache.calls.isEmpty());
    ASSERT_NE(cache.header(1), nullptr);
    EXPECT_FALSE(cache.header(1)->isVisible());
    EXPECT_EQ(cache.header(2)->orientation(), 2);
    EXPECT_EQ(cache.headerExtents(), QSize(0, 0));
}

TEST(ViewHeaderCacheTest, SetBuilderReplacesTheEntryOfItsOrientation)
{
    RecordingHeaderCache cache;
    ViewHeader* horizontal = cache.header(1);
    std::unique_ptr<ViewHeaderBuilder> builder =
        std::make_unique<TimeOfDayHeaderBuilder>(headerFont(), 2);
    ViewHeaderBuilder* installed = builder.get();
    cache.setBuilder(builder);
    EXPECT_EQ(cache.calls, (QStringList{"removed 2", "added 2"}));
    EXPECT_EQ(cache.builder(2), installed);
    EXPECT_NE(dynamic_cast<NullHeaderBuilder*>(builder.get()), nullptr);
    EXPECT_EQ(cache.header(1), horizontal);
    EXPECT_EQ(cache.headerExtents(), QSize(cache.header(2)->thickness(), 0));
    installed->setVisible(false);
    EXPECT_EQ(cache.headerExtents(), QSize(0, 0));

    cache.calls.clear();
    cache.resetBuilder(2);
    EXPECT_EQ(cache.calls, (QStringList{"removed 2", "added 2"}));
    EXPECT_FALSE(cache.header(2)->isVisible());
}

TEST(ViewHeaderCacheTest, AnotherOrientationIsOutOfRange)
{
    RecordingHeaderCache cache;
    EXPECT_THROW(cache.resetBuilder(3), std::out_of_range);
    EXPECT_EQ(cache.calls, (QStringList{"removed 3"}));
    std::unique_ptr<ViewHeaderBuilder> builder = std::make_unique<NullHeaderBuilder>(0);
    EXPECT_THROW(cache.setBuilder(builder), std::out_of_range);
    EXPECT_NE(builder, nullptr);
    EXPECT_EQ(cache.header(1)->orientation(), 1);
}

} // namespace ViewHeaderTests
