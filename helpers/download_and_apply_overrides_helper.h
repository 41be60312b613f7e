// "Download And Apply Overrides": fetches the override database of the project's controller
// (the RDM UIDs given to the project's fixtures on site) and applies it to the open project as
// one undoable change, then marks the controller's overrides applied so that its "Download and
// apply..." action turns disabled. Opened by the controller's "Download and apply..." action.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <QString>

#include <memory>

class ApplyOverridesPage;
class DownloadAndApplyOverridesStartPage;
class DownloadOverridesFailedPage;
class DownloadOverridesProgressPage;
class NodeLoginPage;
class RemoteArchiveOverrides;
class TovikAppEngine;

class DownloadAndApplyOverridesHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        LoginPage = 1,
        ProgressPage = 2,
        FailedPage = 3,
        ApplyPage = 4,
    };

    DownloadAndApplyOverridesHelper(TovikAppEngine& engine, const QString& serial, QWidget* parent);
    ~DownloadAndApplyOverridesHelper() override;

    void retranslate() override;

    RemoteArchiveOverrides& overrides() const { return *m_overrides; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    DownloadAndApplyOverridesStartPage* startPage() const { return m_startPage; }
    DownloadOverridesProgressPage* progressPage() const { return m_progressPage; }
    DownloadOverridesFailedPage* failedPage() const { return m_failedPage; }
    ApplyOverridesPage* applyPage() const { return m_applyPage; }

private:
    void createPages(TovikAppEngine& engine);
    void onStartNext();

    std::unique_ptr<RemoteArchiveOverrides> m_overrides;
    DownloadAndApplyOverridesStartPage* m_startPage = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    DownloadOverridesProgressPage* m_progressPage = nullptr;
    DownloadOverridesFailedPage* m_failedPage = nullptr;
    ApplyOverridesPage* m_applyPage = nullptr;
};
