// The application's calendar look on a real days page: today's outline, the selection drawn over
// it with its number in the highlighted-text colour, neighbouring-month numbers, and the square
// minimum cell from the font.
#include "scheduling/views/date_selection.h"
#include "scheduling/views/days_of_month_page.h"
#include "widgets/tovik_calendar_widget_renderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Scheduling::Calendar;

namespace {

const QColor base(255, 255, 255);
const QColor alternate(200, 200, 200);
const QColor highlight(220, 0, 0);
const QColor highlightedText(0, 200, 0);
const QColor text(0, 0, 0);

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// February 2026, Sunday first, 280 x 280 without margins: a 40 px weekday header, then 40 x 40
// cells; today, 11 February, is cell (3, 1) at x 120-159, y 80-119.
class CalendarRendererTest : public ::testing::Test
{
protected:
    CalendarRendererTest()
    {
        QLocale::setDefault(QLocale("en_US"));
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::AlternateBase, alternate);
        palette.setColor(QPalette::Highlight, highlight);
        palette.setColor(QPalette::HighlightedText, highlightedText);
        palette.setColor(QPalette::Text, text);
        renderer->palette = palette;
        selection.setTodaySource([] { return QDate(2026, 2, 11); });
        selection.setSelectedDate(QDate(2026, 2, 18));
        page.setHeaderFormat(1);
        page.setPainter(renderer);
        page.setSize(QSize(280, 280));
    }
    ~CalendarRendererTest() override { QLocale::setDefault(previous); }

    QImage render()
    {
        QImage image(280, 280, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        page.paint(&painter, image.rect());
        return image;
    }

    // Pixels near the colour in the cell (column, row).
    static int countIn(const QImage& image, int column, int row, const QColor& colour)
    {
        int count = 0;
        for (int y = 40 + row * 40; y < 80 + row * 40; ++y)
            for (int x = column * 40; x < 40 + column * 40; ++x)
                count += near(image.pixelColor(x, y), colour);
        return count;
    }

    QLocale previous;
    std::shared_ptr<TovikCalendarWidgetRenderer> renderer =
        std::make_shared<TovikCalendarWidgetRenderer>();
    DateSelection selection;
    std::shared_ptr<MonthAndYear> month = std::make_shared<MonthAndYear>();
    DaysOfMonthPage page{month, &selection};
};

TEST_F(CalendarRendererTest, TodayOutlineSelectionAndNeighbouringMonths)
{
    QImage image = render();
    // Today: an outline in the highlight on the base colour, a plain number.
    EXPECT_GT(countIn(image, 3, 1, highlight), 40);
    EXPECT_LT(countIn(image, 3, 1, highlight), 400);
    EXPECT_GT(countIn(image, 3, 1, text), 0);
    // The selected day (3, 2): filled, number in the highlighted-text colour.
    EXPECT_GT(countIn(image, 3, 2, highlight), 1000);
    EXPECT_GT(countIn(image, 3, 2, highlightedText), 0);
    // A March day (0, 4): its number in the alternate colour, no text colour.
    EXPECT_GT(countIn(image, 0, 4, alternate), 0);
    EXPECT_EQ(countIn(image, 0, 4, text), 0);

    // The simulation editor turns the today highlight off.
    page.setShowToday(false);
    image = render();
    EXPECT_EQ(countIn(image, 3, 1, highlight), 0);
    EXPECT_GT(countIn(image, 3, 1, text), 0);

    // Today selected: the fill over the outline, the number in highlighted text.
    page.setShowToday(true);
    selection.setSelectedDate(QDate(2026, 2, 11));
    image = render();
    EXPECT_GT(countIn(image, 3, 1, highlight), 1000);
    EXPECT_GT(countIn(image, 3, 1, highlightedText), 0);
    EXPECT_EQ(countIn(image, 3, 1, text), 0);
}

TEST(CalendarCellSizeTest, SquareFromTheFontAndAlwaysPositive)
{
    QFont narrow("DejaVu Sans");
    narrow.setPixelSize(20);
    narrow.setStretch(40); // digits narrower than the font is tall
    const QFontMetricsF metrics(narrow);
    ASSERT_GT(metrics.height(), metrics.horizontalAdvance("28"));
    const int side = static_cast<int>(std::ceil(16 + metrics.height()));
    EXPECT_EQ(calendarCellSize(narrow), QSize(side, side));

    for (int points : {1, 200}) {
        QFont font("DejaVu Sans");
        font.setPointSize(points);
        const QSize size = calendarCellSize(font);
        EXPECT_GT(size.width(), 16);
        EXPECT_EQ(size.width(), size.height());
    }
}

} // namespace
