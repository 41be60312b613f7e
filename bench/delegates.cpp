// 2,000 space rows drawn into an image: the space delegate's cards (indent, stripe and two
// ancestor bars per row) beside Qt's own delegate drawing the same texts, in the same run; the
// goal is at most three times Qt's time.
#include "widgets/colour_list_metatype.h"
#include "widgets/space_child_item_delegate.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

namespace {

constexpr int rows = 2000;
constexpr int width = 280;
constexpr int depthRole = Qt::UserRole + 1;
constexpr int barsRole = Qt::UserRole + 2;
constexpr int stripeRole = Qt::UserRole + 3;

void fillSpaces(QStandardItemModel& model)
{
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Space %1").arg(row));
        item->setData(row % 4 + 1, depthRole);
        item->setData(QVariant::fromValue(std::vector<QColor>{Qt::red, Qt::blue}), barsRole);
        item->setData(QColor(Qt::green), stripeRole);
        model.appendRow(item);
    }
}

void paintRows(benchmark::State& state, QAbstractItemDelegate& delegate)
{
    QStandardItemModel model;
    fillSpaces(model);
    QListView view;
    view.setModel(&model);
    view.resize(width, 400);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    constexpr int rowHeight = 44;
    QImage image(width, rowHeight * 100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter target(&image);
        for (int row = 0; row < rows; ++row) {
            // A hundred rows high image, drawn over and over: the drawing counts, not the memory.
            option.rect = QRect(0, row % 100 * rowHeight, width, rowHeight);
            delegate.paint(&target, option, model.index(row, 0));
        }
        target.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_SpaceChildDelegatePaint(benchmark::State& state)
{
    SpaceChildItemDelegate delegate;
    delegate.setDepthRole(depthRole);
    delegate.setColourBarsRole(barsRole);
    delegate.setStripeColourRole(stripeRole);
    paintRows(state, delegate);
}
BENCHMARK(BM_SpaceChildDelegatePaint)->Unit(benchmark::kMillisecond);

void BM_StyledDelegatePaint(benchmark::State& state)
{
    QStyledItemDelegate delegate;
    paintRows(state, delegate);
}
BENCHMARK(BM_StyledDelegatePaint)->Unit(benchmark::kMillisecond);

} // namespace
