// The state the pages of the "Discover DALI Ballasts" wizard share: the device interface it
// owns, the discover, address, readdress-all and highlight-all actions, the ballast type chosen
// for each of the 64 short addresses, the selection of the type-assignment list, the single
// ballast type the library may offer, whether the existing DALI patch is discarded, and the
// commit of the typed ballasts as patched fixtures in one undo step. Main thread only.
#pragma once

#include "model/fixture_model_key.h"
#include "model/patch_record_container.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class AbstractDaliDiscoveryDeviceInterface;
class AssignedDaliBallastTypeModel;
class DaliBallastModel;
class DaliBallastTypeMappingModel;
class NodeWatcher;
class QAction;
class TovikAppEngine;
class TovikFixtureLibraryProxyModel;

class DaliDiscoveryHelperEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int addressCount = 64;

    DaliDiscoveryHelperEngine(TovikAppEngine& engine, int universeId,
                              std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> device);
    ~DaliDiscoveryHelperEngine() override;

    AbstractDaliDiscoveryDeviceInterface* deviceInterface() const { return m_device.get(); }
    QAction* discoverAction() const { return m_discover; }
    QAction* addressAction() const { return m_address; }
    QAction* readdressAllAction() const { return m_readdressAll; }
    QAction* highlightAllAction() const { return m_highlightAll; }
    NodeWatcher* nodeWatcher() const;
    DaliBallastModel* ballastModel() const;
    DaliBallastTypeMappingModel* typeMappingModel() const { return m_mapping; }
    AssignedDaliBallastTypeModel* assignedTypeModel() const { return m_assigned; }
    TovikFixtureLibraryProxyModel* libraryProxy() const { return m_library; }
    int universeId() const { return m_universeId; }

    bool hasSingleBallastType() const { return m_singleBallastType.isComplete(); }
    const FixtureModelKey& singleBallastType() const { return m_singleBallastType; }
    QString singleBallastTypeName() const;
    void assignSingleBallastTypeToAll();

    void updateSelection(std::uint64_t selected, std::uint64_t deselected);
    bool hasSelection() const { return m_selection != 0; }
    std::uint64_t selection() const { return m_selection; }
    int selectionCheckState(const FixtureModelKey& key) const;
    void assignTypeToSelection(const FixtureModelKey& key);
    FixtureModelKey assignedType(uint address) const;
    QString assignedTypeText(uint address) const;
    bool hasAssignedTypes() const;

    bool discardExistingPatch = true;
    bool hasExistingPatch() const;
    PatchRecordContainer patchToReplace() const;
    bool commit();

    void retranslate();
    void updateStyle();

signals:
    void selectionChanged();
    void assignedTypesChanged();

private:
    void findSingleBallastType();
    void onDeviceReadyChanged(bool ready);
    void onBallastsChanged();
    void onHighlightAllToggled(bool on);
    void followHighlightBuffer();
    void clearAssignedTypes();

    TovikAppEngine& m_engine;
    int m_universeId;
    std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> m_device;
    TovikFixtureLibraryProxyModel* m_library = nullptr;
    AssignedDaliBallastTypeModel* m_assigned = nullptr;
    DaliBallastTypeMappingModel* m_mapping = nullptr;
    FixtureModelKey m_singleBallastType;
    std::uint64_t m_selection = 0;
    std::array<FixtureModelKey, addressCount> m_assignedTypes;
    QAction* m_discover = nullptr;
    QAction* m_address = nullptr;
    QAction* m_readdressAll = nullptr;
    QAction* m_highlightAll = nullptr;
};
