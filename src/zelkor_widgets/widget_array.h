// WidgetArray<Widget, Layout>: a row (or column) of like widgets, grown and shrunk by count,
// whose chosen signal all goes to one receiver's slot. Hides itself while empty unless told to
// stay visible.
#pragma once

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

template <class Widget, class Layout> class WidgetArray : public QWidget
{
public:
    // Signal and slot are connect strings (SIGNAL(...) and SLOT(...)); either may be null.
    WidgetArray(QWidget* parent, const char* signal, QObject* receiver, const char* slot)
        : QWidget(parent), m_layout(new Layout(this)), m_signal(signal), m_receiver(receiver),
          m_slot(slot)
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
    }

    int count() const { return int(m_widgets.size()); }
    Widget* widgetAt(int index) const
    {
        return index >= 0 && index < count() ? m_widgets[size_t(index)] : nullptr;
    }
    Layout* arrayLayout() const { return m_layout; }

    bool keepsVisible() const { return m_keepVisible; }
    void setKeepVisible(bool keep) { m_keepVisible = keep; }

    void setCount(int n)
    {
        n = std::max(0, n);
        const int old = count();
        for (int index = old; index < n; ++index) {
            Widget* widget = createWidget();
            m_widgets.push_back(widget);
            widgetAdded(widget);
            if (m_signal && m_receiver && m_slot)
                QObject::connect(widget, m_signal, m_receiver, m_slot);
            m_layout->insertWidget(index, widget);
        }
        for (int index = old - 1; index >= n; --index) {
            Widget* widget = m_widgets[size_t(index)];
            widgetRemoved(widget);
            m_widgets.pop_back();
            delete widget;
        }
        if (!m_keepVisible && (old == 0 || n == 0))
            setVisible(n != 0);
    }

protected:
    virtual void widgetAdded(Widget*) {}
    virtual void widgetRemoved(Widget*) {}
    virtual Widget* createWidget() { return new Widget(this); }

private:
    Layout* m_layout;
    std::vector<Widget*> m_widgets;
    const char* m_signal;
    QPointer<QObject> m_receiver;
    const char* m_slot;
    bool m_keepVisible = false;
};
