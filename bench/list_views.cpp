// The list views over 5,000 rows: the grouping list paints only the rows that meet the viewport
// and hit-tests by arithmetic over its groups; the shrink-wrapped list answers its size hint from
// its cache until the rows change.
#include "widgets/grouping_list_view.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

namespace {

constexpr int rows = 5000;

// Groups of `run` rows with the same grouping value.
void fillModel(QStandardItemModel& model, int run)
{
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QString("Row %1").arg(row));
        item->setData(QString("Group %1").arg(row / run), Qt::UserRole);
        model.appendRow(item);
    }
}

class FixedRows : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(200, 24);
    }
};

// One full paint of a 300 × 400 viewport scrolled to the middle of the list.
void BM_GroupingListViewPaint(benchmark::State& state)
{
    QStandardItemModel model;
    fillModel(model, int(state.range(0)));
    FixedRows delegate;
    GroupingListView view;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(300, 400);
    view.show();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_GroupingListViewPaint)->Arg(1)->Arg(50)->Arg(rows);

void BM_GroupingListViewIndexAt(benchmark::State& state)
{
    QStandardItemModel model;
    fillModel(model, 50);
    FixedRows delegate;
    GroupingListView view;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(300, 400);
    view.show();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.indexAt(QPoint(10, y)));
        y = (y + 7) % 400;
    }
}
BENCHMARK(BM_GroupingListViewIndexAt);

// The cached hint, and the hint measured again after each change of one row.
void BM_ShrinkWrappedListViewSizeHint(benchmark::State& state)
{
    const bool changeRows = state.range(0) != 0;
    QStandardItemModel model;
    fillModel(model, rows);
    ShrinkWrappedListView view;
    view.setModel(&model);
    benchmark::DoNotOptimize(view.sizeHint());
    int row = 0;
    for (auto _ : state) {
        if (changeRows)
            model.item(row)->setText(QString("Changed %1").arg(row));
        benchmark::DoNotOptimize(view.sizeHint());
        row = (row + 1) % rows;
    }
}
BENCHMARK(BM_ShrinkWrappedListViewSizeHint)->Arg(0)->Arg(1);

} // namespace
