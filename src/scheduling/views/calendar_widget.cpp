#include "scheduling/views/calendar_widget.h"

#include "scheduling/views/basic_navigation_bar.h"
#include "scheduling/views/days_of_month_page.h"
#include "scheduling/views/navigation_bar.h"
#include "scheduling/views/page_painter.h"
#include "scheduling/views/page_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Scheduling {

using namespace Calendar;

CalendarWidget::CalendarWidget(std::unique_ptr<NavigationBar> bar, QWidget* parent)
    : QFrame(parent), m_monthAndYear(std::make_shared<MonthAndYear>()),
      m_navigationBar(bar.release())
{
    m_monthAndYear->setFromDate(m_selection.today());
    m_navigationBar->setParent(this);
    m_navigationBar->setCalendarWidget(this);
    m_navigationBar->setMonthAndYear(m_monthAndYear);
    connect(m_monthAndYear.get(), &MonthAndYear::valueChanged, this,
            [this](Zelkor::Month month, int year) { emit currentPageChanged(year, month); });
    connect(&m_selection, &DateSelection::selectedDateChanged, this,
            &CalendarWidget::selectionChanged);
    m_daysPage = std::make_unique<DaysOfMonthPage>(m_monthAndYear, &m_selection);
    m_pageView = new PageView(m_daysPage.get(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigationBar);
    layout->addWidget(m_pageView);
}

CalendarWidget::CalendarWidget(QWidget* parent)
    : CalendarWidget(std::make_unique<BasicNavigationBar>(), parent)
{
}

CalendarWidget::~CalendarWidget()
{
    // The view must not reach a page while the pages go.
    delete m_pageView;
    m_pageView = nullptr;
}

DaysOfMonthPage* CalendarWidget::daysPage() const
{
    return static_cast<DaysOfMonthPage*>(m_daysPage.get());
}

void CalendarWidget::setRenderer(std::unique_ptr<PagePainter> renderer)
{
    m_renderer = std::move(renderer);
    if (!m_renderer)
        return;
    m_renderer->palette = palette();
    m_daysPage->setPainter(m_renderer);
    if (m_alternatePage)
        m_alternatePage->setPainter(m_renderer);
}

void CalendarWidget::setMinimumCellSize(const QSize& size)
{
    daysPage()->setMinimumCellSize(size);
}

QSizeF CalendarWidget::cellTextSize(const QFont& font)
{
    const QFontMetricsF metrics(font);
    double width = 0.0;
    for (int number = 20; number <= 30; ++number)
        width = std::max(width, metrics.horizontalAdvance(QString::number(number)));
    return {width, metrics.height()};
}

void CalendarWidget::setPageMargins(const QMargins& margins)
{
    m_daysPage->setMargins(margins);
    if (m_alternatePage)
        m_alternatePage->setMargins(margins);
}

void CalendarWidget::setHeaderFormat(int format)
{
    daysPage()->setHeaderFormat(format);
}

void CalendarWidget::setPageMouseTracking(bool enabled)
{
    m_pageView->setAttribute(Qt::WA_MouseTracking, enabled);
    m_daysPage->setMouseTracking(enabled);
    if (m_alternatePage)
        m_alternatePage->setMouseTracking(enabled);
}

bool CalendarWidget::hasPageMouseTracking() const
{
    return m_pageView->testAttribute(Qt::WA_MouseTracking);
}

bool CalendarWidget::showToday() const
{
    return daysPage()->showToday();
}

void CalendarWidget::setShowToday(bool show)
{
    daysPage()->setShowToday(show);
}

void CalendarWidget::setCurrentPage(int year, Zelkor::Month month)
{
    m_monthAndYear->setMonthAndYear(month, year);
}

void CalendarWidget::setCurrentPage(const QDate& date)
{
    m_monthAndYear->setFromDate(date);
}

void CalendarWidget::setSelectedDate(const QDate& date)
{
    m_selection.setSelectedDate(date);
}

void CalendarWidget::setTodaySource(DateSelection::TodaySource source)
{
    m_selection.setTodaySource(std::move(source));
    m_daysPage->markDirty();
}

void CalendarWidget::showAlternatePage(const std::shared_ptr<Page>& page)
{
    if (page == m_alternatePage || !page)
        return;
    m_alternatePage = page;
    if (m_renderer)
        page->setPainter(m_renderer);
    page->setSize(m_daysPage->size());
    page->setMargins(m_daysPage->margins());
    page->setMouseTracking(hasPageMouseTracking());
    m_pageView->setPage(page.get());
}

void CalendarWidget::closeAlternatePage()
{
    if (!m_alternatePage)
        return;
    if (m_renderer)
        m_daysPage->setPainter(m_renderer);
    m_daysPage->setSize(m_alternatePage->size());
    m_pageView->setPage(m_daysPage.get());
    m_alternatePage.reset();
}

void CalendarWidget::updateRendererPalette()
{
    if (m_renderer)
        m_renderer->setPalette(palette());
}

bool CalendarWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange && m_renderer)
        m_renderer->setPalette(palette());
    return QFrame::event(event);
}

} // namespace Scheduling
