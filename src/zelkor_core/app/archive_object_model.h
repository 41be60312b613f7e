// Flat list model of the objects of one typed array: one row per listed object with its display
// name, the object id under role 257 ("objectId"). It stays current by applying the array's
// change signals, which its subclass forwards to applyArrayChange. Subclasses decide which
// objects are listed and how a row is named.
#pragma once

#include "archive/array_change_signal.h"
#include "archive/object_iterator.h"
#include "archive/object_slot.h"
#include "zelkor_core/containers/bitvector.h"

#include <QAbstractListModel>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cstdint>
#include <functional>
#include <list>

class QAbstractProxyModel;

class ArchiveObjectModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ObjectIdRole = Qt::UserRole + 1 };

    struct Row
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        QString name;
        // The version of the object the row last saw (kept alive by the row).
        ObjectSlot object;
        // The array slot's sequence of that version; set from object when the row is stored.
        std::uint64_t sequence = 0;
    };

    using NameOf = std::function<QString(unsigned)>;
    using ShouldNotify =
        std::function<bool(const ObjectSlot& oldVersion, const ObjectSlot& newVersion)>;

    explicit ArchiveObjectModel(QObject* parent = nullptr);
    ~ArchiveObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the id, or -1.
    int rowForObjectId(Archive::ObjectId id) const;
    // The object's column-0 index in model, through any chain of proxies over an
    // ArchiveObjectModel; invalid when the object is not shown there.
    static QModelIndex indexForObjectId(const QAbstractItemModel* model, Archive::ObjectId id);
    // The proxy row of the id for a proxy directly over an ArchiveObjectModel; -1 otherwise.
    static int proxyRowForObjectId(const QAbstractProxyModel* proxy, Archive::ObjectId id);

    // Removes the set rows, one removal signal per run of consecutive rows.
    void removeRows(const bitvector& rows);
    using QAbstractListModel::removeRows;
    // Appends the rows in list order with one insertion signal; ids must not be listed yet.
    void appendRows(std::list<Row>& rows);
    // Applies one change of the array: changed rows first (each with its own dataChanged unless
    // shouldNotify answers false), then the removals, then one insertion of the added objects.
    void applyArrayChange(const Archive::ArrayChangeSignal& change, const NameOf& nameOf,
                          const ShouldNotify& shouldNotify);

signals:
    // Around the changed rows of one applyArrayChange (each still with its own dataChanged),
    // so that a listener may handle the whole run at once, as a sort does with one re-sort.
    void rowChangesAboutToBeApplied();
    void rowChangesApplied();

protected:
    // The row at the position, null beyond the rows.
    const Row* rowAt(int row) const;
    // Replaces the row's name without a signal; the caller announces it.
    void setRowName(int row, const QString& name);
    // One model reset: without keepExisting every row goes first; then the rows are appended
    // in list order, leaving out ids that are listed already.
    void resetRows(std::list<Row>& rows, bool keepExisting);
    // One model reset to every object of the typed array of T, each named by nameOf.
    template <typename T, typename Name>
    void reloadRows(const Name& nameOf, bool keepExisting = false)
    {
        std::list<Row> rows;
        Archive::ObjectIterator<T> objects;
        while (objects.next())
            rows.push_back(Row{objects.id(), nameOf(objects.id()), objects.get().slot()});
        resetRows(rows, keepExisting);
    }
    // One model reset to no rows.
    void clearRows();
    // One dataChanged of the role over every row; nothing without rows.
    void emitAllRowsChanged(int role);

private:
    struct ById
    {
    };
    using Table = boost::multi_index_container<
        Row, boost::multi_index::indexed_by<
                 boost::multi_index::random_access<>,
                 boost::multi_index::ordered_unique<
                     boost::multi_index::tag<ById>,
                     boost::multi_index::member<Row, Archive::ObjectId, &Row::id>>>>;

    void changeRow(Archive::ObjectId id, const ObjectSlot& oldVersion, const ObjectSlot& newVersion,
                   const NameOf& nameOf, const ShouldNotify& shouldNotify);

    Table m_rows;
};
