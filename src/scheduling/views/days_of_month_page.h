// The days of one month as a calendar page: seven weekday columns under a weekday header and
// six week rows, with today, the selection, the hovered day, weekends and the neighbouring
// months' days told apart by label kinds and cell areas. A click selects the day; the page
// follows the selection into its month.
#pragma once

#include "scheduling/views/days_layout.h"
#include "scheduling/views/page.h"
#include "scheduling/views/view_header_cache.h"

#include <QDate>
#include <QStaticText>

#include <array>
#include <memory>

namespace Scheduling::Calendar {

class DateSelection;
class HorizontalHeaderBuilder;

class DaysOfMonthPage : public Page, private ViewHeaderCache
{
    Q_OBJECT

public:
    // Label kinds of the days; cell area kinds 0 hover, 2 and 3 neighbouring months, 4 today,
    // 100 the selected day.
    enum LabelKind {
        Normal = 0,
        Hovered = 100,
        Weekend = 101,
        PreviousMonth = 102,
        NextMonth = 103,
        Today = 104,
        Selected = 105
    };

    DaysOfMonthPage(std::shared_ptr<MonthAndYear> monthAndYear, DateSelection* selection,
                    QObject* parent = nullptr);
    ~DaysOfMonthPage() override;

    QSize minimumSize() const override;
    void rebuildDecorations(ViewDecorations& decorations) override;
    int columnCount() const override { return 7; }
    int rowCount() const override { return m_layout.rowCount(); }
    void cellClicked(const QPoint& cell) override;
    void resized(const QSize& size) override;
    void paintHeaders(AbstractRenderer* renderer, QPainter* painter, const QRect& rect) override;

    QSize minimumCellSize() const { return m_minimumCellSize; }
    void setMinimumCellSize(const QSize& size);
    int headerFormat() const;
    void setHeaderFormat(int format);
    bool showToday() const { return m_showToday; }
    void setShowToday(bool show);

    int labelKindOfDay(const QPoint& cell) const;
    // The selection's today source, or the system date without a selection.
    QDate today() const;
    const DaysLayout& layout() const { return m_layout; }
    DateSelection* selection() const { return m_selection; }
    HorizontalHeaderBuilder* headerBuilder() const { return m_headerBuilder; }
    using ViewHeaderCache::header;

private:
    void applyHeaderExtents();
    void onHeaderVisibilityChanged();
    void onLayoutChanged();
    void onSelectedDateChanged();
    QStaticText dayNumberText(int number) const;

    // The texts of the day numbers 1 to 31. Labels share them, so the text layout that painting
    // makes is kept from one rebuild to the next (hover and selection rebuild often).
    std::array<QStaticText, 31> m_dayNumbers;
    QSize m_minimumCellSize{0, 0};
    bool m_showToday = true;
    HorizontalHeaderBuilder* m_headerBuilder = nullptr;
    DaysLayout m_layout;
    DateSelection* m_selection;
};

} // namespace Scheduling::Calendar
