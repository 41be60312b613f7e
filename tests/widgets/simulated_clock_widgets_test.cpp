// The simulated clock's tool-bar strip and its date-and-time editor over a real clock with a
// fixed local time and a stepped steady clock: rate steps, texts, the popover opened by a real
// click, Commit and Reset from the editor.
#include "widgets/simulated_absolute_time_widget.h"
#include "widgets/simulated_date_time_edit.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "scheduling/views/calendar_widget.h"
#include "scheduling/views/days_layout.h"
#include "scheduling/views/days_of_month_page.h"
#include "scheduling/views/navigation_bar.h"
#include "scheduling/views/page_view.h"
#include "scheduling/views/view_transform.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

#include <chrono>
#include <cstdint>

namespace {

const QDateTime localNow(QDate(2026, 2, 18), QTime(14, 30, 15));

class SimulatedClockWidgetsTest : public ::testing::Test
{
protected:
    SimulatedClockWidgetsTest()
    {
        window.resize(700, 700);
        auto* layout = new QVBoxLayout(&window);
        layout->addStretch();
        layout->addWidget(strip);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~SimulatedClockWidgetsTest() override
    {
        PopoverWidget::closeAllPopovers();
        QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths);
    }

    SimulatedDateTimeEdit* editor() const { return strip->editor(); }
    void openEditor()
    {
        QTest::mouseClick(strip->dateTimeButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->isVisible(); }));
    }
    QPoint cellCentre(const QDate& date) const
    {
        const auto* page = editor()->calendar()->daysPage();
        const QPoint cell = page->layout().cellOfDate(date);
        const QSizeF size = page->viewTransform()->cellSize;
        return (QPointF(page->viewTransform()->bodyOrigin()) +
                QPointF((cell.x() + 0.5) * size.width(), (cell.y() + 0.5) * size.height()))
            .toPoint();
    }

    // The shipped theme's icons, set before the strip is built.
    static QStringList useShippedIcons()
    {
        const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
        QDir::setSearchPaths(QStringLiteral("vlrn"),
                             {QStringLiteral(":/dark"), QStringLiteral(":/")});
        return saved;
    }

    const QStringList savedPaths = useShippedIcons();
    std::chrono::steady_clock::time_point instant{std::chrono::hours(1)};
    QDateTime local = localNow;
    SimulatedAbsoluteTime clock{[this] { return instant; }, [this] { return local; }};
    QWidget window;
    SimulatedAbsoluteTimeWidget* strip = new SimulatedAbsoluteTimeWidget(clock);
};

TEST_F(SimulatedClockWidgetsTest, RateButtonsStepThroughTheRateSteps)
{
    const struct
    {
        std::uint32_t rate;
        std::uint32_t increased;
        std::uint32_t decreased;
    } cases[] = {{45, 60, 30}, {3600, 3600, 1800}, {1, 10, 1}, {60, 120, 30}, {3000, 3600, 1800}};
    for (const auto& c : cases) {
        clock.setRate(c.rate);
        strip->increaseRateAction()->trigger();
        EXPECT_EQ(clock.rate(), c.increased) << c.rate;
        clock.setRate(c.rate);
        strip->decreaseRateAction()->trigger();
        EXPECT_EQ(clock.rate(), c.decreased) << c.rate;
    }
    strip->resetRateAction()->trigger();
    EXPECT_EQ(clock.rate(), 1u);
}

TEST_F(SimulatedClockWidgetsTest, StripShowsTheClockAndFollowsIt)
{
    EXPECT_EQ(strip->rateLabel()->text(), QString::fromUtf8("Rate: 1×"));
    clock.setRate(60);
    EXPECT_EQ(strip->rateLabel()->text(), QString::fromUtf8("Rate: 60×"));
    EXPECT_GE(
        strip->rateLabel()->minimumWidth(),
        strip->rateLabel()->fontMetrics().horizontalAdvance(QString::fromUtf8("Rate: 0000×")));

    const QLocale system = QLocale::system();
    EXPECT_EQ(strip->dateTimeAction()->text(), system.toString(localNow, strip->dateTimeFormat()));
    EXPECT_TRUE(strip->dateTimeFormat().startsWith(system.dateFormat(QLocale::ShortFormat)));
    const QDateTime later(QDate(2030, 7, 1), QTime(8, 5, 9), Qt::UTC);
    clock.setDateTime(later);
    EXPECT_EQ(strip->dateTimeButton()->text(), system.toString(later, strip->dateTimeFormat()));
    // The seconds show, the label UTC does not: the value is the local wall clock.
    EXPECT_TRUE(strip->dateTimeButton()->text().contains(QStringLiteral("09")));
    EXPECT_FALSE(strip->dateTimeButton()->text().contains(QStringLiteral("UTC")));

    EXPECT_EQ(strip->increaseRateAction()->text(), "Increase rate");
    EXPECT_EQ(strip->decreaseRateAction()->text(), "Decrease rate");
    EXPECT_EQ(strip->resetRateAction()->text(), "Reset rate");
    EXPECT_FALSE(strip->increaseRateAction()->icon().isNull());
    EXPECT_FALSE(strip->resetRateAction()->icon().isNull());
}

