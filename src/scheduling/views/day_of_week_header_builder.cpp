#include "scheduling/views/day_of_week_header_builder.h"

#include "scheduling/views/date_mapper.h"
#include "scheduling/views/header_fuzzy_compare.h"
#include "scheduling/views/view_header.h"
#include "zelkor_core/calendar.h"
#include "zelkor_core/painting_helpers.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace Scheduling {

DayOfWeekHeaderBuilder::DayOfWeekHeaderBuilder(const QFont& font) : m_metrics(font) {}

std::shared_ptr<ViewHeader> DayOfWeekHeaderBuilder::createHeader()
{
    m_header = std::make_shared<ViewHeader>(1);
    rebuildSections();
    m_header->setThickness(
        static_cast<int>(scaledPixels(double(m_topMargin + m_bottomMargin)) + m_metrics.height()));
    return m_header;
}

void DayOfWeekHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

void DayOfWeekHeaderBuilder::setLogicalSize(const QSize& size)
{
    if (size == m_logicalSize)
        return;
    m_logicalSize = size;
    if (!m_header)
        return;
    m_header->clearSections();
    rebuildSections();
}

void DayOfWeekHeaderBuilder::setContentSize(const QSizeF& size)
{
    if (!m_header)
        return;
    const int n = m_logicalSize.width();
    if (n < 1)
        return;
    const int format = longNamesOverflow(m_metrics, m_firstDate, n, size.width() / n) ? 1 : 0;
    if (format == m_nameFormat)
        return;
    m_nameFormat = format;
    relabel();
}

void DayOfWeekHeaderBuilder::setDateMapper(const DateMapper* mapper)
{
    const QDate first = mapper ? mapper->firstDate() : QDate();
    if (first == m_firstDate)
        return;
    m_firstDate = first;
    if (m_header)
        relabel();
}

void DayOfWeekHeaderBuilder::setMargins(int top, int bottom)
{
    m_topMargin = top;
    m_bottomMargin = bottom;
}

int DayOfWeekHeaderBuilder::firstWeekday(const QDate& firstDate)
{
    if (firstDate.isValid())
        return weekdayIndex(firstDate);
    return weekdayIndexFromQt(static_cast<int>(QLocale().firstDayOfWeek()));
}

QString DayOfWeekHeaderBuilder::nameOfColumn(int column) const
{
    const int weekday = addDaysToWeekday(firstWeekday(m_firstDate), column);
    return QLocale().dayName(qtDayOfWeekFromIndex(weekday),
                             static_cast<QLocale::FormatType>(m_nameFormat));
}

void DayOfWeekHeaderBuilder::rebuildSections()
{
    const int count = std::max(1, m_logicalSize.width());
    for (int i = 0; i < count; ++i) {
        ViewHeaderSection section;
        section.position = i;
        ViewLabel label;
        label.text.setText(nameOfColumn(i));
        label.alignment = Qt::AlignLeft | Qt::AlignBottom;
        section.labels.push_back(label);
        m_header->addSection(section);
    }
}

void DayOfWeekHeaderBuilder::relabel()
{
    QStringList names;
    for (int i = 0; i < static_cast<int>(m_header->sections().size()); ++i)
        names << nameOfColumn(i);
    m_header->setFirstLabelTexts(names);
}

bool DayOfWeekHeaderBuilder::longNamesOverflow(const QFontMetricsF& metrics, const QDate& firstDate,
                                               int n, double columnWidth)
{
    const int first = firstWeekday(firstDate);
    for (int i = 0; i < std::min(n, 7); ++i) {
        const int weekday = addDaysToWeekday(first, i);
        const double width = metrics.horizontalAdvance(
            QLocale().dayName(qtDayOfWeekFromIndex(weekday), QLocale::LongFormat));
        if (width > columnWidth || fuzzyEqual(width, columnWidth))
            return true;
    }
    return false;
}

} // namespace Scheduling
