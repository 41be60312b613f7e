#include "scheduling/views/time_of_day_header_builder.h"

#include "scheduling/views/header_fuzzy_compare.h"
#include "scheduling/views/view_header.h"
#include "zelkor_core/painting_helpers.h"

#include <QLocale>
#include <QTime>

#include <algorithm>

namespace Scheduling {

TimeOfDayHeaderBuilder::TimeOfDayHeaderBuilder(const QFont& font, int margin)
    : m_minimumLabelSpacing(2.0 * QFontMetricsF(font).height() + 2.0 * margin),
      m_dayHeight(24.0 * m_minimumLabelSpacing), m_margin(margin), m_metrics(font)
{
}

std::shared_ptr<ViewHeader> TimeOfDayHeaderBuilder::createHeader()
{
    m_header = std::make_shared<ViewHeader>(2);
    rebuildLabels();
    return m_header;
}

void TimeOfDayHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

void TimeOfDayHeaderBuilder::setContentSize(const QSizeF& size)
{
    if (size.height() == m_dayHeight)
        return;
    m_dayHeight = size.height();
    rebuild();
}

void TimeOfDayHeaderBuilder::setMinimumLabelSpacing(double spacing)
{
    if (spacing == m_minimumLabelSpacing)
        return;
    m_minimumLabelSpacing = spacing;
    rebuild();
}

void TimeOfDayHeaderBuilder::rebuild()
{
    if (!m_header)
        return;
    m_header->clearSections();
    rebuildLabels();
}

int TimeOfDayHeaderBuilder::labelsPerDay() const
{
    const double r = m_dayHeight / m_minimumLabelSpacing;
    for (int count : {96, 48, 24, 12, 8, 6, 4}) {
        if (r > count || fuzzyEqual(r, count))
            return count;
    }
    return 1;
}

void TimeOfDayHeaderBuilder::rebuildLabels()
{
    const int count = labelsPerDay();
    const int step = 1440 / count;
    const QLocale locale = QLocale::system();
    QTime time(0, 0);
    double widest = 0.0;
    for (int i = 0; i < count; ++i) {
        ViewHeaderSection section;
        section.position = i * step;
        section.minor = time.minute() != 0;
        ViewLabel label;
        const QString text = locale.toString(time, QLocale::ShortFormat);
        label.text.setText(text);
        label.alignment = Qt::AlignRight | Qt::AlignTop;
        section.labels.push_back(label);
        m_header->addSection(section);
        widest = std::max(widest, m_metrics.horizontalAdvance(text));
        time = time.addSecs(step * 60);
    }
    const int thickness = static_cast<int>(scaledPixels(2.0 * m_margin + widest));
    m_header->setThickness(std::max(m_header->thickness(), thickness));
}

} // namespace Scheduling
