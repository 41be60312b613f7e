#include "widgets/plan_item_visibility_mask_widget.h"

#include "widgets/checked_item_delegate.h"
#include "widgets/plan_item_visibility_mask_access.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QEvent>
#include <QVBoxLayout>

// Compact check-mark cards; a style change reloads the check marks and repaints the list.
PlanItemVisibilityMaskWidget::PlanItemVisibilityMaskWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_view(new ShrinkWrappedListView(this)),
      m_delegate(new CheckedItemDelegate(this))
{
    m_view->setObjectName(QStringLiteral("planItemVisibilityMaskList"));
    m_view->setExpandingOrientations(ShrinkWrappedListView::ShrinkHeight);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_delegate->itemTemplate.size = CardStyle::Compact;
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(PlanItemVisibilityMaskAccess::of(engine));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    fitRows();
}

// The popover opens before the list has laid out its rows, so the rows' own size hints give
// the height that shows them all.
void PlanItemVisibilityMaskWidget::fitRows()
{
    const QAbstractItemModel* model = m_view->model();
    int height = 2 * m_view->frameWidth();
    for (int row = 0; model && row < model->rowCount(); ++row)
        height += m_view->sizeHintForRow(row);
    m_view->setMinimumHeight(height);
}

bool PlanItemVisibilityMaskWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->updateIcons();
        fitRows();
        m_view->viewport()->update();
        return true;
    }
    return QWidget::event(event);
}