// The rate buttons stay where they are as the shown date changes: the date-time button keeps the
// width of its widest text (a user clicking a rate step again finds it in the same place).
TEST_F(SimulatedClockWidgetsTest, TheRateButtonsStayInPlaceAsTheDateChanges)
{
    const QDateTime dates[] = {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50), Qt::UTC),
                               QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5), Qt::UTC),
                               QDateTime(QDate(2027, 5, 1), QTime(1, 1, 1), Qt::UTC),
                               QDateTime(QDate(2027, 9, 28), QTime(22, 58, 58), Qt::UTC)};
    std::vector<int> positions;
    for (const QDateTime& date : dates) {
        clock.setDateTime(date);
        window.layout()->activate();
        QApplication::processEvents();
        positions.push_back(strip->rateLabel()->mapTo(&window, QPoint()).x());
    }
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], positions[0]) << dates[i].toString(Qt::ISODate).toStdString();
}

bool hasColour(const QIcon& icon, const QColor& colour, int side = 18)
{
    const QImage image = icon.pixmap(side, side).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && pixel.rgb() == colour.rgb())
                return true;
        }
    return false;
}

TEST_F(SimulatedClockWidgetsTest, StyleChangeRedrawsTheRateGlyphsInThePalette)
{
    const QColor red(255, 0, 0);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::WindowText, red);
    strip->setPalette(palette);
    EXPECT_FALSE(hasColour(strip->increaseRateAction()->icon(), red));
    QEvent style(QEvent::StyleChange);
    QApplication::sendEvent(strip, &style);
    EXPECT_TRUE(hasColour(strip->increaseRateAction()->icon(), red));
    EXPECT_TRUE(hasColour(strip->decreaseRateAction()->icon(), red));
}

TEST_F(SimulatedClockWidgetsTest, StripLaysOutButtonLabelRateButtonsAndReset)
{
    auto* layout = qobject_cast<QHBoxLayout*>(strip->layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 7);
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->itemAt(0)->widget(), strip->dateTimeButton());
    EXPECT_NE(layout->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(layout->itemAt(2)->widget(), strip->rateLabel());
    const auto button = [&](int index) {
        return qobject_cast<QToolButton*>(layout->itemAt(index)->widget());
    };
    EXPECT_EQ(button(3)->defaultAction(), strip->decreaseRateAction());
    EXPECT_EQ(button(4)->defaultAction(), strip->increaseRateAction());
    EXPECT_EQ(button(4)->iconSize(), QSize(18, 18));
    EXPECT_NE(layout->itemAt(5)->spacerItem(), nullptr);
    EXPECT_EQ(button(6)->defaultAction(), strip->resetRateAction());
    // The rate buttons sit between the label and the reset, left to right.
    EXPECT_LT(strip->rateLabel()->geometry().right(), button(3)->geometry().left());
    EXPECT_LT(button(4)->geometry().right(), button(6)->geometry().left());
}

