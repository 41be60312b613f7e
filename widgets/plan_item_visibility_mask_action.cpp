#include "widgets/plan_item_visibility_mask_action.h"

#include "widgets/plan_item_visibility_mask_access.h"
#include "widgets/plan_item_visibility_mask_widget.h"

PlanItemVisibilityMaskAction::PlanItemVisibilityMaskAction(TovikAppEngine& engine, QObject* parent)
    : PopoverWidgetAction(parent), m_masks(PlanItemVisibilityMaskAccess::of(engine)),
      m_widget(new PlanItemVisibilityMaskWidget(engine))
{
    setSide(Qt::TopEdge);
    setWidget(m_widget);
    if (m_masks)
        connect(m_masks, &PlanItemVisibilityMaskAccess::itemMaskChanged, this,
                &PlanItemVisibilityMaskAction::updateIcon);
    loadIcons();
}

PlanItemVisibilityMaskAction::~PlanItemVisibilityMaskAction()
{
    delete m_widget.data();
}

void PlanItemVisibilityMaskAction::loadIcons()
{
    m_normalIcon = QIcon();
    m_normalIcon.addFile(QStringLiteral("vlrn:/icons/filter.svg"), QSize(), QIcon::Normal,
                         QIcon::Off);
    m_activeIcon = QIcon();
    m_activeIcon.addFile(QStringLiteral("vlrn:/icons/filter_active.svg"), QSize(), QIcon::Normal,
                         QIcon::On);
    updateIcon();
}

void PlanItemVisibilityMaskAction::updateIcon()
{
    setIcon(m_masks && m_masks->isAnyArrayHidden() ? m_activeIcon : m_normalIcon);
}
