// "Discover Fixtures": RDM discovery on one output universe of the project through the project's
// controller, typing of the device kinds the library does not know, the existing patch and
// perfect clashes settled, auto-addressing and readdressing over RDM, and the devices patched as
// fixtures carrying their UIDs in one undo step. The patch view runs it modally for a universe.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/universe_address.h"

#include <QPersistentModelIndex>

#include <memory>

class AbstractHelperProgressPage;
class HelperInfoPage;
class HelperProgressPage;
class NodeLoginPage;
class RdmDiscoveryHelperInterface;
class RdmDiscoveryHelperModel;
class TovikAppEngine;
class TovikFixtureLibraryProxyModel;

class RdmDiscoveryHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        LoginPage = 1,
        DiscoveryProgressPage = 2,
        DevicesPage = 3,
        FixtureTypesPage = 4,
        SelectFixtureTypePage = 5,
        ExistingPatch = 6,
        KeepPerfectClashes = 7,
        BestFitFailed = 8,
        ConfirmReaddress = 9,
        ReaddressProgressPage = 10,
        InsufficientCapacityPage = 11,
        ConfirmPatch = 12
    };

    RdmDiscoveryHelper(TovikAppEngine& engine, const UniverseAddress& address, QWidget* parent);
    ~RdmDiscoveryHelper() override;

    RdmDiscoveryHelperModel& model() const { return *m_model; }

    void retranslate() override;
    void onNext(HelperPageId current) override;
    bool canFinish() override;

private:
    void buildPages();
    void buildTypePages();
    void continueWithTypes();
    void continueWithExistingPatch();
    void continueWithAddressing();
    void showPatchOrCapacity();
    bool confirmUnknownTypes();

    TovikAppEngine& m_engine;
    std::unique_ptr<RdmDiscoveryHelperInterface> m_interface;
    std::unique_ptr<RdmDiscoveryHelperModel> m_model;
    NodeLoginPage* m_loginPage = nullptr;
    HelperProgressPage* m_discoveryPage = nullptr;
    HelperProgressPage* m_readdressPage = nullptr;
    HelperInfoPage* m_capacityPage = nullptr;
    TovikFixtureLibraryProxyModel* m_libraryProxy = nullptr;
    QPersistentModelIndex m_typeIndex;
    unsigned m_footprintFilter = 0;
};
