// Spaces and their groups in one list for a page that shows both: each space of a filtered
// space list, followed by its groups ordered by user number. A snapshot, rebuilt only when one of
// its properties changes. The two models are QML's and may go at any time, so they are held
// guarded.
#pragma once

#include <QAbstractListModel>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QSortFilterProxyModel>

#include <map>
#include <vector>

namespace Touch {
namespace V1 {

class QmlGroupObjectModel;
class QmlSpaceObjectModel;

class QmlSpaceGroupModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY modelChanged)
    Q_PROPERTY(QSortFilterProxyModel* spaceSortFilterModel READ spaceSortFilterModel WRITE
                   setSpaceSortFilterModel NOTIFY modelChanged)
    Q_PROPERTY(QIdentityProxyModel* groupProxyModel READ groupProxyModel WRITE setGroupProxyModel
                   NOTIFY modelChanged)
    Q_PROPERTY(uint rootSpaceId READ rootSpaceId WRITE setRootSpaceId)
    Q_PROPERTY(bool templatelessPagesVisible READ templatelessPagesVisible WRITE
                   setTemplatelessPagesVisible)
    Q_PROPERTY(bool includeParent READ includeParent WRITE setIncludeParent)
    Q_PROPERTY(bool groupsVisible READ groupsVisible WRITE setGroupsVisible)

public:
    explicit QmlSpaceGroupModel(QObject* parent = nullptr);

    int count() const { return int(m_rows.size()); }
    QSortFilterProxyModel* spaceSortFilterModel() const { return m_spaceSortFilterModel; }
    QIdentityProxyModel* groupProxyModel() const { return m_groupProxyModel; }
    uint rootSpaceId() const { return m_rootSpaceId; }
    bool templatelessPagesVisible() const { return m_templatelessPagesVisible; }
    bool includeParent() const { return m_includeParent; }
    bool groupsVisible() const { return m_groupsVisible; }
    void setSpaceSortFilterModel(QSortFilterProxyModel* model);
    void setGroupProxyModel(QIdentityProxyModel* model);
    void setRootSpaceId(uint id);
    void setTemplatelessPagesVisible(bool visible);
    void setIncludeParent(bool include);
    void setGroupsVisible(bool visible);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void modelChanged();

private:
    enum class Kind : std::int32_t { Space = 0, Group = 1 };
    struct Row
    {
        Kind kind;
        int sourceRow;
    };

    // The listed group rows of each space, ordered by user number.
    using GroupRows = std::map<uint, std::vector<int>>;

    template <class T> void setAndRebuild(T& field, const T& value);
    void rebuild();
    GroupRows listedGroupRows(const QmlGroupObjectModel* groups) const;
    void appendGroups(const GroupRows& groups, uint spaceId);

    QPointer<QSortFilterProxyModel> m_spaceSortFilterModel;
    QPointer<QIdentityProxyModel> m_groupProxyModel;
    // Row r of the model is element r.
    std::vector<Row> m_rows;
    uint m_rootSpaceId = uint(-1);
    bool m_templatelessPagesVisible = false;
    bool m_includeParent = true;
    bool m_groupsVisible = true;
};

} // namespace V1
} // namespace Touch
