// An item view for a two-level model of tag sets and their tags: each set is a header and its
// tags are cards that flow left to right and wrap into lines, the headers either in a column
// beside their tags or across the width above them (also when the column and the widest tag do
// not fit side by side). The layout is computed lazily and kept, so
// hit tests and painting never ask the delegate for sizes. Used by the scene tagging grid and
// the Control tab's tag simulation.
#pragma once

#include <QAbstractItemView>
#include <QRectF>

#include <climits>
#include <vector>

class TaggingItemDelegate;

class TagsView : public QAbstractItemView
{
    Q_OBJECT
public:
    enum TagSetLayout { Beside = 0, Above = 1 };

    struct GroupLayout
    {
        QRectF headerRect;
        int lineCount = 1;
        std::vector<QRectF> itemRects;
    };

    explicit TagsView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setTagDelegate(TaggingItemDelegate* delegate);
    void setTagSetLayout(TagSetLayout layout);
    TagSetLayout tagSetLayout() const { return m_tagSetLayout; }
    void ensureLayout();

    QSize contentSize() const { return QSize(m_contentWidth, m_contentHeight); }
    const std::vector<GroupLayout>& groups() const { return m_groups; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void exited(const QModelIndex& index);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    QStyleOptionViewItem viewOptions() const override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The running state of placing one group's tags.
    struct LinePlacement
    {
        double x = 0;
        double lineOffset = 0;
        double lineHeight = 0;
    };

    void markLayoutDirty();
    // Whether the widest header and the widest tag fit side by side in the viewport.
    bool besideFits() const;
    void layoutBeside();
    void layoutAbove();
    void placeTags(int row, double left, double top, double availableWidth, GroupLayout& group,
                   LinePlacement& line, int& widestTag);
    void storeContentSize(int width, int height);
    QSize itemSize(const QModelIndex& index) const;
    QRectF layoutRect(const QModelIndex& index) const;
    QModelIndex tagAt(const QPointF& point) const;
    QModelIndex tagIndex(int group, int row) const;
    QModelIndex lastTagOf(int group) const;
    QModelIndex moveVertically(const QModelIndex& current, bool down) const;

    QPersistentModelIndex m_hoverIndex;
    TagSetLayout m_tagSetLayout = Beside;
    bool m_layoutDirty = false;
    bool m_geometryDirty = false;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_smallestLineHeight = INT_MAX;
    std::vector<GroupLayout> m_groups;
    TaggingItemDelegate* m_delegate = nullptr;
};
