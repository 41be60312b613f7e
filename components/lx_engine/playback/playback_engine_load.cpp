// Loading the project's programming into the engine and clearing it again.
#include "components/lx_engine/playback/playback_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/fixture_model_dali_record.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/universe.h"

#include "zelkor_core/assertions.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>

namespace {

constexpr const char* loadSource = "playback/playback_engine";
// The pending-change bit that makes the engine thread re-read the timelines.
constexpr std::uint32_t timelinesChangedBit = 0x800;

} // namespace

void PlaybackEngine::reportLoadSkip(const std::string& what, std::int64_t id, unsigned line)
{
    // One report per kind of fault and load, so a damaged project does not flood the log.
    if (m_reportedLoadSkips.insert(what).second)
        reportError("Skipping " + what + " " + std::to_string(id), line, loadSource);
}

void PlaybackEngine::loadProgramming(const QString& folder, bool keepFaders)
{
    if (isRunning())
        reportAssertionFailure("Trap: 'isRunning()' is TRUE", 255, loadSource);
    // Held for the whole load, as the change application holds it: the flat API's lookups on
    // other threads wait for consistent tables. Nothing called from here may take it again.
    std::lock_guard<std::mutex> changeLock(m_changeMutex);
    m_reportedLoadSkips.clear();
    // A second load starts from cleared tables, so nothing is built twice.
    clearTables();
    {
        std::lock_guard<std::mutex> lock(m_frameArrayFolderMutex);
        m_frameArrayFolder = folder + "/" + "framearrays" + "/";
    }

    m_periodMs = defaultPeriodMs;
    if (m_frozen)
        m_savedRate = fullRate;
    else
        setRate(fullRate);
    m_firstTick = true;
    m_hold.store(true);

    loadLookups();
    std::vector<UniversePatchRecord> patches;
    loadOutputSets(patches);
    loadPlayFixElements();
    patchUniverses(patches);
    loadPixelMatrices();
    loadPlaybacks();
    loadObjectTables();
    if (const auto properties = Archive::findObject<ProjectProperties>(0))
        m_overrides[0]->properties.value1 = properties->mainPlaybackValue();
    loadServices(keepFaders);
}

void PlaybackEngine::loadLookups()
{
    for (Archive::ObjectIterator<Fixture> it; it.next();)
        m_lookups.fixtureNumbers.emplace(it.get()->userId().number(), it.id());
    for (Archive::ObjectIterator<Group> it; it.next();) {
        if (it.id() != 0)
            m_lookups.groupNumbers.emplace(it.get()->userId().number(), it.id());
    }
    for (Archive::ObjectIterator<Timeline> it; it.next();) {
        const std::uint32_t number = it.get()->userObjectId().number();
        m_lookups.timelines.insert(
            {it.id(), number, displayName(getArrayIdForType<Timeline>(), it.id(), number)});
    }
    for (Archive::ObjectIterator<StaticScene> it; it.next();)
        m_lookups.staticScenes.insert({it.get()->userObjectId().number(), it.id()});
    rebuildPlaybackGroupMaps();
}

void PlaybackEngine::rebuildPlaybackGroupMaps()
{
    m_lookups.playbackGroups.clear();
    for (Archive::ObjectIterator<PlaybackGroup> it; it.next();) {
        m_lookups.playbackGroups.byNumber.emplace(it.get()->getNumber(), it.id());
        const QString name = getPlaybackGroupUserName(it.id(), false);
        m_lookups.playbackGroups.byName.emplace(name.toUtf8().toStdString(), it.id());
    }
}

namespace {

// The output types a universe may carry; 32 (DVI) is known but has no driver.
bool isKnownOutputType(OutputDriverType type)
{
    switch (type) {
    case OutputDriverType::Dmx:
    case OutputDriverType::Dravelink:
    case OutputDriverType::ArtNet:
    case OutputDriverType::Kinet:
    case OutputDriverType::Sacn:
    case OutputDriverType::Dvi:
    case OutputDriverType::MuvDmx:
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
    case OutputDriverType::Dali:
    case OutputDriverType::OrlumeDovrel:
        return true;
    }
    return false;
}

} // namespace

