// The month calendar: a navigation bar above a page view that shows the six weeks of one month,
// or, while the month-select bar is in year mode, the twelve months of a year. How the pages
// look is up to the page painter that the embedding code installs.
#pragma once

#include "scheduling/views/date_selection.h"
#include "scheduling/views/month_and_year.h"

#include <QDate>
#include <QFrame>
#include <QMargins>
#include <QSizeF>

#include <memory>

namespace Scheduling {

class AbstractRenderer;

namespace Calendar {
class DaysOfMonthPage;
class NavigationBar;
class Page;
class PagePainter;
class PageView;
} // namespace Calendar

class CalendarWidget : public QFrame
{
    Q_OBJECT

public:
    // Shows the current month with today selected; a BasicNavigationBar without a bar given.
    CalendarWidget(std::unique_ptr<Calendar::NavigationBar> bar, QWidget* parent = nullptr);
    explicit CalendarWidget(QWidget* parent = nullptr);
    ~CalendarWidget() override;

    // Shared by the days page and any alternate page; takes the widget's palette.
    void setRenderer(std::unique_ptr<Calendar::PagePainter> renderer);
    AbstractRenderer* renderer() const { return m_renderer.get(); }
    void setMinimumCellSize(const QSize& size);
    // The widest of the numbers 20 to 30 and the font's height.
    static QSizeF cellTextSize(const QFont& font);
    void setPageMargins(const QMargins& margins);
    void setHeaderFormat(int format);
    void setPageMouseTracking(bool enabled);
    bool hasPageMouseTracking() const;
    bool showToday() const;
    void setShowToday(bool show);

    Zelkor::Month month() const { return m_monthAndYear->month(); }
    int year() const { return m_monthAndYear->year(); }
    void setCurrentPage(int year, Zelkor::Month month);
    void setCurrentPage(const QDate& date);
    QDate selectedDate() const { return m_selection.selectedDate(); }
    void setSelectedDate(const QDate& date);
    // Where "today" comes from; the system date unless fixed (tests, screenshots).
    void setTodaySource(Calendar::DateSelection::TodaySource source);

    void showAlternatePage(const std::shared_ptr<Calendar::Page>& page);
    void closeAlternatePage();
    void updateRendererPalette();

    const std::shared_ptr<Calendar::MonthAndYear>& monthAndYear() const { return m_monthAndYear; }
    Calendar::NavigationBar* navigationBar() const { return m_navigationBar; }
    Calendar::PageView* pageView() const { return m_pageView; }
    Calendar::DaysOfMonthPage* daysPage() const;
    const std::shared_ptr<Calendar::Page>& alternatePage() const { return m_alternatePage; }

signals:
    void currentPageChanged(int year, Zelkor::Month month);
    void selectionChanged();

protected:
    bool event(QEvent* event) override;

private:
    std::shared_ptr<Calendar::MonthAndYear> m_monthAndYear;
    Calendar::DateSelection m_selection;
    std::unique_ptr<Calendar::Page> m_daysPage;
    std::shared_ptr<Calendar::Page> m_alternatePage;
    std::shared_ptr<AbstractRenderer> m_renderer;
    Calendar::NavigationBar* m_navigationBar;
    Calendar::PageView* m_pageView = nullptr;
};

} // namespace Scheduling
