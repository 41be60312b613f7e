#include "helpers/tovik_schedule_column_view.h"

#include "helpers/day_and_date_header_builder.h"

#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/view_header.h"

#include <QFont>

TovikScheduleColumnView::TovikScheduleColumnView(QWidget* parent)
    : Scheduling::AbstractColumnView(parent)
{
    setItemMargins(10, 0, 0, 0);
}

TovikScheduleColumnView::~TovikScheduleColumnView() = default;

void TovikScheduleColumnView::installHeaderBuilder(
    std::unique_ptr<Scheduling::ViewHeaderBuilder> builder)
{
    builder->setDateMapper(dateMapper());
    builder->setLogicalSize(logicalSize());
    setBuilder(builder);
}

void TovikScheduleColumnView::addDayOfWeekHeader()
{
    auto builder = std::make_unique<Scheduling::DayOfWeekHeaderBuilder>(QFont());
    builder->setMargins(m_style.headerTopMargin, m_style.headerBottomMargin);
    installHeaderBuilder(std::move(builder));
}

void TovikScheduleColumnView::addDayAndDateHeader()
{
    installHeaderBuilder(std::make_unique<DayAndDateHeaderBuilder>());
}

void TovikScheduleColumnView::rebuildDecorations(Scheduling::ViewDecorations& decorations)
{
    const int columns = columnCount();
    if (int(decorations.verticalLines.size()) != columns - 1) {
        decorations.verticalLines.clear();
        for (int column = 1; column < columns; ++column)
            decorations.verticalLines.push_back(column);
    }
    const Scheduling::ViewHeader* times = header(2);
    if (times == nullptr)
        return;
    const auto& sections = times->sections();
    if (decorations.horizontalLines.size() + decorations.minorHorizontalLines.size() ==
        sections.size())
        return;
    decorations.horizontalLines.clear();
    decorations.minorHorizontalLines.clear();
    for (const Scheduling::ViewHeaderSection& section : sections)
        (section.minor ? decorations.minorHorizontalLines : decorations.horizontalLines)
            .push_back(section.position);
}
