// A widget that stands for one inner widget of class T, created as its child: the proxy takes
// the inner widget's size hints, keeps the inner widget at its own size, and passes a layout
// request of the inner widget on to its own layout.
#pragma once

#include "zelkor_widgets/kit_utilities.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

template <class T> class ProxyWidget : public QWidget
{
public:
    explicit ProxyWidget(QWidget* parent = nullptr) : QWidget(parent), m_widget(new T(this)) {}
    // The inner widget goes last, in ~QWidget: as its focus leaves, it may still finish an edit.
    ~ProxyWidget() override { disconnectDescendants(this); }

    T* widget() const { return m_widget; }

    QSize sizeHint() const override { return m_widget->sizeHint(); }
    QSize minimumSizeHint() const override { return m_widget->minimumSizeHint(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        m_widget->resize(event->size());
        QWidget::resizeEvent(event);
    }

private:
    T* const m_widget;
};
