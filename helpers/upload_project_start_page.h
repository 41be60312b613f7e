// The first page of the upload helper: whether the project can be uploaded to its controller or
// what stands in the way, and for a local controller how the project it runs compares with the
// open one. Next reads "Upload Project" for a local controller.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_page.h"

class CloudFacadeAccess;
class ControllerPropertyModel;
class NodeWatcher;
class TovikHeaderLabel;
class TovikSubtitleLabel;

class UploadProjectStartPage : public HelperPage
{
    Q_OBJECT

public:
    // The property model and the facade may be null.
    UploadProjectStartPage(QWidget* helper, NodeWatcher& watcher, ControllerPropertyModel* model,
                           const CloudFacadeAccess* cloud);
    ~UploadProjectStartPage() override;

    bool isValid() const override;
    void retranslate() override;

    void updateStatus();
    void updateProjectState();

    TovikHeaderLabel* header() const { return m_header; }
    TovikSubtitleLabel* projectStateLabel() const { return m_projectState; }

private:
    NodeWatcher& m_watcher;
    ControllerPropertyModel* m_model;
    DeviceReadinessChain m_chain;
    TovikHeaderLabel* m_header;
    TovikSubtitleLabel* m_projectState;
};
