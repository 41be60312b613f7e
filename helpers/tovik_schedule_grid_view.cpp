#include "helpers/tovik_schedule_grid_view.h"

#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include "zelkor_core/painting_helpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>

const ScheduleViewStyle TovikScheduleGridView::viewStyle{};

TovikScheduleGridView::TovikScheduleGridView(QWidget* parent) : Scheduling::AbstractGridView(parent)
{
    QFont labels;
    labels.setPointSize(9);
    const QFontMetricsF metrics(labels);
    const double m = scaledPixels(2.0);
    setItemMargins(5, int(2 * m + metrics.height() + 5), 5, int(metrics.xHeight() + m));
}

TovikScheduleGridView::~TovikScheduleGridView() = default;

QFont TovikScheduleGridView::itemFont()
{
    QFont font;
    font.setPointSizeF(viewStyle.itemPointSize);
    font.setWeight(QFont::Bold);
    return font;
}

std::unique_ptr<TovikScheduleGridView> TovikScheduleGridView::createMonthView()
{
    auto view = std::make_unique<TovikScheduleGridView>();
    view->setDateMapper(std::make_unique<Scheduling::WeekAlignedMonthDateMapper>());
    view->setGridSize(QSize(7, 5));
    view->addDayOfWeekHeader();
    const int height = QFontMetrics(itemFont()).height();
    view->setItemThickness(std::max(scaledPixels(22), scaledPixels(5) + height));
    return view;
}

std::unique_ptr<TovikScheduleGridView> TovikScheduleGridView::createDayView()
{
    auto view = std::make_unique<TovikScheduleGridView>();
    view->setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    const int height = QFontMetrics(itemFont()).height();
    view->setItemThickness(2 * scaledPixels(6) + 3 * height + scaledPixels(5));
    view->setItemSpacing(5);
    return view;
}

void TovikScheduleGridView::addDayOfWeekHeader()
{
    QFont names;
    names.setPointSize(9);
    auto days = std::make_unique<Scheduling::DayOfWeekHeaderBuilder>(names);
    days->setMargins(4, 2);
    days->setDateMapper(dateMapper());
    days->setLogicalSize(QSize(columnCount(), rowCount()));
    std::unique_ptr<Scheduling::ViewHeaderBuilder> builder = std::move(days);
    setBuilder(builder);
}

void TovikScheduleGridView::rebuildDecorations(Scheduling::ViewDecorations& decorations)
{
    const int columns = columnCount();
    const int rows = rowCount();
    decorations.verticalLines.clear();
    for (int column = 1; column < columns; ++column)
        decorations.verticalLines.push_back(column);
    decorations.horizontalLines.clear();
    for (int row = 1; row < rows; ++row)
        decorations.horizontalLines.push_back(row);
    decorations.labels = dayLabels(Qt::AlignLeft | Qt::AlignTop);
    for (const Scheduling::CellArea& run : overflowMarkers()) {
        for (int column = run.from.x(); column <= run.to.x(); ++column) {
            Scheduling::ViewLabel more;
            more.text.setText(QStringLiteral("..."));
            more.cell = QPoint(column, run.from.y());
            more.alignment = Qt::AlignHCenter | Qt::AlignBottom;
            more.kind = 0;
            decorations.labels.push_back(more);
        }
    }
    if (columns * rows <= 1)
        return;
    decorations.areas.clear();
    if (!currentDate().isValid() || dateMapper() == nullptr)
        return;
    if (const std::optional<int> index = dateMapper()->indexOf(currentDate())) {
        const QPoint cell(*index % columns, *index / columns);
        decorations.areas.push_back(Scheduling::CellArea{cell, cell, 4, 1});
    }
}

QString TovikScheduleGridView::dayLabel(const QDate& date) const
{
    const QString number = QString::number(date.day());
    if (date.day() != 1 && date != firstDate())
        return number;
    return number + QLatin1Char(' ') + QLocale().monthName(date.month(), QLocale::ShortFormat);
}
