#include "scheduling/views/horizontal_header_builder.h"

#include "scheduling/views/date_mapper.h"
#include "scheduling/views/view_header.h"
#include "zelkor_core/calendar.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace Scheduling::Calendar {

HorizontalHeaderBuilder::HorizontalHeaderBuilder(const DateMapper& mapper)
    : m_firstDate(mapper.firstDate())
{
}

std::shared_ptr<ViewHeader> HorizontalHeaderBuilder::createHeader()
{
    m_header = std::make_shared<ViewHeader>(1);
    m_header->setThickness(m_thickness);
    m_header->setVisible(m_format != 0);
    rebuildSections();
    return m_header;
}

void HorizontalHeaderBuilder::setThickness(int thickness)
{
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    if (m_header)
        m_header->setThickness(thickness);
}

void HorizontalHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

void HorizontalHeaderBuilder::setLogicalSize(const QSize& size)
{
    if (size.width() == m_sectionCount)
        return;
    m_sectionCount = size.width();
    if (m_header) {
        m_header->clearSections();
        rebuildSections();
    }
}

void HorizontalHeaderBuilder::setDateMapper(const DateMapper* mapper)
{
    const QDate first = mapper ? mapper->firstDate() : QDate();
    if (first == m_firstDate)
        return;
    m_firstDate = first;
    relabelSections();
}

void HorizontalHeaderBuilder::setFormat(int format)
{
    if (format == m_format)
        return;
    m_format = format;
    if (format != 0)
        relabelSections();
    if (m_header)
        m_header->setVisible(format != 0);
}

QString HorizontalHeaderBuilder::weekdayLabel(int section) const
{
    const int start = m_firstDate.isValid()
                          ? weekdayIndex(m_firstDate)
                          : weekdayIndexFromQt(static_cast<int>(QLocale().firstDayOfWeek()));
    const int qtDay = qtDayOfWeekFromIndex(addDaysToWeekday(start, section));
    const QLocale locale;
    switch (m_format) {
    case 1:
        return locale.dayName(qtDay, QLocale::LongFormat).left(1);
    case 2:
        return locale.dayName(qtDay, QLocale::ShortFormat);
    case 3:
        return locale.dayName(qtDay, QLocale::LongFormat);
    default:
        return {};
    }
}

void HorizontalHeaderBuilder::rebuildSections()
{
    if (!m_header)
        return;
    for (int i = 0; i < std::max(1, m_sectionCount); ++i) {
        ViewLabel label;
        label.text.setText(weekdayLabel(i));
        label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        ViewHeaderSection section;
        section.position = i;
        section.labels.push_back(label);
        m_header->addSection(section);
    }
}

void HorizontalHeaderBuilder::relabelSections()
{
    if (!m_header)
        return;
    QStringList texts;
    for (int i = 0; i < static_cast<int>(m_header->sections().size()); ++i)
        texts << weekdayLabel(i);
    m_header->setFirstLabelTexts(texts);
}

} // namespace Scheduling::Calendar