TEST_F(SimulatedClockWidgetsTest, EditorIsTheApplicationCalendarWithoutToday)
{
    Scheduling::CalendarWidget* calendar = editor()->calendar();
    EXPECT_FALSE(calendar->showToday());
    EXPECT_TRUE(calendar->hasPageMouseTracking());
    EXPECT_EQ(calendar->daysPage()->margins(), QMargins(10, 10, 10, 10));
    EXPECT_EQ(calendar->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_NE(calendar->renderer(), nullptr);
    EXPECT_FALSE(calendar->navigationBar()->nextAction()->icon().isNull());
    EXPECT_FALSE(calendar->navigationBar()->previousAction()->icon().isNull());
    EXPECT_FALSE(editor()->timeField()->displayFormat().contains(QLatin1Char('t')));
    EXPECT_TRUE(editor()->timeField()->displayFormat().contains(QStringLiteral("ss")));
    editor()->ensurePolished();
    EXPECT_EQ(editor()->commitAction()->text(), "Commit");
    EXPECT_EQ(editor()->resetButton()->defaultAction(), clock.resetAction());
}

TEST_F(SimulatedClockWidgetsTest, CommittingUnchangedSetsTheShownDateAndTime)
{
    clock.start();
    instant += std::chrono::seconds(75);
    const QDateTime shown = clock.dateTime();
    ASSERT_EQ(shown, localNow.addSecs(75));
    openEditor();
    EXPECT_EQ(editor()->calendar()->selectedDate(), shown.date());
    EXPECT_EQ(editor()->timeField()->time(), shown.time());
    EXPECT_TRUE(editor()->timeField()->hasFocus());

    // The clock runs on while the popover is open; Commit takes what the editor showed.
    instant += std::chrono::seconds(20);
    QSignalSpy changed(&clock, &SimulatedAbsoluteTime::timeChanged);
    QTest::mouseClick(editor()->commitButton(), Qt::LeftButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(clock.dateTime(), shown);
    EXPECT_EQ(clock.dateTime().timeSpec(), Qt::UTC);
    EXPECT_FALSE(editor()->isVisible());
    clock.stop();
}

TEST_F(SimulatedClockWidgetsTest, AClickedDayAndAnEditedTimeAreCommitted)
{
    openEditor();
    QTest::mouseClick(editor()->calendar()->pageView(), Qt::LeftButton, {},
                      cellCentre(QDate(2026, 2, 24)));
    EXPECT_EQ(editor()->calendar()->selectedDate(), QDate(2026, 2, 24));
    editor()->timeField()->setTime(QTime(6, 0, 30));
    editor()->commitAction()->trigger();
    EXPECT_EQ(clock.dateTime(), QDateTime(QDate(2026, 2, 24), QTime(6, 0, 30), Qt::UTC));

    // Opening again shows the clock's new value, not the edits.
    openEditor();
    EXPECT_EQ(editor()->calendar()->selectedDate(), QDate(2026, 2, 24));
    EXPECT_EQ(editor()->timeField()->time(), QTime(6, 0, 30));
}

// The shipped themes draw the commit tick in these colours: light on the dark theme, dark on the
// light one.
const QColor darkThemeTick(0xfc, 0xfc, 0xfc);
const QColor lightThemeTick(0x0f, 0x0f, 0x0f);

void useLightTheme()
{
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
}

TEST_F(SimulatedClockWidgetsTest, ThemeChangeWhileShownRenewsTheCommitIcon)
{
    openEditor();
    ASSERT_TRUE(hasColour(editor()->commitAction()->icon(), darkThemeTick, 48));
    useLightTheme();
    QEvent style(QEvent::StyleChange);
    QApplication::sendEvent(editor(), &style);
    EXPECT_TRUE(hasColour(editor()->commitAction()->icon(), lightThemeTick, 48));
    EXPECT_FALSE(hasColour(editor()->commitAction()->icon(), darkThemeTick, 48));
}

// A widget never shown is not polished and gets no style change when the theme changes.
TEST_F(SimulatedClockWidgetsTest, EditorFirstShownAfterAThemeChangeShowsThatTheme)
{
    useLightTheme();
    openEditor();
    EXPECT_TRUE(hasColour(editor()->commitAction()->icon(), lightThemeTick, 48));
    EXPECT_FALSE(hasColour(editor()->commitAction()->icon(), darkThemeTick, 48));
}

TEST_F(SimulatedClockWidgetsTest, ResetSetsNowAndClosesTheEditor)
{
    clock.setDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    openEditor();
    local = QDateTime(QDate(2026, 3, 1), QTime(9, 15, 0));
    QTest::mouseClick(editor()->resetButton(), Qt::LeftButton);
    EXPECT_EQ(clock.dateTime(), QDateTime(QDate(2026, 3, 1), QTime(9, 15, 0), Qt::UTC));
    EXPECT_FALSE(editor()->isVisible());
}

// The editor gives its time field the focus as it shows; however it closes, the focus goes back
// to the field the user worked in before, not on to the window's first button.
TEST_F(SimulatedClockWidgetsTest, ClosingTheEditorGivesTheFocusBack)
{
    auto* worked = new QLineEdit(&window);
    window.layout()->addWidget(worked);
    worked->show();
    QApplication::setActiveWindow(&window);
    for (const char* close : {"commit", "reset"}) {
        worked->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), worked) << close;
        openEditor();
        ASSERT_TRUE(editor()->timeField()->hasFocus()) << close;
        QToolButton* button =
            QByteArray(close) == "commit" ? editor()->commitButton() : editor()->resetButton();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_FALSE(editor()->isVisible()) << close;
        EXPECT_EQ(QApplication::focusWidget(), worked) << close;
    }
}

} // namespace
