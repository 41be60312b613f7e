// "Download Project": saves the project running on a controller of the product's own type to a
// project file and offers to open it. The user picks an online controller with a project, logs
// in when its connection is not authenticated, chooses the file, watches the transfer and ends
// on the failure (with Retry) or the success. Opened from the main menu's
// "Download Project...".
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <memory>

class DownloadProjectControllerPage;
class DownloadProjectFailedPage;
class DownloadProjectHelperModel;
class DownloadProjectProgressPage;
class DownloadProjectSavePathPage;
class DownloadProjectSucceededPage;
class NodeLoginPage;
class TovikAppEngine;

class DownloadProjectHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        ControllerPage = 0,
        LoginPage = 1,
        SavePathPage = 2,
        ProgressPage = 3,
        FailedPage = 4,
        SucceededPage = 5
    };

    // The engine must have a node controller.
    DownloadProjectHelper(TovikAppEngine& engine, QWidget* parent);
    ~DownloadProjectHelper() override;

    void retranslate() override;
    void onNext(HelperPageId current) override;

    DownloadProjectHelperModel& model() const { return *m_model; }
    DownloadProjectControllerPage* controllerPage() const { return m_controllerPage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    DownloadProjectSavePathPage* savePathPage() const { return m_savePathPage; }
    DownloadProjectProgressPage* progressPage() const { return m_progressPage; }
    DownloadProjectFailedPage* failedPage() const { return m_failedPage; }
    DownloadProjectSucceededPage* succeededPage() const { return m_succeededPage; }

private:
    std::unique_ptr<DownloadProjectHelperModel> m_model;
    DownloadProjectControllerPage* m_controllerPage;
    NodeLoginPage* m_loginPage;
    DownloadProjectSavePathPage* m_savePathPage;
    DownloadProjectProgressPage* m_progressPage;
    DownloadProjectFailedPage* m_failedPage;
    DownloadProjectSucceededPage* m_succeededPage;
};
