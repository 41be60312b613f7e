#include "scheduling/views/days_of_month_page.h"

#include "scheduling/views/date_selection.h"
#include "scheduling/views/horizontal_header_builder.h"
#include "scheduling/views/view_header.h"

#include <utility>

namespace Scheduling::Calendar {

DaysOfMonthPage::DaysOfMonthPage(std::shared_ptr<MonthAndYear> monthAndYear,
                                 DateSelection* selection, QObject* parent)
    : Page(parent), m_layout(std::move(monthAndYear)), m_selection(selection)
{
    for (std::size_t index = 0; index < m_dayNumbers.size(); ++index)
        m_dayNumbers[index].setText(QString::number(index + 1));
    auto builder = std::make_unique<HorizontalHeaderBuilder>(m_layout.mapper());
    m_headerBuilder = builder.get();
    std::unique_ptr<ViewHeaderBuilder> installed = std::move(builder);
    setBuilder(installed);
    m_headerBuilder->setLogicalSize(m_layout.size());
    connect(header(1), &ViewHeader::visibilityChanged, this,
            &DaysOfMonthPage::onHeaderVisibilityChanged);
    connect(&m_layout, &DaysLayout::layoutChanged, this, &DaysOfMonthPage::onLayoutChanged);
    if (m_selection)
        connect(m_selection, &DateSelection::selectedDateChanged, this,
                &DaysOfMonthPage::onSelectedDateChanged);
}

DaysOfMonthPage::~DaysOfMonthPage() = default;

QSize DaysOfMonthPage::minimumSize() const
{
    const QMargins m = margins();
    const int columns = header(2)->isVisible() ? 8 : 7;
    const int rows = rowCount() + (header(1)->isVisible() ? 1 : 0);
    return {columns * m_minimumCellSize.width() + m.left() + m.right(),
            rows * m_minimumCellSize.height() + m.top() + m.bottom()};
}

void DaysOfMonthPage::setMinimumCellSize(const QSize& size)
{
    if (size == m_minimumCellSize)
        return;
    m_minimumCellSize = size;
    emit minimumSizeChanged(minimumSize());
}

int DaysOfMonthPage::headerFormat() const
{
    return m_headerBuilder->format();
}

void DaysOfMonthPage::setHeaderFormat(int format)
{
    m_headerBuilder->setFormat(format);
    applyHeaderExtents();
    emit minimumSizeChanged(minimumSize());
}

void DaysOfMonthPage::setShowToday(bool show)
{
    if (show == m_showToday)
        return;
    m_showToday = show;
    markDirty();
}

void DaysOfMonthPage::cellClicked(const QPoint& cell)
{
    const QDate date = m_layout.dateAt(cell);
    if (m_selection && date != m_selection->selectedDate())
        m_selection->setSelectedDate(date);
}

void DaysOfMonthPage::resized(const QSize& size)
{
    const QMargins m = margins();
    builder(2)->setThickness((size.width() - m.left() - m.right()) / (columnCount() + 1));
    builder(1)->setThickness((size.height() - m.top() - m.bottom()) / (rowCount() + 1));
    applyHeaderExtents();
}

void DaysOfMonthPage::applyHeaderExtents()
{
    viewTransform()->headerExtents = headerExtents();
    updateTransform();
    markDirty();
}

void DaysOfMonthPage::onHeaderVisibilityChanged()
{
    applyHeaderExtents();
}

void DaysOfMonthPage::onLayoutChanged()
{
    m_headerBuilder->setLogicalSize(m_layout.size());
    m_headerBuilder->setDateMapper(&m_layout.mapper());
    updateTransform();
    markDirty();
}

void DaysOfMonthPage::onSelectedDateChanged()
{
    m_layout.setFromDate(m_selection->selectedDate());
    markDirty();
}

QDate DaysOfMonthPage::today() const
{
    return m_selection ? m_selection->today() : QDate::currentDate();
}

int DaysOfMonthPage::labelKindOfDay(const QPoint& cell) const
{
    const QDate date = m_layout.dateAt(cell);
    if (m_selection && date == m_selection->selectedDate())
        return Selected;
    if (hoverCell() && *hoverCell() == cell)
        return Hovered;
    const QDate first = m_layout.mapper().firstDate().addDays(m_layout.firstDayIndex());
    if (date < first)
        return PreviousMonth;
    if (date > m_layout.lastDayOfMonth())
        return NextMonth;
    if (date == today())
        return Today;
    if (date.dayOfWeek() >= Qt::Saturday)
        return Weekend;
    return Normal;
}

void DaysOfMonthPage::rebuildDecorations(ViewDecorations& decorations)
{
    decorations = ViewDecorations();
    for (int row = 0; row < rowCount(); ++row) {
        const auto numbers = m_layout.dayNumbersOfWeek(row);
        for (int column = 0; column < 7; ++column) {
            ViewLabel label;
            label.text = dayNumberText(numbers[static_cast<std::size_t>(column)]);
            label.cell = QPoint(column, row);
            label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            label.kind = labelKindOfDay(label.cell);
            decorations.labels.push_back(std::move(label));
        }
    }
    if (rowCount() == 0)
        return;
    const int firstIndex = m_layout.firstDayIndex();
    const int lastRow = m_layout.lastDayRow();
    const int lastColumn = m_layout.lastDayColumn();
    if (firstIndex > 0)
        decorations.areas.push_back({QPoint(0, 0), QPoint(firstIndex - 1, 0), 2, 0});
    if (lastColumn <= 5)
        decorations.areas.push_back({QPoint(lastColumn + 1, lastRow), QPoint(6, lastRow), 3, 0});
    if (lastRow < rowCount() - 1)
        decorations.areas.push_back({QPoint(0, lastRow + 1), QPoint(6, rowCount() - 1), 3, 0});
    if (m_showToday) {
        const QPoint todayCell = m_layout.cellOfDate(today());
        if (m_layout.isValidCell(todayCell))
            decorations.areas.push_back({todayCell, todayCell, 4, 1});
    }
    if (hoverCell())
        decorations.areas.push_back({*hoverCell(), *hoverCell(), 0, 1});
    if (m_selection) {
        const QPoint selected = m_layout.cellOfDate(m_selection->selectedDate());
        if (m_layout.isValidCell(selected))
            decorations.areas.push_back({selected, selected, 100, 1});
    }
}

QStaticText DaysOfMonthPage::dayNumberText(int number) const
{
    if (number >= 1 && number <= static_cast<int>(m_dayNumbers.size()))
        return m_dayNumbers[static_cast<std::size_t>(number - 1)];
    return QStaticText(QString::number(number));
}

void DaysOfMonthPage::paintHeaders(AbstractRenderer* renderer, QPainter* painter, const QRect& rect)
{
    const QMargins m = margins();
    const QSize extents = headerExtents();
    const ViewHeader* vertical = header(2);
    if (vertical->isVisible() && !vertical->isEmpty())
        renderer->paintHeader(painter, *vertical,
                              QRectF(QPointF(m.left(), m.top() + extents.height()),
                                     QPointF(rect.right(), rect.bottom() - m.bottom())));
    const ViewHeader* horizontal = header(1);
    if (horizontal->isVisible() && !horizontal->isEmpty())
        renderer->paintHeader(painter, *horizontal,
                              QRectF(QPointF(m.left() + extents.width(), m.top()),
                                     QPointF(rect.right() - m.right(), rect.bottom())));
}

} // namespace Scheduling::Calendar
