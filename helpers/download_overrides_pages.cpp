#include "helpers/download_overrides_pages.h"

#include "helpers/remote_archive_overrides.h"

#include "network/node_watcher.h"

#include "protocols/size_text.h"

#include <QCoreApplication>

DownloadAndApplyOverridesStartPage::DownloadAndApplyOverridesStartPage(QWidget* helper,
                                                                       NodeWatcher& watcher)
    : HelperInfoPage(helper), m_watcher(watcher),
      m_chain(DeviceReadinessChain::DownloadAndApplyOverrides)
{
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateStatus();
        emit validityChanged();
    });
}

DownloadAndApplyOverridesStartPage::~DownloadAndApplyOverridesStartPage() = default;

bool DownloadAndApplyOverridesStartPage::isValid() const
{
    return m_watcher.isLocal();
}

void DownloadAndApplyOverridesStartPage::retranslate()
{
    updateStatus();
    emit validityChanged();
}

void DownloadAndApplyOverridesStartPage::updateStatus()
{
    setTitle(m_chain.title(m_watcher));
    setDescription(m_chain.description(m_watcher));
    setNextButtonText(m_chain.nextButtonText(m_watcher));
}

DownloadOverridesProgressPage::DownloadOverridesProgressPage(QWidget* helper,
                                                             RemoteArchiveOverrides& overrides)
    : HelperProgressPage(helper), m_overrides(overrides)
{
    work = [this](ProgressHandler& handler) { m_overrides.downloadOverrides(handler); };
}

DownloadOverridesProgressPage::~DownloadOverridesProgressPage() = default;

bool DownloadOverridesProgressPage::leave(HelperLeaveReason reason)
{
    m_overrides.cancel();
    return HelperProgressPage::leave(reason);
}

DownloadOverridesFailedPage::DownloadOverridesFailedPage(QWidget* helper,
                                                         RemoteArchiveOverrides& overrides)
    : HelperInfoPage(helper), m_overrides(overrides)
{
}

DownloadOverridesFailedPage::~DownloadOverridesFailedPage() = default;

void DownloadOverridesFailedPage::enter()
{
    retranslate();
}

void DownloadOverridesFailedPage::retranslate()
{
    const std::int32_t result = m_overrides.isFinished() ? m_overrides.result() : 0;
    setTitle(result == RemoteArchiveOverrides::NothingToApply ||
                     result == RemoteArchiveOverrides::NotAnOverrideFile
                 ? tr("The overrides cannot be applied.")
                 : tr("The download failed."));
    setDescription(failureText());
    setNextButtonText(tr("Retry"));
}

QString DownloadOverridesFailedPage::failureText() const
{
    if (!m_overrides.isFinished())
        return {};
    const QString name = m_overrides.watcher().displayNameWithSerial();
    switch (m_overrides.result()) {
    case RemoteArchiveOverrides::NotStarted:
        return tr("The download didn't start. Check that %1 is online.").arg(name);
    case RemoteArchiveOverrides::TimedOut:
        return tr("%1 took too long to respond.").arg(name);
    case RemoteArchiveOverrides::WriteError:
        return tr("There was an error writing the file to disk.");
    case RemoteArchiveOverrides::ConnectionError:
        return tr("The connection to %1 encountered an error.").arg(name);
    case RemoteArchiveOverrides::ControllerError:
        return tr("An unknown error occurred at %1.").arg(name);
    case RemoteArchiveOverrides::NothingToApply:
        return tr("%1 sent no overrides: there is nothing to apply.").arg(name);
    case RemoteArchiveOverrides::NotAnOverrideFile:
        return tr("What %1 sent is not an override file.").arg(name);
    case RemoteArchiveOverrides::TooLarge:
        return tr("%1 sent more than %2, far more than any override file holds. The download "
                  "was stopped.")
            .arg(name, sizeText(std::uint64_t(m_overrides.downloadLimit())));
    default:
        return tr("An unknown error occurred.");
    }
}

ApplyOverridesPage::ApplyOverridesPage(QWidget* helper, RemoteArchiveOverrides& overrides)
    : HelperInfoPage(helper), m_overrides(overrides)
{
}

ApplyOverridesPage::~ApplyOverridesPage() = default;

void ApplyOverridesPage::retranslate()
{
    setTitle(tr("The download is complete"));
    setDescription(tr("Press Apply overrides to apply them to the project."));
    setFinishButtonText(tr("Apply overrides"));
}

bool ApplyOverridesPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel)
        return true;
    if (reason != HelperLeaveReason::Finish)
        return false;
    if (m_overrides.applyOverrides())
        return true;
    execNotice(tr("The overrides failed to apply to the project."), QString(), tr("Ok"));
    return false;
}
