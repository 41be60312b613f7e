// The fixture panel's group list when 2,000 selected fixtures bring the membership rows of a
// project with 1,867 groups: a reset of a membership-shaped list model (name, colour, check
// state), the panel's dynamically sorting proxy and its shrink-wrapped list view with the
// membership card delegate laying the rows out again, beside a QStandardItemModel of the same
// 1,867 check rows under a QSortFilterProxyModel in a plain QListView, in the same run. Goal: the
// panel's chain at most 3x the standard one. The membership model itself is measured with the
// item models; here its rows come from a plain list model, so only the panel's share is timed.
#include "widgets/group_membership_item_delegate.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int groupCount = 1867;

QString groupName(int id)
{
    return QStringLiteral("Group %1").arg(groupCount - id, 4, 10, QLatin1Char('0'));
}

Qt::CheckState membership(int id, int round)
{
    return Qt::CheckState((id + round) % 3);
}

// Rows shaped like the membership model's: a name, a colour and a check state.
class MembershipRows : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_states.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row();
        switch (role) {
        case Qt::DisplayRole:
            return groupName(row);
        case Qt::UserRole:
            return QColor::fromHsv((row * 37) % 360, 160, 220);
        case Qt::CheckStateRole:
            return int(m_states[std::size_t(row)]);
        default:
            return QVariant();
        }
    }
    // A new selection: every row's state changes at once.
    void select(int round)
    {
        beginResetModel();
        m_states.resize(groupCount);
        for (int id = 0; id < groupCount; ++id)
            m_states[std::size_t(id)] = membership(id, round);
        endResetModel();
    }

private:
    std::vector<Qt::CheckState> m_states;
};

void BM_PanelGroupListSelection(benchmark::State& state)
{
    MembershipRows rows;
    QSortFilterProxyModel sorted;
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&rows);
    sorted.sort(0, Qt::AscendingOrder);
    ShrinkWrappedListView view;
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setItemDelegate(new GroupMembershipItemDelegate(&view));
    view.setModel(&sorted);
    view.resize(300, 600);
    int round = 0;
    for (auto _ : state) {
        rows.select(++round);
        view.doItemsLayout();
        benchmark::DoNotOptimize(view.sizeHint());
    }
}
BENCHMARK(BM_PanelGroupListSelection)->Unit(benchmark::kMillisecond);

void BM_StandardGroupListSelection(benchmark::State& state)
{
    QStandardItemModel rows;
    QSortFilterProxyModel sorted;
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&rows);
    sorted.sort(0, Qt::AscendingOrder);
    QListView view;
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setModel(&sorted);
    view.resize(300, 600);
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The same reset: the rows are made again with their new states.
        rows.clear();
        for (int id = 0; id < groupCount; ++id) {
            auto* item = new QStandardItem(groupName(id));
            item->setCheckable(true);
            item->setData(QColor::fromHsv((id * 37) % 360, 160, 220), Qt::UserRole);
            item->setCheckState(membership(id, round));
            rows.appendRow(item);
        }
        view.doItemsLayout();
        benchmark::DoNotOptimize(view.sizeHint());
    }
}
BENCHMARK(BM_StandardGroupListSelection)->Unit(benchmark::kMillisecond);

} // namespace
