// The twelve months of a year as a calendar page, four columns by three rows; a click selects
// the month under the mouse.
#pragma once

#include "scheduling/views/page.h"
#include "zelkor_core/month.h"

#include <optional>

namespace Scheduling::Calendar {

class MonthsOfYearPage : public Page
{
    Q_OBJECT

public:
    explicit MonthsOfYearPage(QObject* parent = nullptr);

    void rebuildDecorations(ViewDecorations& decorations) override;
    int columnCount() const override { return 4; }
    int rowCount() const override { return 3; }
    void cellClicked(const QPoint& cell) override;

    std::optional<Zelkor::Month> selectedMonth() const { return m_selectedMonth; }
    void selectMonth(Zelkor::Month month);
    void clearSelection();
    // A QLocale::FormatType; short names to start with.
    int monthNameFormat() const { return m_monthNameFormat; }
    void setMonthNameFormat(int format);
    static Zelkor::Month monthAt(const QPoint& cell);
    // 105 selected, 100 hovered, else 0.
    int labelKindOfMonth(Zelkor::Month month) const;

signals:
    void selectedMonthChanged();

private:
    int m_monthNameFormat = 1;
    std::optional<Zelkor::Month> m_selectedMonth;
};

} // namespace Scheduling::Calendar
