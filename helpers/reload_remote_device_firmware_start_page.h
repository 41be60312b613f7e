// The page before a remote device's firmware reload: whether the chosen device can take the
// image the application carries for its type, or what stands in the way. The image is looked
// for once, when the page is built.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_page.h"

#include <QString>

class NodeWatcher;
class TovikHeaderLabel;

class ReloadRemoteDeviceFirmwareStartPage : public HelperPage
{
    Q_OBJECT

public:
    // The path may use a search-path prefix such as "firmware:".
    ReloadRemoteDeviceFirmwareStartPage(QWidget* helper, NodeWatcher& watcher,
                                        const QString& firmwarePath);
    ~ReloadRemoteDeviceFirmwareStartPage() override;

    bool fileFound() const { return m_fileFound; }
    bool isValid() const override;
    void retranslate() override;
    void updateStatus();

    TovikHeaderLabel* header() const { return m_header; }

private:
    NodeWatcher& m_watcher;
    DeviceReadinessChain m_chain;
    bool m_fileFound;
    TovikHeaderLabel* m_header;
};