void PlaybackEngine::loadOutputSets(std::vector<UniversePatchRecord>& patches)
{
    for (Archive::ObjectIterator<Controller> it; it.next();) {
        if (!OutputSetTable::inRange(it.id())) {
            reportLoadSkip("controller beyond the table: id", it.id(), __LINE__);
            continue;
        }
        m_outputSets.set(it.id(), std::make_unique<ControllerOutputs>(std::int32_t(it.id())));
    }
    for (Archive::ObjectIterator<Universe> it; it.next();) {
        const Archive::ConstObjectPtr<Universe>& universe = it.get();
        if (!isKnownOutputType(universe->address().type())) {
            reportLoadSkip("universe of an unknown output type: id", it.id(), __LINE__);
            continue;
        }
        ControllerOutputs* outputs = universeOutputSet(*universe);
        if (outputs == nullptr)
            continue;
        if (universe->address().type() != OutputDriverType::Dali)
            outputs->addUniverse(*universe, false);
        if (!universe->patchRecords().empty()) {
            patches.push_back({universe, std::vector<PatchRecord>(universe->patchRecords().begin(),
                                                                  universe->patchRecords().end())});
        }
    }
}

void PlaybackEngine::loadPlayFixElements()
{
    for (Archive::ObjectIterator<FixtureElement> it; it.next();)
        createPlayFixElement(it.get());
}

PlayFixElement*
PlaybackEngine::createPlayFixElement(const Archive::ConstObjectPtr<FixtureElement>& element)
{
    if (!element)
        return nullptr;
    if (!PlayFixElementTable::inRange(element.id())) {
        reportLoadSkip("fixture element beyond the table: id", element.id(), __LINE__);
        return nullptr;
    }
    const auto fixture = Archive::findObject<Fixture>(element->fixtureId());
    const int dali = daliIndex(fixture.get(), *element);
    std::unique_ptr<PlayFixElement> created;
    if (dali < 0) {
        created = std::make_unique<PlayFixElement>(*this, element);
    } else {
        const auto model = Archive::findObject<FixtureModel>(fixture->fixtureModelId());
        const auto record = model ? daliRecordAt(*model, dali) : std::nullopt;
        if (!record) {
            reportLoadSkip("DALI element without a model record: id", element.id(), __LINE__);
            return nullptr;
        }
        created = std::make_unique<DaliPlayFixElement>(*this, element, *record);
    }
    created->setup();
    return m_playFixElements.set(element.id(), std::move(created));
}

int PlaybackEngine::daliIndex(const Fixture* fixture, const FixtureElement& element)
{
    // A DALI fixture's elements sit at their DALI index, the element's index in the fixture.
    if (fixture == nullptr || fixture->daliType() == Fixture::notDali)
        return -1;
    return int(element.elementIndex());
}

void PlaybackEngine::patchUniverses(const std::vector<UniversePatchRecord>& records)
{
    // Channel entries first, then the fixture entries; the binding helpers skip entries that
    // leave the universe or name no play fixture element.
    for (const UniversePatchRecord& record : records) {
        if (!record.universe)
            continue;
        for (const PatchRecord& entry : record.entries)
            bindChannelPatchEntry(*record.universe, entry);
    }
    for (const UniversePatchRecord& record : records) {
        if (!record.universe)
            continue;
        for (const PatchRecord& entry : record.entries)
            bindFixturePatchEntry(*record.universe, entry);
    }
}

void PlaybackEngine::loadPixelMatrices()
{
    for (Archive::ObjectIterator<PixelMatrix> it; it.next();)
        buildPixelMatrixIndex(*it.get());
}

void PlaybackEngine::buildPixelMatrixIndex(const PixelMatrix& matrix)
{
    const std::uint16_t colourMixing =
        FixtureModelElement::ColourMixing | FixtureModelElement::AddedVirtualParameter;
    std::int32_t nextPixel = 0;
    const PixelOccupancy::Cells& cells = matrix.occupancy().inside();
    auto cell = cells.begin();
    while (cell != cells.end()) {
        // One row: the cells of one y, in x order.
        const int row = cell->first.y();
        const std::int32_t rowStart = nextPixel;
        std::vector<std::uint32_t> rowFixtures;
        for (; cell != cells.end() && cell->first.y() == row; ++cell) {
            for (const PixelOccupant& occupant : cell->second) {
                const PlayFixElement* element = playFixElement(occupant.elementId);
                if (element == nullptr || (element->flags & colourMixing) == 0)
                    continue;
                auto position =
                    std::find(rowFixtures.begin(), rowFixtures.end(), occupant.fixtureId);
                if (position == rowFixtures.end()) {
                    rowFixtures.push_back(occupant.fixtureId);
                    position = rowFixtures.end() - 1;
                    ++nextPixel;
                }
                auto entry = m_lookups.pixelMatrices.find(matrix.id);
                if (entry == m_lookups.pixelMatrices.end()) {
                    entry = m_lookups.pixelMatrices.emplace(matrix.id, PixelMatrixIndex()).first;
                    entry->second.number = matrix.userId().number();
                }
                entry->second.pixels.emplace(
                    occupant.elementId, rowStart + std::int32_t(position - rowFixtures.begin()));
            }
        }
    }
}

