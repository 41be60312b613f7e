#include "touch/qml_identity_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class IdentitySourceProxy : public Touch::V1::QmlIdentityProxyModel
{
public:
    using QmlIdentityProxyModel::setIdentitySource;
};

QString indexText(const QModelIndex& index)
{
    if (!index.isValid())
        return QStringLiteral("root");
    return indexText(index.parent()) +
           QStringLiteral("/%1,%2").arg(index.row()).arg(index.column());
}

// Every announcement of a model, as text in the order made.
QStringList* recordAnnouncements(QAbstractItemModel& model)
{
    auto* log = new QStringList;
    QObject::connect(&model, &QObject::destroyed, [log] { delete log; });
    const auto range = [log](const char* name) {
        return [log, name](const QModelIndex& parent, int first, int last) {
            log->append(QStringLiteral("%1 %2 %3-%4")
                            .arg(QLatin1String(name), indexText(parent))
                            .arg(first)
                            .arg(last));
        };
    };
    const auto move = [log](const char* name) {
        return [log, name](const QModelIndex& from, int first, int last, const QModelIndex& to,
                           int destination) {
            log->append(QStringLiteral("%1 %2 %3-%4 %5 %6")
                            .arg(QLatin1String(name), indexText(from))
                            .arg(first)
                            .arg(last)
                            .arg(indexText(to))
                            .arg(destination));
        };
    };
    const auto layout = [log](const char* name) {
        return [log, name](const QList<QPersistentModelIndex>& parents,
                           QAbstractItemModel::LayoutChangeHint hint) {
            QStringList texts;
            for (const QPersistentModelIndex& parent : parents)
                texts.append(indexText(parent));
            log->append(QStringLiteral("%1 [%2] %3")
                            .arg(QLatin1String(name), texts.join(QLatin1Char(' ')))
                            .arg(int(hint)));
        };
    };
    using M = QAbstractItemModel;
    QObject::connect(&model, &M::rowsAboutToBeInserted, range("rowsAboutToBeInserted"));
    QObject::connect(&model, &M::rowsInserted, range("rowsInserted"));
    QObject::connect(&model, &M::rowsAboutToBeRemoved, range("rowsAboutToBeRemoved"));
    QObject::connect(&model, &M::rowsRemoved, range("rowsRemoved"));
    QObject::connect(&model, &M::columnsAboutToBeInserted, range("columnsAboutToBeInserted"));
    QObject::connect(&model, &M::columnsInserted, range("columnsInserted"));
    QObject::connect(&model, &M::columnsAboutToBeRemoved, range("columnsAboutToBeRemoved"));
    QObject::connect(&model, &M::columnsRemoved, range("columnsRemoved"));
    QObject::connect(&model, &M::rowsAboutToBeMoved, move("rowsAboutToBeMoved"));
    QObject::connect(&model, &M::rowsMoved, move("rowsMoved"));
    QObject::connect(&model, &M::columnsAboutToBeMoved, move("columnsAboutToBeMoved"));
    QObject::connect(&model, &M::columnsMoved, move("columnsMoved"));
    QObject::connect(&model, &M::layoutAboutToBeChanged, layout("layoutAboutToBeChanged"));
    QObject::connect(&model, &M::layoutChanged, layout("layoutChanged"));
    QObject::connect(&model, &M::modelAboutToBeReset,
                     [log] { log->append("modelAboutToBeReset"); });
    QObject::connect(&model, &M::modelReset, [log] { log->append("modelReset"); });
    QObject::connect(
        &model, &M::dataChanged,
        [log](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles) {
            QStringList texts;
            for (int role : roles)
                texts.append(QString::number(role));
            log->append(QStringLiteral("dataChanged %1 %2 [%3]")
                            .arg(indexText(from), indexText(to), texts.join(QLatin1Char(' '))));
        });
    QObject::connect(&model, &M::headerDataChanged, [log](Qt::Orientation o, int first, int last) {
        log->append(QStringLiteral("headerDataChanged %1 %2-%3").arg(int(o)).arg(first).arg(last));
    });
    return log;
}

// A table that moves its rows and columns, which QStandardItemModel does not.
class MovingTable : public QAbstractTableModel
{
public:
    MovingTable() : m_cells{{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}} {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cells.size();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cells.front().size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_cells[index.row()][index.column()])
                                       : QVariant();
    }
    void moveRow(int from, int to)
    {
        beginMoveRows({}, from, from, {}, to);
        m_cells.move(from, to > from ? to - 1 : to);
        endMoveRows();
    }
    void moveColumn(int from, int to)
    {
        beginMoveColumns({}, from, from, {}, to);
        for (QStringList& row : m_cells)
            row.move(from, to > from ? to - 1 : to);
        endMoveColumns();
    }

private:
    QList<QStringList> m_cells;
};

