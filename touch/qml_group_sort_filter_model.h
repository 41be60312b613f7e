// The groups of one space, ordered by user number, over the group wrapper ("groupModel"); groups
// without an override page are left out unless templateless pages are visible.
#pragma once

#include "touch/qml_sort_filter_model.h"

namespace Touch {
namespace V1 {

class QmlGroup;
class QmlGroupObjectModel;

class QmlGroupSortFilterModel : public QmlSortFilterModel
{
    Q_OBJECT
    Q_PROPERTY(uint parentSpaceId READ parentSpaceId WRITE setParentSpaceId)
    Q_PROPERTY(bool templatelessPagesVisible READ templatelessPagesVisible WRITE
                   setTemplatelessPagesVisible)

public:
    explicit QmlGroupSortFilterModel(QObject* parent = nullptr);
    QmlGroupSortFilterModel(QmlGroupObjectModel* source, uint parentSpaceId, QObject* parent);

    uint parentSpaceId() const { return m_parentSpaceId; }
    bool templatelessPagesVisible() const { return m_templatelessPagesVisible; }
    void setParentSpaceId(uint id);
    void setTemplatelessPagesVisible(bool visible);

    // Whether a group is listed under a space: it must be in that space and, unless templateless
    // pages are visible, have an override page. Null is never listed.
    static bool listsGroup(const QmlGroup* group, uint parentSpaceId,
                           bool templatelessPagesVisible);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    uint m_parentSpaceId = uint(-1);
    bool m_templatelessPagesVisible = false;
};

} // namespace V1
} // namespace Touch
