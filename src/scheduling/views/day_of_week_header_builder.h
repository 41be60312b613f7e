// The horizontal header of week views: one weekday name per column from the first shown date
// (the locale's first day of the week while no date is shown), long names when all fit their
// columns, short names otherwise.
#pragma once

#include "scheduling/views/view_header_builder.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace Scheduling {

class DayOfWeekHeaderBuilder : public ViewHeaderBuilder
{
public:
    explicit DayOfWeekHeaderBuilder(const QFont& font);

    std::shared_ptr<ViewHeader> createHeader() override;
    void setThickness(int) override {}
    void setVisible(bool visible) override;
    void setLogicalSize(const QSize& size) override;
    void setContentSize(const QSizeF& size) override;
    void setDateMapper(const DateMapper* mapper) override;

    // Both margins are read by the next createHeader.
    void setMargins(int top, int bottom);
    void setMargin(int margin) { setMargins(margin, margin); }

    // 0 long names, 1 short names (QLocale::FormatType).
    int nameFormat() const { return m_nameFormat; }
    QDate firstDate() const { return m_firstDate; }
    // Whether a long name of the first min(n, 7) weekdays from firstDate reaches columnWidth.
    static bool longNamesOverflow(const QFontMetricsF& metrics, const QDate& firstDate, int n,
                                  double columnWidth);

private:
    static int firstWeekday(const QDate& firstDate);
    QString nameOfColumn(int column) const;
    void rebuildSections();
    void relabel();

    std::shared_ptr<ViewHeader> m_header;
    QSize m_logicalSize{1, 1};
    QDate m_firstDate;
    int m_nameFormat = 0;
    int m_topMargin = 5;
    int m_bottomMargin = 5;
    QFontMetricsF m_metrics;
};

} // namespace Scheduling
