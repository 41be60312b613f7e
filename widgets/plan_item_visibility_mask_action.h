// The main window's canvas filter: a tool-bar action that opens the visibility list in a popover
// above its button and shows in its icon whether a kind of canvas item is hidden.
#pragma once

#include "widgets/plan_item_visibility_mask_widget.h"

#include "zelkor_widgets/popover_widget_action.h"

#include <QIcon>
#include <QPointer>

class PlanItemVisibilityMaskAccess;
class TovikAppEngine;

class PlanItemVisibilityMaskAction : public PopoverWidgetAction
{
    Q_OBJECT
public:
    PlanItemVisibilityMaskAction(TovikAppEngine& engine, QObject* parent = nullptr);
    ~PlanItemVisibilityMaskAction() override;

    PlanItemVisibilityMaskWidget* maskWidget() const { return m_widget; }

    // Reloads the two icons from the theme, then shows the fitting one.
    void loadIcons();
    void updateIcon();

private:
    PlanItemVisibilityMaskAccess* m_masks;
    // Owned; guarded because an open popover holds it as a child meanwhile.
    QPointer<PlanItemVisibilityMaskWidget> m_widget;
    QIcon m_normalIcon;
    QIcon m_activeIcon;
};
