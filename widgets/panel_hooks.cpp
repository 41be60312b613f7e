#include "widgets/panel_hooks.h"

#include <QWidget>

PanelHooks::~PanelHooks() = default;

void notifyPanel(QWidget* panel, const std::function<void(PanelHooks&)>& hook)
{
    if (auto* hooks = dynamic_cast<PanelHooks*>(panel))
        hook(*hooks);
}
