#include "appengine/dali_ballast_model.h"

#include <utility>

DaliBallastModel::DaliBallastModel() : QAbstractListModel(nullptr) {}

const std::vector<int>& DaliBallastModel::rows() const
{
    if (!m_rows) {
        std::vector<int> rows;
        const std::bitset<addressCount> shown = m_present | m_clash;
        for (int address = 0; address < addressCount; ++address) {
            if (shown.test(std::size_t(address)))
                rows.push_back(address);
        }
        m_rows = std::move(rows);
    }
    return *m_rows;
}

int DaliBallastModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows().size());
}

QVariant DaliBallastModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int address = rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(address + 1);
    case AddressRole:
        return QVariant::fromValue(uint(address));
    case ClashRole:
        return m_clash.test(std::size_t(address));
    default:
        return QVariant();
    }
}

int DaliBallastModel::addressAtRow(int row) const
{
    const std::vector<int>& all = rows();
    return row >= 0 && row < int(all.size()) ? all[std::size_t(row)] : -1;
}

void DaliBallastModel::reset()
{
    beginResetModel();
    m_states.fill(Unknown);
    m_randomAddresses.fill(RandomAddress());
    m_present.reset();
    m_clash.reset();
    m_rows.reset();
    endResetModel();
    emit ballastsChanged();
}

void DaliBallastModel::clearGroups()
{
    m_groups.fill(GroupEntry());
}

void DaliBallastModel::remove(int address)
{
    if (address != -1 && !isAddress(address))
        return;
    beginResetModel();
    if (address == -1) {
        m_present.reset();
        m_clash.reset();
    } else {
        m_present.reset(std::size_t(address));
        m_clash.reset(std::size_t(address));
    }
    m_rows.reset();
    emit ballastsChanged();
    endResetModel();
}

void DaliBallastModel::setState(int address, std::uint32_t state)
{
    if (!isAddress(address))
        return;
    beginResetModel();
    m_states[std::size_t(address)] = state;
    if (state == Present)
        m_present.set(std::size_t(address));
    else if (state == Clash)
        m_clash.set(std::size_t(address));
    m_rows.reset();
    endResetModel();
    emit ballastsChanged();
}

void DaliBallastModel::move(int from, int to)
{
    if (!isAddress(from) || !isAddress(to))
        return;
    m_randomAddresses[std::size_t(to)] = m_randomAddresses[std::size_t(from)];
    m_randomAddresses[std::size_t(from)] = RandomAddress();
    m_states[std::size_t(to)] = Present;
    m_states[std::size_t(from)] = Free;
    beginResetModel();
    m_present.set(std::size_t(to));
    m_present.reset(std::size_t(from));
    m_rows.reset();
    endResetModel();
    emit ballastsChanged();
}

void DaliBallastModel::swapRandomAddresses(int a, int b)
{
    if (isAddress(a) && isAddress(b))
        std::swap(m_randomAddresses[std::size_t(a)], m_randomAddresses[std::size_t(b)]);
}

void DaliBallastModel::setRandomAddress(int address, std::uint8_t low, std::uint8_t middle,
                                        std::uint8_t high)
{
    if (isAddress(address))
        m_randomAddresses[std::size_t(address)] = RandomAddress{high, middle, low};
}

void DaliBallastModel::setRandomAddressByte(int address, int byte, std::uint8_t value)
{
    if (!isAddress(address))
        return;
    RandomAddress& random = m_randomAddresses[std::size_t(address)];
    if (byte == 0)
        random.high = value;
    else if (byte == 1)
        random.middle = value;
    else if (byte == 2)
        random.low = value;
}

void DaliBallastModel::addGroupBits(int address, std::uint32_t bits)
{
    if (!isAddress(address))
        return;
    GroupEntry& entry = m_groups[std::size_t(address)];
    entry.known = true;
    entry.bits |= bits;
}

bool DaliBallastModel::hasPresent() const
{
    for (const std::uint32_t state : m_states) {
        if (state == Present)
            return true;
    }
    return false;
}

int DaliBallastModel::firstFree() const
{
    for (int address = 0; address < addressCount; ++address) {
        if (m_states[std::size_t(address)] == Free)
            return address;
    }
    return -1;
}

std::uint32_t DaliBallastModel::state(int address) const
{
    return isAddress(address) ? m_states[std::size_t(address)] : std::uint32_t(Unknown);
}

DaliBallastModel::RandomAddress DaliBallastModel::randomAddress(int address) const
{
    return isAddress(address) ? m_randomAddresses[std::size_t(address)] : RandomAddress();
}

DaliBallastModel::GroupEntry DaliBallastModel::groups(int address) const
{
    return isAddress(address) ? m_groups[std::size_t(address)] : GroupEntry();
}

bool DaliBallastModel::isPresent(int address) const
{
    return isAddress(address) && m_present.test(std::size_t(address));
}

bool DaliBallastModel::isClash(int address) const
{
    return isAddress(address) && m_clash.test(std::size_t(address));
}
