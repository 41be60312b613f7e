// A single-column list of a model's top-level rows shown in runs: consecutive rows with equal
// values of the grouping role form a group, and while there are two groups or more every group
// gets a one-line header with that value and a small gap below its rows. Every row has the height
// the delegate reports for an invalid index, so all geometry is arithmetic over the groups. No
// keyboard navigation, no rubber-band selection; the row under the mouse is drawn hovered.
#pragma once

#include <QAbstractItemView>
#include <QPersistentModelIndex>

#include <optional>
#include <vector>

class GroupingListView : public QAbstractItemView
{
public:
    struct Group
    {
        QPersistentModelIndex first;
        int count = 0;
    };

    explicit GroupingListView(QWidget* parent = nullptr);

    int groupingRole() const { return m_groupingRole; }
    void setGroupingRole(int role);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    const std::vector<Group>& groups() const;
    bool grouped() const;
    int headerSpace() const;
    int gapSpace() const;
    void dropGroups();
    void rowsRemovedOrMoved();
    void hoverAt(const QPoint& viewportPoint);
    void hoverUnderCursor();
    void setHoveredIndex(const QModelIndex& index);

    int m_headerHeight = 0;
    int m_groupingRole = Qt::UserRole;
    mutable std::optional<std::vector<Group>> m_groups;
    mutable QSize m_contentSize{-1, -1};
    mutable int m_rowHeight = 0;
    QPersistentModelIndex m_hoveredIndex;
    std::vector<QMetaObject::Connection> m_modelConnections;
};
