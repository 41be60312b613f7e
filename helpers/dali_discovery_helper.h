// "Discover DALI Ballasts": DALI discovery on one DALI universe of the project through the
// controller that carries its bus. The ballasts found are listed; the user readdresses one,
// resolves a clash, addresses new ballasts or all of them and lights them, then gives each a
// ballast type and commits one fixture per typed ballast in one undo step, keeping or discarding
// the existing DALI patch. The patch view runs it modally for a DALI universe.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <memory>

class AbstractDaliDiscoveryDeviceInterface;
class DaliBallastAddressPage;
class DaliBallastClashResolutionPage;
class DaliDiscoveryHelperEngine;
class DiscoveredDaliBallastsPage;
class NodeLoginPage;
class TovikAppEngine;

class DaliDiscoveryHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        LoginPage = 1,
        DiscoveryProgressPage = 2,
        BallastsPage = 3,
        AddressPage = 4,
        ClashResolutionPage = 5,
        AddressingProgressPage = 6,
        ReaddressAllProgressPage = 7,
        ConfirmOverwritePage = 8,
        AutoAssignPage = 9,
        AssignTypesPage = 10
    };

    DaliDiscoveryHelper(int universeId, TovikAppEngine& engine, QWidget* parent);
    // With a device interface of the caller's (the tests' scripted one); it is owned from then on.
    DaliDiscoveryHelper(int universeId, TovikAppEngine& engine,
                        std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> device,
                        QWidget* parent);
    ~DaliDiscoveryHelper() override;

    DaliDiscoveryHelperEngine& engine() const { return *m_helperEngine; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    DiscoveredDaliBallastsPage* ballastsPage() const { return m_ballastsPage; }
    DaliBallastAddressPage* addressPage() const { return m_addressPage; }
    DaliBallastClashResolutionPage* clashPage() const { return m_clashPage; }

    bool returnToBallasts();
    void onLoggedIn();
    void onBallastActivated(uint address);
    bool confirmResolveClash(uint address);
    bool confirmAddressBallasts();
    bool confirmReaddressAll();
    bool confirmCommit(const QString& text, const QString& confirmText);
    bool finishPatching();

    void retranslate() override;
    HelperNavigationMask enabledNavigation() const override;
    void styleChanged() override;

private:
    void createDiscoveryPages();
    void createAddressingPages();
    void createPatchingPages();
    void startPatching();
    void showTypePage();
    bool confirm(const QString& title, const QString& text, const QString& confirmText);

    TovikAppEngine& m_engine;
    std::unique_ptr<DaliDiscoveryHelperEngine> m_helperEngine;
    NodeLoginPage* m_loginPage = nullptr;
    DiscoveredDaliBallastsPage* m_ballastsPage = nullptr;
    DaliBallastAddressPage* m_addressPage = nullptr;
    DaliBallastClashResolutionPage* m_clashPage = nullptr;
};
