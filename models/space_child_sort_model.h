// A sort proxy that orders rows by up to three roles: the first read as signed (an invalid value
// sorts first), the other two as unsigned; a role of -1 takes no part (the first and third still
// compare, as -1 on both sides). The space lists sort with it by order key, depth and number.
//
// Reading the keys means a model lookup per role (a fixture's space through the usage record, a
// combined row through its part), and a sort compares each row many times, so the keys of the
// source's top-level rows in column 0 are kept per source row once read. A row's keys are read
// again after any dataChanged over it (whatever its roles: a space change may arrive as another
// role); the whole store is dropped on row and column inserts, removals and moves, layout
// changes, resets, a new source, a new role and an explicit sort. Those signals reach the store
// before the sort handles them.
//
// A sort re-lays out its rows, with every persistent index, for each changed row whose keys
// moved it; one commit can change a thousand rows one signal each. So when the source chain
// ends in an ArchiveObjectModel, the rows changed within one of its runs of row changes are
// passed on as plain changes and the rows are sorted once when the run ends.
#pragma once

#include <QMetaObject>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <vector>

class SpaceChildSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SpaceChildSortModel(QObject* parent = nullptr);

    int primaryRole() const { return m_primaryRole; }
    int secondaryRole() const { return m_secondaryRole; }
    int tertiaryRole() const { return m_tertiaryRole; }
    // Each re-sorts only when the role differs from the current one.
    void setPrimaryRole(int role);
    void setSecondaryRole(int role);
    void setTertiaryRole(int role);

    void setSourceModel(QAbstractItemModel* source) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct SortKeys
    {
        std::int32_t first = -1;
        unsigned second = 0;
        unsigned third = 0;
        bool known = false;
    };

    void replaceRole(int& current, int role);
    SortKeys readKeys(const QModelIndex& index) const;
    SortKeys keysOf(const QModelIndex& index) const;
    void forgetRows(const QModelIndex& from, const QModelIndex& to);
    void forgetAll();
    void connectRowChangeRuns(QAbstractItemModel* source);
    void beginRowChangeRun();
    void endRowChangeRun();

    int m_primaryRole = -1;
    int m_secondaryRole = -1;
    int m_tertiaryRole = -1;
    // By source row; filled as the sort asks.
    mutable std::vector<SortKeys> m_keys;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    // Nesting of the source's runs of row changes, and whether the dynamic sort is held back
    // until the outermost one ends.
    int m_runDepth = 0;
    bool m_sortDeferred = false;
};
