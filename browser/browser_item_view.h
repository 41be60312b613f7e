// The list views of the project browser's tiles: frameless, mouse-tracking lists that report the
// row under the pointer to the plan (so the plan highlights the hovered object), clear that
// report when the pointer leaves or reaches the empty area, and draw a text over an empty list.
// One subclass per object kind says what a hovered row is.
#pragma once

#include <QAbstractItemView>
#include <QString>

class QListView;
class TovikAppEngine;

template <class Base> class BrowserItemView : public Base
{
public:
    BrowserItemView(TovikAppEngine& engine, QWidget* parent);

    // Drawn centred over the viewport while the list shows no rows; the browser sets it.
    QString emptyText;

    // Reports the row to the hover record; nothing in the base.
    virtual void itemHovered(const QModelIndex& index);
    void resetItemUnderMouse();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    TovikAppEngine& engine() const { return m_engine; }

private:
    TovikAppEngine& m_engine;
};

extern template class BrowserItemView<QListView>;
