// The fixtures the RDM discovery helper will patch, one per new start address.
#pragma once

#include "widgets/util/helper/helper_page.h"

class FixtureLibrary;
class QListView;
class RdmDiscoveryHelperModel;
class RdmDiscoveryPatchFilterModel;
class TovikHeaderLabel;
class UniqueProxyModel;

class ConfirmPatchPage : public HelperPage
{
    Q_OBJECT

public:
    ConfirmPatchPage(QWidget* helper, RdmDiscoveryHelperModel& model,
                     const FixtureLibrary& library);
    ~ConfirmPatchPage() override;

    void retranslate() override;
    void enter() override;

    QListView* view() const { return m_view; }

private:
    RdmDiscoveryHelperModel& m_model;
    TovikHeaderLabel* m_header;
    UniqueProxyModel* m_unique;
    RdmDiscoveryPatchFilterModel* m_filter;
    QListView* m_view;
};
