// The KiNET power supplies that answer on the local networks, as a table: one row per supply
// (type, name, IPv4 address, MAC address, then one column per output port with the number of
// devices found on it). The application engine holds one as its member 6, built on its KiNET
// power-supply library; the KiNET output pages start and cancel discoveries and add the chosen
// rows to the project.
//
// A discovery runs KiNETAPI::discoverSupplies on each listed interface in turn (about 15 s each)
// on a detached worker thread. The worker never touches the table: it posts every answer as a
// KinetDiscoveryEvent and the end of each interface as a KinetDiscoveryStepComplete, and the
// table changes only on the main thread as it handles them. Rows stay until the next discovery;
// their in-use flags follow the open project's supplies.
#pragma once

#include "network/discovered_kinet_power_supply.h"

#include "appengine/engine_service.h"
#include "protocols/kinet_api.h"

#include "zelkor_core/models/model_helper.h"

#include <QAbstractTableModel>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KinetPowerSupplyLibrary;
class Thread;

class DiscoveredKinetPowerSupplies : public QAbstractTableModel,
                                     public ModelHelper,
                                     public EngineService
{
    Q_OBJECT

public:
    static constexpr int member = 6;
    // The engine's deactivation step at which the in-use flags are cleared.
    static constexpr int clearAddressUseStep = 35;

    enum Roles {
        TypeRole = Qt::UserRole + 1, // 257: the type, or the D text when the type is unknown
        PortCountRole,               // 258: the highest port number, 0 without ports
        ProtocolVersionRole,         // 259
        ChromasicRole,               // 260
        AddressRole,                 // 261: the IPv4 address as a number
        SortRole                     // 262
    };
    enum Columns { TypeColumn = 0, NameColumn, AddressColumn, MacColumn, FirstPortColumn };

    explicit DiscoveredKinetPowerSupplies(const KinetPowerSupplyLibrary& library,
                                          QObject* parent = nullptr);
    // Cancels a running discovery and waits for its worker.
    ~DiscoveredKinetPowerSupplies() override;

    // Empties the table and discovers on the interfaces, one after another; waits for an earlier
    // worker to end first.
    void startDiscovery(const std::vector<std::int32_t>& interfaces);
    // The running exchange ends within about a second; the remaining interfaces are skipped, but
    // each still completes its step.
    void cancelDiscovery();
    bool isDiscovering() const;
    // The interface being discovered on; -1 when no worker runs or all steps are done.
    std::int32_t currentInterface() const;
    std::uint32_t finishedSteps() const { return m_finishedSteps; }
    std::uint32_t portColumns() const { return m_portColumns; }
    // The number the events of the current run carry.
    std::uint32_t currentRun() const { return m_run; }

    const std::vector<DiscoveredKinetPowerSupply>& rows() const { return m_rows; }
    // The row of an address; -1 when none.
    int rowOfAddress(std::uint32_t address) const;

    // The in-use flag of every row from the open project's supplies; changed rows are announced.
    void refreshAddressUse();
    void clearAddressUse();

    // Applies one answer of a supply as the main thread does for each posted event.
    void applyRecord(const KiNETAPI::DiscoveryReport& record);
    // The four captures of the description pattern ("M:", "D:", "#:", "R:"); false and all empty
    // without a match.
    static bool parseDescription(const QString& description, DiscoveredKinetPowerSupply& row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) override;

    // Engine member 6: the project's KiNET supplies changed, or the project is deactivated.
    void detach(int step) override;
    void onArrayChange(int watchRow, const EngineArrayChange& change) override;
    QObject* object() override;

signals:
    // Both in steps of 100 per interface.
    void progress(unsigned current, unsigned total);

protected:
    bool event(QEvent* event) override;

private:
    void beginDiscovery();
    void resetTable();
    static void runDiscovery(void* self);
    void postRecord(KiNETAPI::DiscoveryReport& record);
    void addToPort(std::uint32_t address, std::int64_t port, std::uint32_t amount,
                   std::uint32_t& highestPort);
    void growPortColumns(std::uint32_t highestPort);
    DiscoveredKinetPowerSupply rowFromRecord(const KiNETAPI::DiscoveryReport& record) const;
    unsigned total() const;
    bool isRowEnabled(const DiscoveredKinetPowerSupply& row) const;
    QVariant portData(const DiscoveredKinetPowerSupply& row, int column, int role) const;

    const KinetPowerSupplyLibrary& m_library;
    std::vector<DiscoveredKinetPowerSupply> m_rows;
    std::map<std::uint32_t, int> m_rowByAddress;
    std::uint32_t m_portColumns = 0;
    std::uint32_t m_finishedSteps = 0;
    std::unique_ptr<Thread> m_worker;

    // Shared with the worker: written only while no worker runs.
    std::vector<std::int32_t> m_interfaces;
    std::atomic<bool> m_cancel{false};
    // The number of the current run; events of earlier runs are dropped.
    std::uint32_t m_run = 0;
};
