// The spaces below a space, ordered by sort number, over the space wrapper ("spaceModel"): all
// descendants or only the children, optionally the parent itself, and spaces without any page
// template hidden, shown, or shown only when a descendant (or one of their groups) has one.
#pragma once

#include "touch/qml_sort_filter_model.h"

#include <QList>

#include <set>

namespace Touch {
namespace V1 {

class QmlSpace;
class QmlSpaceObjectModel;

class QmlSpaceSortFilterModel : public QmlSortFilterModel
{
    Q_OBJECT
    Q_PROPERTY(uint parentSpaceId READ parentSpaceId WRITE setParentSpaceId)
    Q_PROPERTY(bool includeParent READ includeParent WRITE setIncludeParent)
    Q_PROPERTY(bool includeAllDescendants READ includeAllDescendants WRITE setIncludeAllDescendants)
    Q_PROPERTY(TemplatelessPageFilter templatelessPageFilterMode READ templatelessPageFilterMode
                   WRITE setTemplatelessPageFilterMode)
    Q_PROPERTY(QList<int> spaceIdsWithGroupTemplatePage READ spaceIdsWithGroupTemplatePage WRITE
                   setSpaceIdsWithGroupTemplatePage)

public:
    enum TemplatelessPageFilter {
        HideTemplatelessSpaces = 0,
        ShowTemplatelessSpaces = 1,
        ShowTemplatelessParentsOfChildrenWithTemplatePage = 2
    };
    Q_ENUM(TemplatelessPageFilter)

    explicit QmlSpaceSortFilterModel(QObject* parent = nullptr);

    uint parentSpaceId() const { return m_parentSpaceId; }
    bool includeParent() const { return m_includeParent; }
    bool includeAllDescendants() const { return m_includeAllDescendants; }
    TemplatelessPageFilter templatelessPageFilterMode() const { return m_mode; }
    QList<int> spaceIdsWithGroupTemplatePage() const { return m_spaceIdsWithGroupTemplatePage; }
    void setParentSpaceId(uint id);
    void setIncludeParent(bool include);
    void setIncludeAllDescendants(bool include);
    void setTemplatelessPageFilterMode(TemplatelessPageFilter mode);
    void setSpaceIdsWithGroupTemplatePage(const QList<int>& ids);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QmlSpace* find(const QmlSpaceObjectModel& spaces, uint id) const;
    // Both searches remember the spaces they entered, so a parent cycle in the project ends.
    bool hasTemplatedDescendant(const QmlSpaceObjectModel& spaces, const QmlSpace& space,
                                std::set<uint>& visited) const;
    bool isDescendant(const QmlSpaceObjectModel& spaces, const QmlSpace& space, uint candidate,
                      std::set<uint>& visited) const;

    uint m_parentSpaceId = uint(-1);
    bool m_includeParent = false;
    bool m_includeAllDescendants = true;
    TemplatelessPageFilter m_mode = ShowTemplatelessSpaces;
    QList<int> m_spaceIdsWithGroupTemplatePage;
};

} // namespace V1
} // namespace Touch
