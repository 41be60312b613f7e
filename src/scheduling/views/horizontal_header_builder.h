// The weekday header of the calendar's days page: one section per column from the weekday of
// the grid's first date, as the first letter, the short or the long day name (format 1 to 3),
// or hidden (format 0).
#pragma once

#include "scheduling/views/view_header_builder.h"

#include <QDate>
#include <QString>

namespace Scheduling::Calendar {

class HorizontalHeaderBuilder : public ViewHeaderBuilder
{
public:
    explicit HorizontalHeaderBuilder(const DateMapper& mapper);

    std::shared_ptr<ViewHeader> createHeader() override;
    void setThickness(int thickness) override;
    void setVisible(bool visible) override;
    void setLogicalSize(const QSize& size) override;
    void setContentSize(const QSizeF&) override {}
    void setDateMapper(const DateMapper* mapper) override;

    int format() const { return m_format; }
    void setFormat(int format);
    int sectionCount() const { return m_sectionCount; }
    int thickness() const { return m_thickness; }
    QString weekdayLabel(int section) const;

private:
    void rebuildSections();
    void relabelSections();

    std::shared_ptr<ViewHeader> m_header;
    int m_sectionCount = 0;
    int m_thickness = 0;
    QDate m_firstDate;
    int m_format = 2;
};

} // namespace Scheduling::Calendar
