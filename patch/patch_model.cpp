#include "patch/patch_model.h"

#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "zelkor_core/app/selection_manager.h"

#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/object_display_names.h"
#include "model/space.h"
#include "model/universe.h"

#include "archive/array_change.h"
#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr Archive::ArrayId universesArray = 30;

QColor spaceColourOf(Archive::ObjectId fixtureId)
{
    const std::uint32_t spaceId = UsageTracker::getContainingSpace(fixtureId);
    if (spaceId == Archive::INVALID_OBJECT)
        return QColor();
    const auto space = Archive::findObject<Space>(spaceId);
    return space ? QColor::fromRgba(space->getColour()) : QColor();
}

bool hasSeveralGroups(const FixtureModel& model)
{
    return model.patchGroupFootprint().size() > 1;
}

// The default value of each channel of one element's patch point (16-bit parameters high byte
// first; constant channels their value); answers the point's channel count.
std::uint32_t elementDefaults(const FixtureModelElement& element, std::uint64_t group,
                              std::uint8_t* values, std::uint32_t length)
{
    std::uint32_t start = 0;
    const PatchPointData* point = nullptr;
    for (const PatchPointData& candidate : element.patchPoints) {
        if (candidate.group == group) {
            point = &candidate;
            break;
        }
        start += candidate.channels;
    }
    if (!point)
        return 0;
    const std::uint32_t count = std::min<std::uint32_t>(point->channels, length);
    const auto put = [&](std::uint32_t channel, std::uint8_t value) {
        if (channel >= start && channel - start < count)
            values[channel - start] = value;
    };
    for (const auto& [function, parameter] : element.parameters) {
        Q_UNUSED(function)
        if (parameter.isVirtual || parameter.patchOffset == Parameter::noPatchOffset)
            continue;
        if (parameter.is16Bit()) {
            put(parameter.patchOffset, std::uint8_t(parameter.defaultValue >> 8));
            put(parameter.patchOffset + 1u, std::uint8_t(parameter.defaultValue & 0xFF));
        } else {
            put(parameter.patchOffset, std::uint8_t(parameter.defaultValue));
        }
    }
    for (const auto& constant : element.constants)
        put(constant.channel, constant.value);
    return point->channels;
}

std::vector<std::uint8_t> defaultValuesOf(const FixtureModel& model, std::uint64_t group,
                                          std::uint32_t channelCount)
{
    std::vector<std::uint8_t> values(channelCount, 0);
    std::uint32_t at = 0;
    for (const FixtureModelElement& element : model.elements()) {
        if (at >= channelCount)
            break;
        at += elementDefaults(element, group, values.data() + at, channelCount - at);
    }
    return values;
}

// The entry a cache record opens: the whole patch point of its fixture from the record's start.
PatchModel::Entry entryForRecord(std::int32_t index, const PatchRecordContainer::Entry& record)
{
    PatchModel::Entry entry;
    entry.index = index;
    entry.fixtureId = record.fixtureId;
    entry.address = record.address;
    entry.patchPoint = record.patchGroup;
    entry.colour = spaceColourOf(record.fixtureId);
    const auto fixture = Archive::findObject<Fixture>(record.fixtureId);
    if (fixture) {
        entry.fixtureModelId = fixture->fixtureModelId();
        if (const auto model = Archive::findObject<FixtureModel>(entry.fixtureModelId)) {
            entry.channelCount = model->patchGroupChannels(int(record.patchGroup), true);
            entry.hasSeveralPatchPoints = hasSeveralGroups(*model);
            entry.defaultValues = defaultValuesOf(*model, record.patchGroup, entry.channelCount);
            entry.highlightValues.assign(entry.channelCount, 0);
            model->highlightBytes(int(record.patchGroup), entry.highlightValues.data(),
                                  int(entry.highlightValues.size()));
        }
    }
    // A record whose model is gone still covers its own channels.
    entry.channelCount = std::max<std::uint32_t>(entry.channelCount, record.channelCount);
    entry.defaultValues.resize(entry.channelCount, 0);
    entry.highlightValues.resize(entry.channelCount, 0);
    return entry;
}

} // namespace

PatchModel::Entry PatchModel::Entry::preview(std::uint32_t channels)
{
    Entry entry;
    entry.channelCount = channels;
    entry.defaultValues.assign(channels, 0);
    entry.highlightValues.assign(channels, 0);
    return entry;
}

PatchModel::PatchModel(TovikAppEngine& engine) : m_engine(engine)
{
    connect(PatchCache::instance(), &PatchCache::patchChanged, this,
            [this](const std::set<Archive::ObjectId>& universeIds,
                   const std::set<Archive::ObjectId>&) { onPatchCacheChanged(universeIds); });
}

PatchModel::~PatchModel() = default;

std::uint16_t PatchModel::universeType() const
{
    if (!m_hasUniverse)
        return 0;
    const auto universe = Archive::findObject<Universe>(m_universeId);
    return universe ? std::uint16_t(universe->address().type()) : 0;
}

std::uint32_t PatchModel::channelCount() const
{
    if (!m_hasUniverse || !Archive::findObject<Universe>(m_universeId))
        return 0;
    switch (universeType()) {
    case 256:
        return 1536;
    case 512:
        return 64;
    case 1024:
        return 16;
    default:
        return 512;
    }
}

PatchModel::Entries::const_iterator PatchModel::entryAtChannel(std::uint32_t channel) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [channel](const Entry& entry) {
        return entry.address <= channel && channel < entry.address + entry.channelCount;
    });
}

PatchModel::Entries::const_iterator PatchModel::entryByIndex(std::int32_t index) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [index](const Entry& entry) { return entry.index == index; });
}

