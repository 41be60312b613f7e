#include "network/discovered_kinet_power_supplies.h"

#include "network/kinet_discovery_event.h"

#include "appengine/usage_tracker.h"
#include "fixture_library/kinet_power_supply_library.h"
#include "protocols/ipv4.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/thread.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// A port list is one byte wide: port numbers outside 1 to 255 name no port. Without this bound
// a 32-bit or negative port word would insert billions of columns.
constexpr std::int64_t highestKinetPortNumber = 255;
constexpr int kinetWorkerPriority = 3;
constexpr unsigned kinetStepSize = 100;

bool isKinetPortNumber(std::int64_t port)
{
    return port >= 1 && port <= highestKinetPortNumber;
}

QString kinetMacText(const std::array<std::uint8_t, 6>& mac)
{
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3],
                             mac[4], mac[5]);
}

qulonglong kinetMacNumber(const std::array<std::uint8_t, 6>& mac)
{
    qulonglong number = 0;
    for (const std::uint8_t byte : mac)
        number = (number << 8) | byte;
    return number;
}

QColor kinetRowTextColour(bool disabled)
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(disabled ? QPalette::Disabled : QPalette::Active, QPalette::Text);
}

} // namespace

DiscoveredKinetPowerSupplies::DiscoveredKinetPowerSupplies(const KinetPowerSupplyLibrary& library,
                                                           QObject* parent)
    : QAbstractTableModel(parent), m_library(library)
{
}

DiscoveredKinetPowerSupplies::~DiscoveredKinetPowerSupplies()
{
    // A worker waited for without cancelling would hold the engine's teardown for up to 15 s
    // per interface still to go.
    if (m_worker) {
        cancelDiscovery();
        m_worker->wait();
    }
}

void DiscoveredKinetPowerSupplies::startDiscovery(const std::vector<std::int32_t>& interfaces)
{
    if (m_worker) {
        m_worker->wait();
        m_worker.reset();
    }
    m_finishedSteps = 0;
    m_interfaces = interfaces;
    m_cancel.store(false);
    ++m_run;
    beginDiscovery();
}

void DiscoveredKinetPowerSupplies::beginDiscovery()
{
    resetTable();
    emit progress(0, total());
    if (m_worker) {
        m_worker->wait();
        m_worker.reset();
    }
    m_worker = std::make_unique<Thread>();
    m_worker->start(&DiscoveredKinetPowerSupplies::runDiscovery, this, "Thread",
                    kinetWorkerPriority);
}

void DiscoveredKinetPowerSupplies::cancelDiscovery()
{
    m_cancel.store(true);
    KiNETAPI::cancelDiscovery();
}

bool DiscoveredKinetPowerSupplies::isDiscovering() const
{
    return m_worker && m_worker->isRunning();
}

std::int32_t DiscoveredKinetPowerSupplies::currentInterface() const
{
    if (!isDiscovering() || m_finishedSteps >= m_interfaces.size())
        return -1;
    return m_interfaces[m_finishedSteps];
}

int DiscoveredKinetPowerSupplies::rowOfAddress(std::uint32_t address) const
{
    const auto found = m_rowByAddress.find(address);
    return found == m_rowByAddress.end() ? -1 : found->second;
}

unsigned DiscoveredKinetPowerSupplies::total() const
{
    return unsigned(m_interfaces.size()) * kinetStepSize;
}

void DiscoveredKinetPowerSupplies::resetTable()
{
    beginResetModel();
    m_rows.clear();
    m_rowByAddress.clear();
    m_portColumns = 0;
    endResetModel();
}

void DiscoveredKinetPowerSupplies::runDiscovery(void* self)
{
    auto* model = static_cast<DiscoveredKinetPowerSupplies*>(self);
    const std::uint32_t run = model->m_run;
    const KiNETAPI::DiscoveryCallback callback = [model](KiNETAPI::DiscoveryReport& record) {
        model->postRecord(record);
    };
    for (const std::int32_t interface : model->m_interfaces) {
        if (!model->m_cancel.load())
            KiNETAPI::discoverSupplies(std::uint32_t(interface), callback);
        QCoreApplication::postEvent(model, new KinetDiscoveryStepComplete(run));
    }
}

void DiscoveredKinetPowerSupplies::postRecord(KiNETAPI::DiscoveryReport& record)
{
    // A cancel that came while the exchange was still opening its link found no link to stop;
    // the exchange's own reports (at least one a second) pass it on.
    if (m_cancel.load())
        KiNETAPI::cancelDiscovery();
    QCoreApplication::postEvent(this, new KinetDiscoveryEvent(record, m_run));
}

