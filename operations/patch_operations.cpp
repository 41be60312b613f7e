#include "operations/patch_operations.h"

#include "operations/patch_rebuild_collector.h"
#include "operations/pendax_operations.h"

#include "model/fixture_element.h"
#include "model/universe.h"

#include "zelkor_core/app/app_user_interface.h"

#include "archive/object_access.h"

#include <QCoreApplication>
#include <QString>

namespace PendaxOperations {

namespace {

constexpr std::uint8_t freedChannelPriority = 255;

PatchRecord universePatchRecord(const PatchRecordContainer::Entry& entry)
{
    return PatchRecord(entry.elementId, std::uint32_t(entry.patchGroup), entry.address,
                       entry.channelCount);
}

// The writable universe of a fixture entry; null for pixture entries and missing universes.
Archive::ObjectPtr<Universe> patchedUniverse(const PatchRecordContainer::Entry& entry)
{
    if (!entry.isFixtureEntry())
        return Archive::ObjectPtr<Universe>();
    return Archive::editObject<Universe>(entry.universeId);
}

void writeChannelPriorities(Universe& universe, const PatchRecordContainer::Entry& entry,
                            const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size() && i < entry.channelCount; ++i)
        universe.setChannelPriority(std::size_t(entry.address) + i, bytes[i]);
}

std::vector<std::uint8_t> takeChannelPriorities(Universe& universe,
                                                const PatchRecordContainer::Entry& entry)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(entry.channelCount);
    for (std::size_t i = 0; i < entry.channelCount; ++i) {
        const std::size_t channel = std::size_t(entry.address) + i;
        bytes.push_back(universe.channelPriority(channel));
        universe.setChannelPriority(channel, freedChannelPriority);
    }
    return bytes;
}

} // namespace

void patchFixtures(const PatchRecordContainer& patch, const SavedPriorities* saved,
                   TimelineBuilder::OperationsMap& operations)
{
    if (patch.empty())
        return;
    PatchRebuildCollector collector;
    std::size_t nextSaved = 0;
    for (const PatchRecordContainer::Entry& entry : patch) {
        const Archive::ObjectPtr<Universe> universe = patchedUniverse(entry);
        if (universe)
            universe->addPatchRecord(universePatchRecord(entry));
        collector.addPatchEntry(entry);
        if (!universe || !saved || !universe->isSacn() || nextSaved >= saved->size())
            continue;
        writeChannelPriorities(*universe, entry, (*saved)[nextSaved++]);
    }
    collector.collect(operations);
}

void unpatchFixtures(const PatchRecordContainer& patch, SavedPriorities* saved,
                     TimelineBuilder::OperationsMap& operations)
{
    if (patch.empty())
        return;
    if (saved)
        saved->clear();
    PatchRebuildCollector collector;
    for (const PatchRecordContainer::Entry& entry : patch) {
        const Archive::ObjectPtr<Universe> universe = patchedUniverse(entry);
        if (universe)
            universe->removePatchRecord(universePatchRecord(entry));
        collector.addPatchEntry(entry);
        if (universe && saved && universe->isSacn())
            saved->push_back(takeChannelPriorities(*universe, entry));
    }
    collector.collect(operations);
}

bool arePatchRecordsPresent(const PatchRecordContainer& patch)
{
    for (const PatchRecordContainer::Entry& entry : patch) {
        if (!entry.isFixtureEntry())
            continue;
        const auto universe = Archive::findCurrentObject<Universe>(entry.universeId);
        if (!universe || universe->patchRecords().count(universePatchRecord(entry)) == 0)
            return false;
    }
    return true;
}

bool arePatchTargetsPresent(const PatchRecordContainer& patch)
{
    for (const PatchRecordContainer::Entry& entry : patch) {
        if (entry.isFixtureEntry() &&
            (!Archive::findCurrentObject<Universe>(entry.universeId) ||
             !Archive::findCurrentObject<FixtureElement>(entry.elementId)))
            return false;
    }
    return true;
}

bool confirmFixtureTypeChange(QWidget* parent, const QString& windowTitle)
{
    AppUserInterface* ui = userInterface();
    if (!ui)
        return false;
    AppUserInterface::Choice choice;
    choice.icon = AppUserInterface::NoIcon;
    choice.title = windowTitle;
    choice.text =
        QCoreApplication::translate("PendaxOperations", "Changing type will remove patch.");
    choice.parent = parent;
    choice.buttons = {AppUserInterface::LosePatch, AppUserInterface::Cancel};
    return ui->ask(choice) == AppUserInterface::LosePatch;
}

void collectUniversePatchRecords(const PatchCacheAccess& cache,
                                 const boost::dynamic_bitset<>& universeIds,
                                 PatchRecordContainer& patch)
{
    patch.clear();
    for (std::size_t id = universeIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = universeIds.find_next(id)) {
        const PatchRecordContainer records = cache.recordsOfUniverse(std::uint32_t(id));
        for (const PatchRecordContainer::Entry& entry : records)
            patch.insert(entry);
    }
}

} // namespace PendaxOperations
