// A list view whose width and/or height follow its rows, so a layout gives it exactly the room
// its content needs. The hint is computed lazily after a change of the rows, the model, the
// root index or the flags; a resize alone keeps it.
#pragma once

#include <QListView>
#include <QMetaObject>
#include <vector>

class ShrinkWrappedListView : public QListView
{
public:
    enum ShrinkOrientation { ShrinkWidth = 1, ShrinkHeight = 2 };

    explicit ShrinkWrappedListView(QWidget* parent = nullptr);

    int shrinkOrientations() const { return m_shrinkOrientations; }
    // Bit 1: the width follows the rows; bit 2: the height follows them.
    void setExpandingOrientations(int flags);

    void setModel(QAbstractItemModel* model) override;
    void setRootIndex(const QModelIndex& index) override;
    QSize sizeHint() const override;

protected:
    void invalidateSizeHint();

private:
    QSize computeSizeHint() const;

    mutable QSize m_cachedSizeHint{-1, -1};
    int m_shrinkOrientations = ShrinkWidth | ShrinkHeight;
    std::vector<QMetaObject::Connection> m_modelConnections;
};
