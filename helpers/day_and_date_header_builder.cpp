#include "helpers/day_and_date_header_builder.h"

#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/view_header.h"

#include "zelkor_core/calendar.h"
#include "zelkor_core/calendar_texts.h"
#include "zelkor_core/painting_helpers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

namespace {

QFont fontOfIntPointSize(double pointSize)
{
    QFont font;
    font.setPointSize(int(pointSize));
    return font;
}

} // namespace

std::shared_ptr<Scheduling::ViewHeader> DayAndDateHeaderBuilder::createHeader()
{
    m_header = std::make_shared<Scheduling::ViewHeader>(1);
    rebuildSections();
    m_header->setThickness(headerHeight());
    return m_header;
}

void DayAndDateHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

void DayAndDateHeaderBuilder::setLogicalSize(const QSize& size)
{
    if (size == m_logicalSize)
        return;
    m_logicalSize = size;
    if (!m_header)
        return;
    m_header->clearSections();
    rebuildSections();
}

void DayAndDateHeaderBuilder::setContentSize(const QSizeF& size)
{
    if (!m_header)
        return;
    const int n = m_logicalSize.width();
    if (n < 1)
        return;
    const QFontMetricsF metrics(fontOfIntPointSize(m_style.smallLabelPointSize));
    const int format = Scheduling::DayOfWeekHeaderBuilder::longNamesOverflow(metrics, m_firstDate,
                                                                             n, size.width() / n)
                           ? 1
                           : 0;
    if (format == m_nameFormat)
        return;
    m_nameFormat = format;
    relabelNames();
}

void DayAndDateHeaderBuilder::setDateMapper(const Scheduling::DateMapper* mapper)
{
    const QDate first = mapper ? mapper->firstDate() : QDate();
    if (first == m_firstDate)
        return;
    m_firstDate = first;
    if (!m_header)
        return;
    m_header->clearSections();
    rebuildSections();
}

int DayAndDateHeaderBuilder::headerHeight() const
{
    const QFontMetricsF large(fontOfIntPointSize(m_style.largeLabelPointSize));
    const QFontMetricsF small(fontOfIntPointSize(m_style.smallLabelPointSize));
    return int(scaledPixels(double(m_style.headerTopMargin)) + large.ascent() +
               scaledPixels(double(m_style.headerLineGap)) + small.lineSpacing() +
               scaledPixels(double(m_style.headerBottomMargin)));
}

QString DayAndDateHeaderBuilder::weekdayName(int column) const
{
    const int weekday = addDaysToWeekday(weekdayIndex(m_firstDate), column);
    if (m_nameFormat == 0)
        return dayName(weekday);
    return QLocale().dayName(qtDayOfWeekFromIndex(weekday), QLocale::ShortFormat);
}

void DayAndDateHeaderBuilder::rebuildSections()
{
    const int n = m_logicalSize.width();
    QDate day = m_firstDate;
    for (int i = 0; i < n; ++i, day = day.addDays(1)) {
        Scheduling::ViewHeaderSection section;
        section.position = i;
        Scheduling::ViewLabel number;
        number.text.setText(day.isValid() ? QString::number(day.day()) : QString());
        number.alignment = Qt::AlignLeft | Qt::AlignTop;
        number.kind = 1;
        section.labels.push_back(number);
        Scheduling::ViewLabel name;
        name.text.setText(weekdayName(i));
        name.alignment = Qt::AlignLeft | Qt::AlignBottom;
        name.kind = 0;
        section.labels.push_back(name);
        m_header->addSection(section);
    }
}

void DayAndDateHeaderBuilder::relabelNames()
{
    m_header->clearSections();
    rebuildSections();
}
