// The pages of the download-and-apply helper: the start page with the controller's readiness
// ("Download" while the controller is on the local network), the download's progress, the
// failure with its reason (Retry downloads again) and the apply page whose "Apply overrides"
// takes the overrides into the project.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_info_page.h"
#include "widgets/util/helper/helper_progress_page.h"

class NodeWatcher;
class RemoteArchiveOverrides;

class DownloadAndApplyOverridesStartPage : public HelperInfoPage
{
    Q_OBJECT

public:
    DownloadAndApplyOverridesStartPage(QWidget* helper, NodeWatcher& watcher);
    ~DownloadAndApplyOverridesStartPage() override;

    bool isValid() const override;
    void retranslate() override;
    void updateStatus();

private:
    NodeWatcher& m_watcher;
    DeviceReadinessChain m_chain;
};

class DownloadOverridesProgressPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DownloadOverridesProgressPage(QWidget* helper, RemoteArchiveOverrides& overrides);
    ~DownloadOverridesProgressPage() override;

    // Leaving aborts a running download first, so its wait ends before the helper goes.
    bool leave(HelperLeaveReason reason) override;

private:
    RemoteArchiveOverrides& m_overrides;
};

class DownloadOverridesFailedPage : public HelperInfoPage
{
    Q_OBJECT

public:
    DownloadOverridesFailedPage(QWidget* helper, RemoteArchiveOverrides& overrides);
    ~DownloadOverridesFailedPage() override;

    void enter() override;
    void retranslate() override;
    // The reason of the last download's result; empty while none finished.
    QString failureText() const;

private:
    RemoteArchiveOverrides& m_overrides;
};

class ApplyOverridesPage : public HelperInfoPage
{
    Q_OBJECT

public:
    ApplyOverridesPage(QWidget* helper, RemoteArchiveOverrides& overrides);
    ~ApplyOverridesPage() override;

    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;

private:
    RemoteArchiveOverrides& m_overrides;
};
