// The canvas filter's popover content: the kinds of canvas item as a compact list with check
// boxes; a click toggles a kind and the masks' model stores the choice. It adds no logic.
#pragma once

#include <QWidget>

class CheckedItemDelegate;
class ShrinkWrappedListView;
class TovikAppEngine;

class PlanItemVisibilityMaskWidget : public QWidget
{
    Q_OBJECT
public:
    PlanItemVisibilityMaskWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    ShrinkWrappedListView* view() const { return m_view; }
    CheckedItemDelegate* delegate() const { return m_delegate; }

protected:
    bool event(QEvent* event) override;

private:
    void fitRows();

    ShrinkWrappedListView* m_view;
    CheckedItemDelegate* m_delegate;
};