void fill(QStandardItemModel& model)
{
    model.clear();
    model.setColumnCount(2);
    for (const char* name : {"d", "b", "a", "c"}) {
        QList<QStandardItem*> row{new QStandardItem(QString::fromLatin1(name)),
                                  new QStandardItem(QStringLiteral("x"))};
        for (const char* child : {"2", "1"})
            row.front()->appendRow(new QStandardItem(QString::fromLatin1(child)));
        model.appendRow(row);
    }
}

} // namespace

// The wrappers' base takes its source by method index: whatever the source does reaches the
// views exactly as through QIdentityProxyModel, persistent indexes included.
TEST(TouchQmlIdentityProxyModel, PassesOnWhatQIdentityProxyModelPassesOn)
{
    using Step = std::function<void(QStandardItemModel&)>;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"insert rows",
         [](QStandardItemModel& m) {
             m.insertRows(1, 2);
             m.item(0)->insertRow(0, new QStandardItem(QStringLiteral("0")));
         }},
        {"remove rows", [](QStandardItemModel& m) { m.removeRows(1, 2); }},
        {"insert and remove columns",
         [](QStandardItemModel& m) {
             m.insertColumns(1, 2);
             m.removeColumns(0, 1);
         }},
        {"set data",
         [](QStandardItemModel& m) {
             m.setData(m.index(1, 0, m.index(2, 0)), QStringLiteral("y"));
             m.item(3, 1)->setData(7, Qt::UserRole + 4);
         }},
        {"set header data",
         [](QStandardItemModel& m) { m.setHeaderData(1, Qt::Horizontal, QStringLiteral("H")); }},
        {"sort", [](QStandardItemModel& m) { m.sort(0); }},
        {"reset", [](QStandardItemModel& m) { fill(m); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        QStandardItemModel source;
        fill(source);
        QIdentityProxyModel reference;
        reference.setSourceModel(&source);
        IdentitySourceProxy proxy;
        QAbstractItemModelTester tester(&proxy,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setIdentitySource(&source);
        ASSERT_EQ(proxy.sourceModel(), &source);
        const QStringList* expected = recordAnnouncements(reference);
        const QStringList* seen = recordAnnouncements(proxy);
        const QPersistentModelIndex referenceRow(reference.index(2, 0));
        const QPersistentModelIndex proxyRow(proxy.index(2, 0));
        const QPersistentModelIndex referenceChild(reference.index(0, 0, reference.index(3, 0)));
        const QPersistentModelIndex proxyChild(proxy.index(0, 0, proxy.index(3, 0)));

        step(source);

        EXPECT_FALSE(expected->isEmpty());
        EXPECT_EQ(*seen, *expected);
        EXPECT_EQ(indexText(proxyRow), indexText(referenceRow));
        EXPECT_EQ(proxyRow.data(), referenceRow.data());
        EXPECT_EQ(indexText(proxyChild), indexText(referenceChild));
        EXPECT_EQ(proxyChild.data(), referenceChild.data());
    }
}

TEST(TouchQmlIdentityProxyModel, PassesOnMovesAsQIdentityProxyModelDoes)
{
    MovingTable source;
    QIdentityProxyModel reference;
    reference.setSourceModel(&source);
    IdentitySourceProxy proxy;
    proxy.setIdentitySource(&source);
    const QStringList* expected = recordAnnouncements(reference);
    const QStringList* seen = recordAnnouncements(proxy);
    const QPersistentModelIndex referenceCell(reference.index(1, 2));
    const QPersistentModelIndex proxyCell(proxy.index(1, 2));

    source.moveRow(1, 4);
    source.moveColumn(2, 0);

    EXPECT_EQ(expected->size(), 4);
    EXPECT_EQ(*seen, *expected);
    EXPECT_EQ(indexText(proxyCell), indexText(referenceCell));
    EXPECT_EQ(proxyCell.data().toString(), QStringLiteral("f"));
}

// A second source replaces the first as QIdentityProxyModel's own setter does; a source that
// goes leaves the proxy without one.
TEST(TouchQmlIdentityProxyModel, FollowsOnlyItsLatestSourceAndLetsItGo)
{
    QStandardItemModel first;
    fill(first);
    auto second = std::make_unique<QStandardItemModel>();
    fill(*second);
    second->removeRows(0, 1);
    IdentitySourceProxy proxy;
    proxy.setIdentitySource(&first);
    int resets = 0;
    QObject::connect(&proxy, &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    proxy.setIdentitySource(second.get());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(proxy.rowCount(), 3);
    const QStringList* seen = recordAnnouncements(proxy);
    first.removeRows(0, 2);
    EXPECT_TRUE(seen->isEmpty());
    second->removeRows(0, 1);
    EXPECT_EQ(*seen, QStringList({"rowsAboutToBeRemoved root 0-0", "rowsRemoved root 0-0"}));

    second.reset();
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_EQ(proxy.rowCount(), 0);
}
