#include "widgets/plan_item_visibility_mask_widget.h"

#include "widgets/plan_item_visibility_mask_access.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QEvent>
#include <QVBoxLayout>

// The list keeps Qt's own check-box delegate until the application's checked-item delegate
// exists; a style change then only repaints the list.
PlanItemVisibilityMaskWidget::PlanItemVisibilityMaskWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_view(new ShrinkWrappedListView(this))
{
    m_view->setObjectName(QStringLiteral("planItemVisibilityMaskList"));
    m_view->setExpandingOrientations(ShrinkWrappedListView::ShrinkHeight);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setModel(PlanItemVisibilityMaskAccess::of(engine));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

bool PlanItemVisibilityMaskWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_view->viewport()->update();
        return true;
    }
    return QWidget::event(event);
}