void PlaybackEngine::loadPlaybacks()
{
    for (Archive::ObjectIterator<Cuelist> it; it.next();) {
        if (!TimelineTable::inRange(it.id())) {
            reportLoadSkip("cue list beyond the timeline table: id", it.id(), __LINE__);
            continue;
        }
        m_timelines.set(it.id(), std::make_unique<TimelinePlayback>(*this, it.get()));
    }
    for (Archive::ObjectIterator<StaticScene> it; it.next();) {
        if (!StaticSceneTable::inRange(it.id())) {
            reportLoadSkip("static scene beyond the table: id", it.id(), __LINE__);
            continue;
        }
        m_staticScenes.set(it.id(), std::make_unique<StaticScenePlayback>(*this, it.get()));
    }
}

namespace {

// Stores the committed objects of one kind at their ids; ids beyond the table are skipped.
template <class T, std::size_t N, class Report>
void loadObjectTable(std::array<Archive::ConstObjectPtr<T>, N>& table, const Report& report)
{
    for (Archive::ObjectIterator<T> it; it.next();) {
        if (it.id() >= N)
            report(it.id());
        else
            table[it.id()] = it.get();
    }
}

} // namespace

void PlaybackEngine::loadObjectTables()
{
    loadObjectTable(m_crossfadePaths, [this](std::int64_t id) {
        reportLoadSkip("crossfade path beyond the table: id", id, __LINE__);
    });
    loadObjectTable(m_dimmerCurves, [this](std::int64_t id) {
        reportLoadSkip("dimmer curve beyond the table: id", id, __LINE__);
    });
    loadObjectTable(m_fxTables, [this](std::int64_t id) {
        reportLoadSkip("FX table beyond the table: id", id, __LINE__);
    });
}

void PlaybackEngine::loadFaders(bool keepFaders)
{
    if (!keepFaders) {
        m_groupFaders.clear();
        return;
    }
    for (auto& [key, fader] : m_groupFaders) {
        fader.users = 0;
        addGroupFader(key, fader);
    }
}

void PlaybackEngine::loadServices(bool keepFaders)
{
    bitvector mastered;
    {
        std::lock_guard<std::mutex> lock(m_faderMutex);
        m_astronomicalEvents.setLocationFromProject();
        // The spaces before the faders: a kept space master is attached to the elements of the
        // space as just loaded (before it, the space engine still held the previous project's
        // spaces, or none after a clear).
        if (m_spaceEngine)
            m_spaceEngine->load();
        loadFaders(keepFaders);
        mastered = spacesWithMasters();
        if (m_tagEngine)
            m_tagEngine->load();
        if (m_scheduleEngine)
            m_scheduleEngine->loadProject();
    }
    // The loaded spaces take their levels from the kept masters, as after a fader step (and
    // like it outside faderMutex).
    if (m_spaceEngine && mastered.any())
        m_spaceEngine->setIntensityMastersChanged(mastered);
}

void PlaybackEngine::clearScheduleAndTags()
{
    if (m_scheduleEngine)
        m_scheduleEngine->reset();
    if (m_tagEngine)
        m_tagEngine->disableSceneControl();
}

void PlaybackEngine::clearProgramming()
{
    if (isRunning())
        reportAssertionFailure("Trap: 'isRunning()' is TRUE", 774, loadSource);
    std::lock_guard<std::mutex> changeLock(m_changeMutex);
    if (m_scheduleEngine)
        m_scheduleEngine->unloadProject();
    if (m_tagEngine)
        m_tagEngine->clear();
    if (m_spaceEngine)
        m_spaceEngine->clear();
    if (m_integrationEngine)
        m_integrationEngine->clear();
    clearTables();
    m_astronomicalEvents.reset();
}

void PlaybackEngine::clearTables()
{
    {
        // The fader records outlive the elements that point to them; detach them first.
        std::lock_guard<std::mutex> lock(m_faderMutex);
        m_playFixElements.forEach([](PlayFixElement& element) { element.clearMasters(); });
    }
    m_outputSets.clear();
    m_playFixElements.clear();
    m_timelines.clear();
    m_staticScenes.clear();
    m_crossfadePaths.fill({});
    m_dimmerCurves.fill({});
    m_fxTables.fill({});
    m_lookups.clear();
}

