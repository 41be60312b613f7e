// The first page of the RDM discovery helper: whether the controller is ready for a discovery,
// or what stands in the way. Logging in is asked for on the next page.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_page.h"

class NodeWatcher;
class TovikHeaderLabel;

class RdmDiscoveryStartPage : public HelperPage
{
    Q_OBJECT

public:
    RdmDiscoveryStartPage(QWidget* helper, NodeWatcher& watcher);
    ~RdmDiscoveryStartPage() override;

    bool isValid() const override;
    void retranslate() override;

private:
    NodeWatcher& m_watcher;
    DeviceReadinessChain m_chain;
    TovikHeaderLabel* m_header;
};
