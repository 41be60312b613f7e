// The base of widgets that the user reorders inside a ReorderableWidgetContainer: it registers
// with its container, shows a hand cursor and reports its own deletion.
#pragma once

#include <QPointer>
#include <QWidget>

#include "zelkor_widgets/reorderable_widget_container.h"

class ReorderableWidget : public QWidget
{
public:
    explicit ReorderableWidget(ReorderableWidgetContainer* container);
    ~ReorderableWidget() override;

    ReorderableWidgetContainer* container() const { return m_container; }
    int index() const;
    // -1 appends after the container's last widget.
    void moveToContainer(ReorderableWidgetContainer* container, int index);
    void removeFromContainer();
    bool isReordering() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointer<ReorderableWidgetContainer> m_container;
};
