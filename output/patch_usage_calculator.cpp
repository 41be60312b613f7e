#include "output/patch_usage_calculator.h"

#include "output/patch_cache.h"

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/pixel_matrix.h"
#include "model/pixture.h"
#include "model/pixture_container.h"
#include "model/universe.h"
#include "operations/pendax_operations.h"
#include "zelkor_core/app/app_user_interface.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t noObject = 0xFFFFFFFFu;

bool carriesCountedOutput(std::uint32_t universeId)
{
    const auto universe = Archive::findCurrentObject<Universe>(universeId);
    if (!universe)
        return false;
    const OutputDriverType type = universe->address().type();
    return type != OutputDriverType::Dvi && type != OutputDriverType::Dali &&
           type != OutputDriverType::OrlumeDovrel;
}

bool isPixtureKind(const Controller& controller)
{
    return controller.kind() == 4 || controller.kind() == 5;
}

} // namespace

PatchUsageCalculator::PatchUsageCalculator(std::uint32_t controllerId, const Options* options)
    : m_options(options), m_countedElements(PatchCache::elementLimit)
{
    const auto controller = Archive::findCurrentObject<Controller>(controllerId);
    if (!controller)
        return;
    if (isPixtureKind(*controller))
        if (const auto container =
                Archive::findCurrentObject<PixtureContainer>(controller->videoPatchId()))
            m_countedPixtures.resize(std::size_t(std::max(container->endIndex(), 0)));
    for (const std::uint32_t universeId : UsageTracker::getControllerUniverses(controllerId))
        if (carriesCountedOutput(universeId))
            m_universes.insert(universeId);
    const PatchRecordContainer& records = PatchCache::instance()->records();
    for (const Archive::ObjectId universeId : m_universes) {
        if (m_options && m_options->universeFilter && !m_options->universeFilter(universeId))
            continue;
        const auto range = records.universeRange(universeId);
        for (auto it = range.first; it != range.second; ++it)
            if (!m_options || !m_options->entryFilter || m_options->entryFilter(*it))
                count(*it);
    }
    addPixelMapping(controllerId);
}

void PatchUsageCalculator::count(const PatchRecordContainer::Entry& entry)
{
    if (entry.isFixtureEntry()) {
        if (entry.elementId >= m_countedElements.size()) {
            // No element of the project has such an id; nothing to de-duplicate it against.
            total += entry.countedChannels;
            return;
        }
        if (m_countedElements.test(entry.elementId))
            return;
        m_countedElements.set(entry.elementId);
        total += entry.countedChannels;
        return;
    }
    total += entry.channelCount;
    if (entry.fixtureId < m_countedPixtures.size())
        m_countedPixtures.set(entry.fixtureId);
}

void PatchUsageCalculator::addPixelMapping(std::uint32_t controllerId)
{
    const auto controller = Archive::findCurrentObject<Controller>(controllerId);
    if (controller->kind() == 2 && controller->pixelMatrixId() != noObject) {
        const auto matrix = Archive::findCurrentObject<PixelMatrix>(controller->pixelMatrixId());
        if (!matrix)
            return;
        PixelMatrix::Bits mapped(PatchCache::elementLimit);
        matrix->markInsideElements(mapped);
        for (std::size_t e = mapped.find_first(); e != PixelMatrix::Bits::npos;
             e = mapped.find_next(e)) {
            if (e >= m_countedElements.size() || m_countedElements.test(e))
                continue;
            m_countedElements.set(e);
            total += 3;
        }
        return;
    }
    if (!isPixtureKind(*controller) || !controller->kind45Flag())
        return;
    const auto container = Archive::findCurrentObject<PixtureContainer>(controller->videoPatchId());
    if (!container)
        return;
    std::uint32_t modelId = noObject;
    std::uint32_t modelElements = 0;
    for (int index = container->firstUsed(); index >= 0; index = container->nextUsed(index)) {
        if (std::size_t(index) < m_countedPixtures.size() && m_countedPixtures.test(index))
            continue;
        const Pixture* pixture = container->entryAt(index);
        if (!pixture)
            continue;
        if (pixture->fixtureModelId != modelId) {
            modelId = pixture->fixtureModelId;
            const auto model = Archive::findCurrentObject<FixtureModel>(modelId);
            modelElements = model ? std::uint32_t(model->elements().size()) : 0;
        }
        total += 3 * modelElements;
        if (std::size_t(index) < m_countedPixtures.size())
            m_countedPixtures.set(index);
    }
}

void PatchUsageCalculator::addContainer(const PatchRecordContainer& container)
{
    for (const PatchRecordContainer::Entry& entry : container)
        if (m_universes.count(entry.universeId) != 0)
            count(entry);
}

void PatchUsageCalculator::addFixtureModel(std::uint32_t fixtureModelId, std::uint32_t count)
{
    const auto model = Archive::findCurrentObject<FixtureModel>(fixtureModelId);
    if (!model)
        return;
    for (const auto& group : model->patchGroupFootprint())
        total += count * model->patchGroupChannels(int(group.first), false);
}

void PatchUsageCalculator::addFixtureElements(std::uint32_t fixtureId, std::uint64_t patchGroup)
{
    const auto fixture = Archive::findCurrentObject<Fixture>(fixtureId);
    if (!fixture)
        return;
    const auto model = Archive::findCurrentObject<FixtureModel>(fixture->fixtureModelId());
    if (!model)
        return;
    const std::vector<std::uint32_t>& elementIds = fixture->elementIds();
    const std::size_t count = std::min(elementIds.size(), model->elements().size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t elementId = elementIds[i];
        if (elementId < m_countedElements.size()) {
            if (m_countedElements.test(elementId))
                continue;
            m_countedElements.set(elementId);
        }
        total += model->elements()[i].patchGroupChannels(int(patchGroup), false);
    }
}

void PatchUsageCalculator::addFixture(std::uint32_t fixtureId, std::uint32_t universeId,
                                      std::uint16_t, std::uint32_t elementField)
{
    if (m_universes.count(universeId) != 0)
        addFixtureElements(fixtureId, elementField);
}

void PatchUsageCalculator::installUsageFunction()
{
    UsageTracker::setPatchUsageFunction([](std::uint32_t controllerId) {
        return std::int32_t(PatchUsageCalculator(controllerId).total);
    });
}

void PatchUsageCalculator::removeUsageFunction()
{
    UsageTracker::setPatchUsageFunction({});
}

bool checkPatchCapacity(const PatchRecordContainer& existing,
                        const std::function<void(PatchUsageCalculator&)>& addNew)
{
    const auto controller = Archive::findCurrentObject<Controller>(0);
    if (!controller || controller->capacity() == 0)
        return true;
    const std::uint32_t capacity = controller->capacity();
    PatchUsageCalculator::Options options;
    options.entryFilter = [&existing](const PatchRecordContainer::Entry& entry) {
        return !existing.contains(entry);
    };
    PatchUsageCalculator calculator(0, &options);
    if (addNew)
        addNew(calculator);
    if (calculator.total <= capacity)
        return true;
    if (AppUserInterface* ui = PendaxOperations::userInterface())
        ui->showMessage(
            AppUserInterface::NoIcon, QString(),
            QCoreApplication::translate("TovikOperations",
                                        "There is insufficient capacity to add this patch."),
            QCoreApplication::translate("TovikOperations",
                                        "Adding this patch will exceed the maximum of %1 patched "
                                        "channels.")
                .arg(capacity));
    return false;
}
