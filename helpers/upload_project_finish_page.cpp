#include "helpers/upload_project_finish_page.h"

#include "property_models/controller_property_model.h"

#include "network/node_watcher.h"

UploadProjectFinishPage::UploadProjectFinishPage(QWidget* helper, NodeWatcher& watcher,
                                                 ControllerPropertyModel* model)
    : UploadFinishedPage(helper, watcher), m_model(model)
{
    connect(&watcher, &NodeWatcher::nodeChanged, this, [this] {
        if (result() == 0)
            updateSuccessText();
    });
}

UploadProjectFinishPage::~UploadProjectFinishPage() = default;

QString UploadProjectFinishPage::successText() const
{
    if (!m_model || !watcher().isRunningTestPattern())
        return QString();
    return m_model->projectStateText(watcher().displayNameWithSerial());
}