std::int32_t PatchModel::lowestAddress(const bitvector& selection) const
{
    for (const Entry& entry : m_entries)
        if (std::size_t(entry.index) < selection.size() && selection.test(entry.index))
            return entry.address;
    return -1;
}

void PatchModel::addRecordsOf(const Entry& entry, PatchRecordContainer& records) const
{
    const PatchRecordContainer& cache = PatchCache::instance()->records();
    const std::uint32_t first = entry.address;
    const std::uint32_t end = first + entry.channelCount;
    for (auto it = cache.lowerBound(m_universeId, std::uint16_t(first));
         it != cache.universeEnd() && it->universeId == m_universeId && it->address < end; ++it)
        if (it->isFixtureEntry() && it->fixtureId == entry.fixtureId &&
            it->patchGroup == entry.patchPoint)
            records.insert(*it);
}

PatchRecordContainer PatchModel::recordsFor(const bitvector& selection) const
{
    PatchRecordContainer records;
    for (const Entry& entry : m_entries)
        if (std::size_t(entry.index) < selection.size() && selection.test(entry.index))
            addRecordsOf(entry, records);
    return records;
}

PatchRecordContainer PatchModel::recordsOverlapping(const bitvector& channels) const
{
    PatchRecordContainer records;
    for (const Entry& entry : m_entries) {
        const std::size_t end =
            std::min<std::size_t>(entry.address + entry.channelCount, channels.size());
        for (std::size_t channel = entry.address; channel < end; ++channel)
            if (channels.test(channel)) {
                addRecordsOf(entry, records);
                break;
            }
    }
    return records;
}

QString PatchModel::label(const Entry& entry) const
{
    QString text = fixtureDisplayName(entry.fixtureId);
    if (!entry.hasSeveralPatchPoints)
        return text;
    QString point;
    if (const auto model = Archive::findObject<FixtureModel>(entry.fixtureModelId))
        point = model->patchGroupName(std::uint32_t(entry.patchPoint));
    if (point.isEmpty())
        point = QCoreApplication::translate("QObject", "Unknown", "Patch point name");
    return text + QStringLiteral(" (") + point + QLatin1Char(')');
}

void PatchModel::setSelectedRows(const bitvector& selection)
{
    m_selectedRows = selection;
    emit selectionChanged();
}

std::int32_t PatchModel::currentUniverse() const
{
    return m_hasUniverse ? std::int32_t(m_universeId) : -1;
}

std::vector<int> PatchModel::selectedRows() const
{
    std::vector<int> rows;
    for (auto bit = m_selectedRows.find_first(); bit != bitvector::npos;
         bit = m_selectedRows.find_next(bit))
        rows.push_back(int(bit));
    return rows;
}

bool PatchModel::rowChannels(int row, RowChannels& channels) const
{
    const auto entry = entryByIndex(row);
    if (entry == m_entries.end())
        return false;
    channels.firstChannel = entry->address;
    channels.values = entry->highlightValues;
    return true;
}

void PatchModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (!deselected.contains(universesArray) && !selected.contains(universesArray))
        return;
    auto* access = m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    if (!access)
        return;
    const bitvector& universes = access->selectionManager().selection(universesArray);
    if (universes.count() == 1)
        setUniverse(Archive::ObjectId(universes.find_first()));
    else
        clearUniverse();
}

void PatchModel::onFixturesChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<Fixture> change(signal);
    for (const auto& [before, after] : change.changed)
        if (before && after && !(before->userId() == after->userId())) {
            emit patchChanged();
            return;
        }
}

void PatchModel::onFixtureInstancesChanged(const Archive::ArrayChangeSignal&)
{
    recolour();
    emit patchChanged();
}

void PatchModel::onSpacesChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<Space> change(signal);
    for (const auto& [before, after] : change.changed)
        if (before && after && before->getColour() != after->getColour()) {
            recolour();
            emit patchChanged();
            return;
        }
}

void PatchModel::setUniverse(Archive::ObjectId universeId)
{
    if (m_hasUniverse && universeId == m_universeId)
        return;
    emit universeAboutToChange();
    m_universeId = universeId;
    m_hasUniverse = true;
    m_selectedRows.clear();
    rebuild();
    emit universeChanged(std::int32_t(universeId));
}

void PatchModel::clearUniverse()
{
    if (!m_hasUniverse)
        return;
    emit universeAboutToChange();
    m_hasUniverse = false;
    m_universeId = Archive::INVALID_OBJECT;
    m_selectedRows.clear();
    if (!m_entries.empty()) {
        m_entries.clear();
        emit patchChanged();
    }
    emit universeChanged(-1);
}

void PatchModel::onPatchCacheChanged(const std::set<Archive::ObjectId>& universeIds)
{
    if (m_hasUniverse && universeIds.count(m_universeId))
        rebuild();
}

void PatchModel::rebuild()
{
    m_entries.clear();
    if (m_hasUniverse && Archive::findObject<Universe>(m_universeId)) {
        const PatchRecordContainer& cache = PatchCache::instance()->records();
        std::int32_t index = 0;
        auto it = cache.lowerBound(m_universeId, 0);
        while (it != cache.universeEnd() && it->universeId == m_universeId) {
            if (!it->isFixtureEntry()) {
                ++it;
                continue;
            }
            m_entries.push_back(entryForRecord(index++, *it));
            const std::uint32_t end = m_entries.back().address + m_entries.back().channelCount;
            while (it != cache.universeEnd() && it->universeId == m_universeId && it->address < end)
                ++it;
        }
    }
    emit patchChanged();
}

void PatchModel::recolour()
{
    for (Entry& entry : m_entries)
        entry.colour = spaceColourOf(entry.fixtureId);
}
