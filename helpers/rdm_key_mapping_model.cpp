#include "helpers/rdm_key_mapping_model.h"

#include "models/rdm_device_model.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model.h"
#include "model/fixture_model_spec.h"

#include <algorithm>

namespace {

constexpr int mappingFootprintColumn = 7;

bool isUnknownEntry(const RdmKeyMappingModel::Entry& entry)
{
    return !entry.type.isComplete();
}

} // namespace

RdmKeyMappingModel::RdmKeyMappingModel(const FixtureLibrary& library, QObject* parent)
    : QAbstractListModel(parent), m_library(library)
{
}

RdmKeyMappingModel::~RdmKeyMappingModel() = default;

void RdmKeyMappingModel::setDevices(const RdmDeviceModel& devices)
{
    const bool hadUnknown = hasUnknownTypes();
    beginResetModel();
    m_entries.clear();
    for (int row = 0; row < devices.rowCount(); ++row) {
        const QModelIndex index = devices.index(row, mappingFootprintColumn);
        bool ok = false;
        const unsigned fixture = index.data(RdmDeviceModel::FixtureIdRole).toUInt(&ok);
        // A device a project fixture carries is typed from that fixture.
        if (!ok || fixture != RdmDeviceModel::noFixture)
            continue;
        Entry entry;
        entry.key = index.data(RdmDeviceModel::RdmKeyRole).value<RdmKey>();
        entry.footprint = index.data(Qt::EditRole).toUInt();
        m_entries.push_back(entry);
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                    m_entries.end());
    for (Entry& entry : m_entries) {
        entry.type = m_library.getFixtureModelDataForRdm(entry.key).key;
        entry.mode = modeForType(entry.type);
    }
    endResetModel();
    if (hasUnknownTypes() != hadUnknown)
        emit unknownTypeCountChanged();
}

bool RdmKeyMappingModel::hasUnknownTypes() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), &isUnknownEntry);
}

std::pair<FixtureModelKey, std::uint64_t> RdmKeyMappingModel::typeForKey(const RdmKey& key) const
{
    const auto found = findEntry(key);
    if (found == m_entries.end() || isUnknownEntry(*found))
        return {FixtureModelKey(), 0};
    return {found->type, found->mode};
}

std::uint64_t RdmKeyMappingModel::modeForType(const FixtureModelKey& type) const
{
    const FixtureModel* model = type.isValid() ? m_library.findFixtureModel(type) : nullptr;
    if (!model)
        return noMode;
    const FixtureModel::GroupFootprint& groups = model->patchGroupFootprint();
    return groups.size() == 1 ? groups.front().first : noMode;
}

bool RdmKeyMappingModel::setFixtureType(const RdmKey& key, const FixtureModelKey& type)
{
    const auto found = entryOf(key);
    if (found == m_entries.end())
        return false;
    const bool wasKnown = !isUnknownEntry(*found);
    found->type = type;
    found->mode = modeForType(type);
    if (wasKnown != !isUnknownEntry(*found))
        emit unknownTypeCountChanged();
    return true;
}

bool RdmKeyMappingModel::isKnown(const RdmKey& key) const
{
    const auto found = findEntry(key);
    return found != m_entries.end() && !isUnknownEntry(*found);
}

RdmKeyMappingModel::Entries::const_iterator RdmKeyMappingModel::findEntry(const RdmKey& key) const
{
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                        [](const Entry& e, const RdmKey& k) { return e.key < k; });
    return found != m_entries.end() && found->key == key ? found : m_entries.end();
}

RdmKeyMappingModel::Entries::iterator RdmKeyMappingModel::entryOf(const RdmKey& key)
{
    return m_entries.begin() + (findEntry(key) - m_entries.cbegin());
}

int RdmKeyMappingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant RdmKeyMappingModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Entry& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case RdmKeyRole:
        return QVariant::fromValue(entry.key);
    case FixtureTypeRole:
        return QVariant::fromValue(entry.type);
    case FootprintRole:
        return entry.footprint;
    default:
        return QVariant();
    }
}

bool RdmKeyMappingModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const RdmKey key = index.data(RdmKeyRole).value<RdmKey>();
    if (!setFixtureType(key, value.value<FixtureModelKey>()))
        return false;
    emit dataChanged(index, index, {});
    return true;
}
