// The vertical header of the column views: times of day, as many as fit the day's height with
// room for two lines each (a label every 15 minutes up to one a day). The header never gets
// thinner as labels go.
#pragma once

#include "scheduling/views/view_header_builder.h"

#include <QFont>
#include <QFontMetricsF>

namespace Scheduling {

class TimeOfDayHeaderBuilder : public ViewHeaderBuilder
{
public:
    TimeOfDayHeaderBuilder(const QFont& font, int margin);

    std::shared_ptr<ViewHeader> createHeader() override;
    void setThickness(int) override {}
    void setVisible(bool visible) override;
    void setLogicalSize(const QSize&) override {}
    // The height is the day's height in pixels.
    void setContentSize(const QSizeF& size) override;
    void setDateMapper(const DateMapper*) override {}

    void setMinimumLabelSpacing(double spacing);
    double minimumLabelSpacing() const { return m_minimumLabelSpacing; }
    double dayHeight() const { return m_dayHeight; }
    // 96, 48, 24, 12, 8, 6, 4 or 1 labels a day.
    int labelsPerDay() const;

private:
    void rebuildLabels();
    void rebuild();

    std::shared_ptr<ViewHeader> m_header;
    double m_minimumLabelSpacing;
    double m_dayHeight;
    int m_margin;
    QFontMetricsF m_metrics;
};

} // namespace Scheduling
