// The header of the application's week and day column views: each day column is headed by its
// day number above its weekday name, long names while they all fit their columns, short names
// from the first size change on which one does not.
#pragma once

#include "helpers/schedule_view_style.h"

#include "scheduling/views/view_header_builder.h"

#include <QDate>
#include <QSize>
#include <QString>

class DayAndDateHeaderBuilder : public Scheduling::ViewHeaderBuilder
{
public:
    std::shared_ptr<Scheduling::ViewHeader> createHeader() override;
    void setThickness(int) override {}
    void setVisible(bool visible) override;
    void setLogicalSize(const QSize& size) override;
    void setContentSize(const QSizeF& size) override;
    void setDateMapper(const Scheduling::DateMapper* mapper) override;

    // 0 long weekday names, 1 short ones (QLocale::FormatType).
    int nameFormat() const { return m_nameFormat; }
    const ScheduleViewStyle& style() const { return m_style; }
    // Top margin, the day number's ascent, the line gap, the weekday's line and bottom margin.
    int headerHeight() const;

private:
    QString weekdayName(int column) const;
    void rebuildSections();
    void relabelNames();

    std::shared_ptr<Scheduling::ViewHeader> m_header;
    QSize m_logicalSize{1, 1};
    QDate m_firstDate;
    int m_nameFormat = 0;
    ScheduleViewStyle m_style;
};
