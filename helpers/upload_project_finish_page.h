// The upload helper's last page: the result of the transfer with Retry after a failure; after a
// success to a controller that runs a test pattern it tells where to turn the rotary dial.
#pragma once

#include "helpers/upload_finished_page.h"

class ControllerPropertyModel;

class UploadProjectFinishPage : public UploadFinishedPage
{
    Q_OBJECT

public:
    // The property model may be null.
    UploadProjectFinishPage(QWidget* helper, NodeWatcher& watcher, ControllerPropertyModel* model);
    ~UploadProjectFinishPage() override;

    QString successText() const override;

private:
    ControllerPropertyModel* m_model;
};
