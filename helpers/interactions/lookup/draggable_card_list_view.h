// A frameless list of cards from which the selected drag-enabled rows are copied by dragging.
#pragma once

#include <QListView>

class DraggableCardListView : public QListView
{
    Q_OBJECT

public:
    explicit DraggableCardListView(QWidget* parent);

protected:
    // Drags the selected drag-enabled rows, always as a copy.
    void startDrag(Qt::DropActions supportedActions) override;
};