bool DiscoveredKinetPowerSupplies::event(QEvent* event)
{
    if (event->type() == KinetDiscoveryEvent::eventType()) {
        const auto* discovery = static_cast<KinetDiscoveryEvent*>(event);
        if (discovery->run() != m_run)
            return true;
        const KiNETAPI::DiscoveryReport& record = discovery->record();
        if (record.kind == KiNETAPI::DiscoveryReport::Progress) {
            // Progress belongs to a step still running; it never runs past the total.
            if (m_finishedSteps >= m_interfaces.size())
                return true;
            // A step reaches its hundred only when it completes: the exchange's last report may
            // say 100 while the worker still has to post the step's end, and a total reached
            // early would let the pages take the discovery for finished.
            const unsigned percent = unsigned(std::clamp<std::int32_t>(record.number, 0, 99));
            emit progress(m_finishedSteps * kinetStepSize + percent, total());
        } else {
            applyRecord(record);
        }
        return true;
    }
    if (event->type() == KinetDiscoveryStepComplete::eventType()) {
        if (static_cast<KinetDiscoveryStepComplete*>(event)->run() != m_run)
            return true;
        if (m_finishedSteps < m_interfaces.size())
            ++m_finishedSteps;
        emit progress(m_finishedSteps * kinetStepSize, total());
        return true;
    }
    return QAbstractTableModel::event(event);
}

bool DiscoveredKinetPowerSupplies::parseDescription(const QString& description,
                                                    DiscoveredKinetPowerSupply& row)
{
    static const QRegularExpression pattern(
        QStringLiteral("M:(.+)\\sD:(.+)\\s#:((?:.(?!R:))*)(?:\\sR:(.+))?"));
    const QRegularExpressionMatch match = pattern.match(description);
    if (!match.hasMatch()) {
        row.mText.clear();
        row.dText.clear();
        row.numberText.clear();
        row.rText.clear();
        return false;
    }
    row.mText = match.captured(1);
    row.dText = match.captured(2);
    row.numberText = match.captured(3);
    row.rText = match.captured(4);
    return true;
}

DiscoveredKinetPowerSupply
DiscoveredKinetPowerSupplies::rowFromRecord(const KiNETAPI::DiscoveryReport& record) const
{
    DiscoveredKinetPowerSupply row;
    row.address = record.address;
    row.mac = record.mac;
    row.serial = record.value64;
    row.protocolVersion = std::uint8_t(record.number & 0xFF);
    row.name = QString::fromUtf8(record.text2);
    row.inUse = UsageTracker::isKinetPowerSupplyAddressUsed(record.address);
    parseDescription(QString::fromUtf8(record.text1), row);
    return row;
}

void DiscoveredKinetPowerSupplies::applyRecord(const KiNETAPI::DiscoveryReport& record)
{
    std::uint32_t highestPort = 0;
    switch (record.kind) {
    case KiNETAPI::DiscoveryReport::SupplyFound: {
        if (m_rowByAddress.count(record.address))
            break;
        DiscoveredKinetPowerSupply row = rowFromRecord(record);
        const QModelIndex type = m_library.indexForSerial(row.productCode());
        if (type.isValid()) {
            row.typeName = type.data(KinetPowerSupplyLibrary::NameRole).toString();
            row.chromasic = type.data(KinetPowerSupplyLibrary::ChromasicRole).toBool();
            const std::uint32_t count =
                std::min<std::uint32_t>(type.data(KinetPowerSupplyLibrary::PortCountRole).toUInt(),
                                        std::uint32_t(highestKinetPortNumber));
            for (std::uint32_t port = 1; port <= count; ++port)
                row.ports.emplace(port, 0);
            highestPort = count;
        }
        const int at = int(m_rows.size());
        beginInsertRows(QModelIndex(), at, at);
        m_rowByAddress.emplace(row.address, at);
        m_rows.push_back(std::move(row));
        endInsertRows();
        break;
    }
    case KiNETAPI::DiscoveryReport::PortTable: {
        const int at = rowOfAddress(record.address);
        if (at < 0)
            break;
        DiscoveredKinetPowerSupply& row = m_rows[std::size_t(at)];
        for (const auto& entry : record.ports) {
            if (!isKinetPortNumber(entry.first))
                continue;
            row.ports[entry.first] = 0;
            highestPort = std::max<std::uint32_t>(highestPort, entry.first);
        }
        if (m_portColumns != 0 && highestPort != 0)
            emitDataChanged(
                index(at, FirstPortColumn),
                index(at, int(FirstPortColumn - 1 + std::min(highestPort, m_portColumns))));
        break;
    }
    case KiNETAPI::DiscoveryReport::PortValue32:
        addToPort(record.address, record.number, 1, highestPort);
        break;
    case KiNETAPI::DiscoveryReport::PortSum32:
        addToPort(record.address, record.number, record.value32, highestPort);
        break;
    case KiNETAPI::DiscoveryReport::PortValue64:
    case KiNETAPI::DiscoveryReport::PortValue48:
        addToPort(record.address, std::uint32_t(record.number) & 0xFFFFu, 1, highestPort);
        break;
    default:
        break;
    }
    growPortColumns(highestPort);
}

