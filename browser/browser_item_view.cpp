#include "browser/browser_item_view.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/tovik_app_engine.h"

#include <QEvent>
#include <QListView>
#include <QPainter>

template <class Base>
BrowserItemView<Base>::BrowserItemView(TovikAppEngine& engine, QWidget* parent)
    : Base(parent), m_engine(engine)
{
    this->setFrameShape(QFrame::NoFrame);
    this->setMouseTracking(true);
    this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(this, &QAbstractItemView::entered, this,
                     [this](const QModelIndex& index) { itemHovered(index); });
    QObject::connect(this, &QAbstractItemView::viewportEntered, this,
                     [this] { resetItemUnderMouse(); });
}

template <class Base> void BrowserItemView<Base>::itemHovered(const QModelIndex&) {}

template <class Base> void BrowserItemView<Base>::resetItemUnderMouse()
{
    if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
        hover->clear();
}

template <class Base> void BrowserItemView<Base>::paintEvent(QPaintEvent* event)
{
    Base::paintEvent(event);
    const QAbstractItemModel* model = this->model();
    if (!model || model->rowCount(this->rootIndex()) != 0)
        return;
    QPainter painter(this->viewport());
    painter.setPen(this->palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(this->viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText);
}

template <class Base> bool BrowserItemView<Base>::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        resetItemUnderMouse();
    return Base::viewportEvent(event);
}

template class BrowserItemView<QListView>;
