#include "scheduling/views/months_of_year_page.h"

#include <QLocale>

namespace Scheduling::Calendar {

MonthsOfYearPage::MonthsOfYearPage(QObject* parent) : Page(parent) {}

void MonthsOfYearPage::selectMonth(Zelkor::Month month)
{
    if (m_selectedMonth == month)
        return;
    m_selectedMonth = month;
    emit selectedMonthChanged();
    markDirty();
}

void MonthsOfYearPage::clearSelection()
{
    if (!m_selectedMonth)
        return;
    m_selectedMonth.reset();
    emit selectedMonthChanged();
    markDirty();
}

void MonthsOfYearPage::setMonthNameFormat(int format)
{
    if (format == m_monthNameFormat)
        return;
    m_monthNameFormat = format;
    markDirty();
}

Zelkor::Month MonthsOfYearPage::monthAt(const QPoint& cell)
{
    return static_cast<Zelkor::Month>(cell.x() + 4 * cell.y());
}

int MonthsOfYearPage::labelKindOfMonth(Zelkor::Month month) const
{
    if (m_selectedMonth == month)
        return 105;
    if (hoverCell() && monthAt(*hoverCell()) == month)
        return 100;
    return 0;
}

void MonthsOfYearPage::cellClicked(const QPoint& cell)
{
    selectMonth(monthAt(cell));
}

void MonthsOfYearPage::rebuildDecorations(ViewDecorations& decorations)
{
    decorations = ViewDecorations();
    const QLocale locale;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const Zelkor::Month month = monthAt(QPoint(column, row));
            ViewLabel label;
            label.text.setText(
                locale.monthName(month + 1, static_cast<QLocale::FormatType>(m_monthNameFormat)));
            label.cell = QPoint(column, row);
            label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            label.kind = labelKindOfMonth(month);
            decorations.labels.push_back(std::move(label));
        }
    if (hoverCell())
        decorations.areas.push_back({*hoverCell(), *hoverCell(), 0, 0});
    if (m_selectedMonth) {
        const QPoint cell(*m_selectedMonth % 4, *m_selectedMonth / 4);
        decorations.areas.push_back({cell, cell, 100, 0});
    }
}

} // namespace Scheduling::Calendar