void DiscoveredKinetPowerSupplies::addToPort(std::uint32_t address, std::int64_t port,
                                             std::uint32_t amount, std::uint32_t& highestPort)
{
    const int at = rowOfAddress(address);
    if (at < 0 || !isKinetPortNumber(port))
        return;
    std::uint32_t& count = m_rows[std::size_t(at)].ports[std::uint32_t(port)];
    // A count report near the 32-bit limit stops at it instead of wrapping to a small number.
    count = amount > std::numeric_limits<std::uint32_t>::max() - count
                ? std::numeric_limits<std::uint32_t>::max()
                : count + amount;
    highestPort = std::max(highestPort, std::uint32_t(port));
    if (std::uint32_t(port) <= m_portColumns) {
        const QModelIndex cell = index(at, int(FirstPortColumn - 1 + port));
        emitDataChanged(cell, cell);
    }
}

void DiscoveredKinetPowerSupplies::growPortColumns(std::uint32_t highestPort)
{
    if (highestPort <= m_portColumns)
        return;
    beginInsertColumns(QModelIndex(), int(FirstPortColumn + m_portColumns),
                       int(FirstPortColumn - 1 + highestPort));
    m_portColumns = highestPort;
    endInsertColumns();
}

void DiscoveredKinetPowerSupplies::refreshAddressUse()
{
    bitvector changed(m_rows.size());
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const bool used = UsageTracker::isKinetPowerSupplyAddressUsed(m_rows[row].address);
        if (used != m_rows[row].inUse) {
            m_rows[row].inUse = used;
            changed.set(row);
        }
    }
    emitBatchedDataChanged(this, changed, -1, -1);
}

void DiscoveredKinetPowerSupplies::clearAddressUse()
{
    bitvector changed(m_rows.size());
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].inUse) {
            m_rows[row].inUse = false;
            changed.set(row);
        }
    }
    emitBatchedDataChanged(this, changed, -1, -1);
}

int DiscoveredKinetPowerSupplies::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DiscoveredKinetPowerSupplies::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FirstPortColumn + m_portColumns);
}

QVariant DiscoveredKinetPowerSupplies::headerData(int section, Qt::Orientation orientation,
                                                  int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QVariant();
    switch (section) {
    case TypeColumn:
        return tr("Type");
    case NameColumn:
        return tr("Name");
    case AddressColumn:
        return tr("IP Address");
    case MacColumn:
        return tr("MAC Address");
    default:
        return tr("Port %1").arg(section - FirstPortColumn + 1);
    }
}

bool DiscoveredKinetPowerSupplies::isRowEnabled(const DiscoveredKinetPowerSupply& row) const
{
    return !row.inUse && !row.ports.empty();
}

QVariant DiscoveredKinetPowerSupplies::portData(const DiscoveredKinetPowerSupply& row, int column,
                                                int role) const
{
    const auto port = row.ports.find(std::uint32_t(column - FirstPortColumn + 1));
    const bool present = port != row.ports.end();
    switch (role) {
    case Qt::DisplayRole:
    case SortRole:
        return present ? QVariant(uint(port->second)) : QVariant();
    case Qt::BackgroundRole:
        return present
                   ? QVariant()
                   : QVariant(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Base));
    default:
        return QVariant();
    }
}

QVariant DiscoveredKinetPowerSupplies::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const DiscoveredKinetPowerSupply& row = m_rows[std::size_t(index.row())];
    const QString type = row.typeName.isEmpty() ? row.dText : row.typeName;
    switch (role) {
    case Qt::ForegroundRole:
        return kinetRowTextColour(!isRowEnabled(row));
    case TypeRole:
        return type;
    case PortCountRole:
        return uint(row.portCount());
    case ProtocolVersionRole:
        return uint(row.protocolVersion);
    case ChromasicRole:
        return row.chromasic;
    case AddressRole:
        return uint(row.address);
    default:
        break;
    }
    if (role != Qt::DisplayRole && role != SortRole && role != Qt::BackgroundRole)
        return QVariant();
    switch (index.column()) {
    case TypeColumn:
        return role == Qt::BackgroundRole ? QVariant() : QVariant(type);
    case NameColumn:
        return role == Qt::BackgroundRole ? QVariant() : QVariant(row.name);
    case AddressColumn:
        if (role == Qt::BackgroundRole)
            return QVariant();
        return role == SortRole ? QVariant(uint(row.address)) : QVariant(ipv4ToString(row.address));
    case MacColumn:
        if (role == Qt::BackgroundRole)
            return QVariant();
        return role == SortRole ? QVariant(kinetMacNumber(row.mac))
                                : QVariant(kinetMacText(row.mac));
    default:
        return portData(row, index.column(), role);
    }
}

Qt::ItemFlags DiscoveredKinetPowerSupplies::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    return isRowEnabled(m_rows[std::size_t(index.row())]) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                          : Qt::NoItemFlags;
}

void DiscoveredKinetPowerSupplies::emitDataChanged(const QModelIndex& topLeft,
                                                   const QModelIndex& bottomRight)
{
    emit dataChanged(topLeft, bottomRight, {});
}

void DiscoveredKinetPowerSupplies::detach(int step)
{
    if (step == clearAddressUseStep)
        clearAddressUse();
}

void DiscoveredKinetPowerSupplies::onArrayChange(int, const EngineArrayChange&)
{
    refreshAddressUse();
}

QObject* DiscoveredKinetPowerSupplies::object()
{
    return this;
}
