#include "helpers/assign_controller_helper_page.h"

#include "helpers/assign_controller_helper_model.h"

#include "network/node_editor.h"

AssignControllerHelperPage::AssignControllerHelperPage(QWidget* helper,
                                                       AssignControllerHelperModel& model)
    : DiscoveredControllerHelperPage(helper, model.engine())
{
    setCheckedDevice(model.watcher().nodeKey());
    connect(&model.watcher(), &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
}

AssignControllerHelperPage::~AssignControllerHelperPage() = default;

void AssignControllerHelperPage::updateTitle()
{
    m_title =
        deviceCount() > 0 ? tr("Change controller") : tr("No %1s online").arg(deviceTypeName());
    setTitle(m_title);
}
