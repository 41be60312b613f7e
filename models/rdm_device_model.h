// The RDM devices found on one output universe of a controller, one row each, for the RDM
// discovery wizard that owns it and feeds it: identity, the project fixture bound to the UID,
// manufacturer, model, personality, the proposed fixture type, footprint, start address and RDM
// flags, with the problems marked (unknown type, type or footprint mismatch, overlapping
// addresses). Identify, personality and start address go to the devices through the universe's
// communication object; the rows without problems become the patch plan. Main thread only.
#pragma once

#include "models/rdm_personality.h"

#include "programming/presets/proposed_patch_record_container.h"

#include "protocols/dmx_slot_occupancy.h"
#include "protocols/rdm_keys.h"

#include "model/fixture_model_key.h"
#include "model/node_key.h"
#include "model/rdm_key.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class FixtureLibrary;
class RdmUniverseCommsInterface;

class RdmDeviceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles {
        DeviceIdRole = 257,
        FixtureIdRole = 258,
        SortRole = 259,
        RdmKeyRole = 260,
        ProposedTypeRole = 261
    };
    enum Status : std::uint32_t { UnknownType = 1, TypeMismatch = 2, FootprintMismatch = 4 };
    static constexpr int columns = 10;
    static constexpr std::uint32_t noFixture = 0xFFFFFFFFu;
    static constexpr std::uint64_t noSingleParameter = 256;

    struct DeviceRow
    {
        QString manufacturer;
        QString model;
        QString flags;
        std::uint32_t fixtureId = noFixture;
        FixtureModelKey fixtureKey;
        QString fixtureTypeName;
        QString fixtureName;
        std::uint32_t fixtureFootprint = 0;
        std::uint32_t status = 0;
    };

    struct DeviceType
    {
        FixtureModelKey key;
        bool found = false;
        QString name;
        std::uint64_t singleParameterId = noSingleParameter;
        std::uint32_t footprint = 0;
    };

    // The communication object comes from RdmUniverseCommsInterface::create on the node
    // controller.
    RdmDeviceModel(const Rdm::UniverseKey& universe, const FixtureLibrary& library, QObject& nodes,
                   QObject* parent = nullptr);
    ~RdmDeviceModel() override;

    void setNode(const NodeKey& key);
    void addDevice(const Rdm::DeviceInfo& device);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QModelIndex indexForDevice(const Rdm::DeviceId& uid, int column) const;
    std::pair<int, bool> rowForDevice(const Rdm::DeviceId& uid) const;

    void setIdentify(const Rdm::DeviceId& uid, bool on);
    bool isIdentifying(const Rdm::DeviceId& uid) const;
    bool setChosenType(int row, const FixtureModelKey& key);
    void setTypeForRdmKey(const RdmKey& rdmKey, const FixtureModelKey& key);
    int countDevicesWithOtherType(const RdmKey& rdmKey, const FixtureModelKey& key) const;
    void refreshFixtures();
    void dropMismatchedFixtures();
    bool hasProblems() const;
    bool hasAddressClash(const Rdm::DeviceInfo& device) const;
    void rebuildOccupancy();

    struct RowRecords
    {
        const Rdm::DeviceInfo& device;
        const DeviceRow& row;
        const DeviceType& type;
    };
    RowRecords rowAt(int row) const;
    const std::vector<Rdm::DeviceInfo>& devices() const { return m_devices; }
    // The universe's communication object, shared with the discovery run of the same universe.
    const std::shared_ptr<RdmUniverseCommsInterface>& commsInterface() const { return m_comms; }

    // Each planned record holds the device it stands for as its source.
    ProposedPatch::PatchRecordContainer patchPlan() const;
    static bool addToPatchPlan(ProposedPatch::PatchRecordContainer& plan,
                               const Rdm::DeviceInfo& device, const DeviceRow& row,
                               const DeviceType& type);

private:
    void onStartAddressChanged(const Rdm::DeviceId& uid, unsigned address);
    void onPersonalityChanged(const Rdm::DeviceId& uid, unsigned personality);
    void fillFixture(DeviceRow& row) const;
    void fillType(DeviceType& type) const;
    static void computeStatus(const Rdm::DeviceInfo& device, DeviceRow& row,
                              const DeviceType& type);
    void markDevice(const Rdm::DeviceInfo& device);
    void stopIdentifying();
    void emitColumnChanged(int column, int role);
    QVariant displayData(int row, int column) const;
    QVariant editData(int row, int column) const;
    QVariant sortData(int row, int column) const;
    QVariant toolTip(int row, int column) const;
    bool isRowValid(const QModelIndex& index) const;

    const FixtureLibrary& m_library;
    std::shared_ptr<RdmUniverseCommsInterface> m_comms;
    std::vector<Rdm::DeviceInfo> m_devices;
    std::vector<DeviceRow> m_rows;
    std::vector<DeviceType> m_types;
    DmxSlotOccupancy m_occupancy;
    Rdm::DeviceId m_identified;
    bool m_identifying = false;
};
