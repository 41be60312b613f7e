// The first page of the controller's firmware reload: whether the controller can take the
// image the application carries, or what stands in the way, and, while the controller is
// online, the version it runs and what a reload installs. The image is looked for once, when
// the page is built.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_page.h"

#include <QString>

class NodeWatcher;
class QWidget;
class TovikHeaderLabel;
class TovikSubtitleLabel;
class TovikTitleLabel;

class ReloadControllerFirmwareStartPage : public HelperPage
{
    Q_OBJECT

public:
    // The path may use a search-path prefix such as "firmware:".
    ReloadControllerFirmwareStartPage(QWidget* helper, NodeWatcher& watcher,
                                      const QString& firmwarePath);
    ~ReloadControllerFirmwareStartPage() override;

    // Whether the path names a regular file: a folder (the prefix alone names one) is no
    // image. An empty or unreadable file counts as found; the upload page then reports it.
    static bool isFirmwareImage(const QString& path);

    bool fileFound() const { return m_fileFound; }
    bool isValid() const override;
    void retranslate() override;
    // The readiness texts, then the version texts.
    void updateStatus();

    TovikHeaderLabel* header() const { return m_header; }
    QWidget* versionBox() const { return m_versionBox; }
    TovikSubtitleLabel* runningLabel() const { return m_running; }
    TovikTitleLabel* runningVersionLabel() const { return m_runningVersion; }
    TovikSubtitleLabel* installLabel() const { return m_install; }
    TovikTitleLabel* installVersionLabel() const { return m_installVersion; }

private:
    void updateVersionInfo();

    NodeWatcher& m_watcher;
    DeviceReadinessChain m_chain;
    bool m_fileFound;
    TovikHeaderLabel* m_header;
    QWidget* m_versionBox;
    TovikSubtitleLabel* m_running;
    TovikTitleLabel* m_runningVersion;
    TovikSubtitleLabel* m_install;
    TovikTitleLabel* m_installVersion;
};