void PlaybackEngine::setFrameArrayFolder(const QString& folder)
{
    {
        std::lock_guard<std::mutex> lock(m_frameArrayFolderMutex);
        m_frameArrayFolder = folder + "/" + "framearrays" + "/";
    }
    if (isRunning()) {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        m_recordedChangeBits |= timelinesChangedBit;
    }
}

QString PlaybackEngine::frameArrayFolder() const
{
    std::lock_guard<std::mutex> lock(m_frameArrayFolderMutex);
    return m_frameArrayFolder;
}

std::vector<std::uint32_t> PlaybackEngine::groupFixtureElements(std::uint32_t groupId) const
{
    std::vector<std::uint32_t> ids;
    const auto group = Archive::findObject<Group>(groupId);
    if (!group)
        return ids;
    Group::Bits bits(Pendax::MAX_FIXTUREELEMENT_OBJECTS);
    group->collectElements(bits);
    for (auto bit = bits.find_first(); bit != Group::Bits::npos; bit = bits.find_next(bit))
        ids.push_back(std::uint32_t(bit));
    return ids;
}

void PlaybackEngine::setDisplayNameHook(DisplayNameHook hook)
{
    m_displayNameHook = std::move(hook);
}

QString PlaybackEngine::displayName(Archive::ArrayId arrayId, std::uint32_t id,
                                    std::uint32_t number) const
{
    if (m_displayNameHook) {
        const QString name = m_displayNameHook(arrayId, id);
        if (!name.isEmpty())
            return name;
    }
    return QString::number(number);
}

std::int32_t PlaybackEngine::groupFaderLevelPercent(GroupFaderKey key) const
{
    std::lock_guard<std::mutex> lock(m_faderMutex);
    const auto it = m_groupFaders.find(key);
    if (it == m_groupFaders.end())
        return 100;
    return std::int32_t((std::int64_t(it->second.current) * 100 + 0x8000) / 65536);
}

namespace {

std::int32_t idOrNone(const std::optional<std::uint32_t>& id)
{
    return id ? std::int32_t(*id) : -1;
}

std::int32_t findInMap(const NumberMap& map, std::uint32_t number)
{
    const auto it = map.find(number);
    return it == map.end() ? -1 : std::int32_t(it->second);
}

} // namespace

std::int32_t PlaybackEngine::fixtureIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return findInMap(m_lookups.fixtureNumbers, number);
}

std::int32_t PlaybackEngine::groupIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return findInMap(m_lookups.groupNumbers, number);
}

std::int32_t PlaybackEngine::timelineIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return idOrNone(m_lookups.timelines.idOfNumber(number));
}

std::int32_t PlaybackEngine::staticSceneIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return idOrNone(m_lookups.staticScenes.idOfNumber(number));
}

std::int32_t PlaybackEngine::staticSceneNumberOfId(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return idOrNone(m_lookups.staticScenes.numberOfId(id));
}

std::int32_t PlaybackEngine::playbackGroupIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return findInMap(m_lookups.playbackGroups.byNumber, number);
}

std::int32_t PlaybackEngine::playbackGroupIdOfName(const std::string& utf8Name) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    const auto it = m_lookups.playbackGroups.byName.find(utf8Name);
    return it == m_lookups.playbackGroups.byName.end() ? -1 : std::int32_t(it->second);
}

std::optional<TimelineLookupRecord> PlaybackEngine::timelineRecord(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return m_lookups.timelines.find(id);
}

std::vector<TimelineLookupRecord> PlaybackEngine::timelineRecords() const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return m_lookups.timelines.records();
}

std::size_t PlaybackEngine::timelineRecordCount() const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return m_lookups.timelines.count();
}

std::optional<PixelMatrixIndex> PlaybackEngine::pixelMatrixIndex(std::uint32_t pixelMatrixId) const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    const auto it = m_lookups.pixelMatrices.find(pixelMatrixId);
    if (it == m_lookups.pixelMatrices.end())
        return std::nullopt;
    return it->second;
}

std::int32_t PlaybackEngine::pixelIndex(std::uint32_t pixelMatrixId,
                                        std::int32_t fixtureElementId) const
{
    const auto matrix = m_lookups.pixelMatrices.find(pixelMatrixId);
    if (matrix == m_lookups.pixelMatrices.end() || fixtureElementId < 0)
        return -1;
    const auto pixel = matrix->second.pixels.find(std::uint32_t(fixtureElementId));
    return pixel == matrix->second.pixels.end() ? -1 : pixel->second;
}

NumberMap PlaybackEngine::fixtureNumbers() const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return m_lookups.fixtureNumbers;
}

NumberMap PlaybackEngine::groupNumbers() const
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    return m_lookups.groupNumbers;
}
