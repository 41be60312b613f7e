// The resource index of PendaxProjectResourceManager: registration and counting of the files
// that the project's objects use.
#include "project/pendax_project_resource_manager.h"

#include "project/resource_kind.h"

#include "model/adjustment.h"
#include "model/background_element.h"
#include "model/composition.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/object_display_names.h"
#include "model/programming/dmx_recording.h"
#include "model/project_properties.h"
#include "model/touch_station.h"

#include "archive/name_tables.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString resourceIndexTr(const char* text)
{
    return QCoreApplication::translate("PendaxProjectResourceManager", text);
}

const std::uint8_t stationImageSlots[] = {0, 1};

// The default background list of the project, empty without a project properties object.
std::vector<std::uint32_t> projectBackgroundIds(int dbId)
{
    const auto properties =
        Archive::findCurrentObject<ProjectProperties>(ProjectProperties::singletonId, dbId);
    return properties ? properties->layoutTemplate().backgroundElementIds
                      : std::vector<std::uint32_t>();
}

// Calls f(target number, target) once per instance of every target, in ascending target then
// instance order.
template <class F> void forEachTargetInstance(const Composition& composition, F f)
{
    for (const auto& [number, target] : composition.targets())
        for (std::size_t i = 0; i < target.instances.size(); ++i)
            f(number, target);
}

} // namespace

void PendaxProjectResourceManager::activate(const QString& projectFolder, int dbId)
{
    m_projectFolder = projectFolder;
    loadFolder(projectFolder + QLatin1Char('/') + QStringLiteral("resources"));
    indexUsedResources(dbId);
    countResourceReferences(dbId);
}

void PendaxProjectResourceManager::registerIndexed(std::uint32_t kind, const QUuid& key,
                                                   const QString& path, const QString& displayName)
{
    const auto result = addResource(kind, key, path);
    if (result.second != Conflict)
        return;
    m_resourceIssues.push_back(ResourceIssue{displayName, key, path, kind});
    m_conflictingKeys.insert(key);
}

void PendaxProjectResourceManager::indexUsedResources(int dbId)
{
    m_resourceIssues.clear();
    m_conflictingKeys.clear();

    indexStationImages(dbId);
    indexProjectBackgrounds(dbId);
    indexLayoutBackgrounds(dbId);

    auto clips = Archive::ObjectIterator<MediaClip>::withPendingEdits(dbId);
    while (clips.next()) {
        const auto& clip = clips.get();
        registerIndexed(MediaClipResource, clip->resourceId(), clip->resourceName(),
                        resourceIndexTr("%1").arg(clip->getUserName()));
    }

    auto recordings = Archive::ObjectIterator<DmxRecording>::withPendingEdits(dbId);
    while (recordings.next()) {
        const auto& recording = recordings.get();
        registerIndexed(RecordedDmxResource, recording->resource(), recording->file(),
                        recording->name());
    }

    auto models = Archive::ObjectIterator<FixtureModel>::withPendingEdits(dbId);
    while (models.next()) {
        const auto& model = models.get();
        if (model->extraUuid().isNull())
            continue;
        registerIndexed(FixturePersonalityResource, model->extraUuid(), model->extraText2(),
                        model->spec().displayName(true));
    }

    auto adjustments = Archive::ObjectIterator<Adjustment>::withPendingEdits(dbId);
    while (adjustments.next()) {
        const auto& adjustment = adjustments.get();
        if (adjustment->mask.kind == OutputMask::ImageMask)
            indexContentImage(adjustment->mask, adjustments.id(),
                              [](std::uint32_t id) { return adjustmentDisplayName(id); });
    }

    auto compositions = Archive::ObjectIterator<Composition>::withPendingEdits(dbId);
    while (compositions.next()) {
        const std::uint32_t compositionId = compositions.id();
        forEachTargetInstance(
            *compositions.get(), [&](std::uint8_t number, const ContentTarget& target) {
                if (target.mask.kind != OutputMask::ImageMask)
                    return;
                indexContentImage(target.mask, compositionId, [number, dbId](std::uint32_t id) {
                    return compositionDisplayName(id, false, nullptr, dbId) +
                           QStringLiteral(" - ") + Archive::contentTargetName(number);
                });
            });
    }
}

void PendaxProjectResourceManager::indexStationImages(int dbId)
{
    auto stations = Archive::ObjectIterator<TouchStation>::withPendingEdits(dbId);
    while (stations.next()) {
        const auto& station = stations.get();
        for (const std::uint8_t slot : stationImageSlots)
            registerIndexed(StationImageResource, station->getImageResource(slot),
                            station->getImagePath(slot), stationDisplayName(stations.id(), false));
    }
}

void PendaxProjectResourceManager::indexProjectBackgrounds(int dbId)
{
    const QString name = resourceIndexTr("Default layout background");
    for (const std::uint32_t elementId : projectBackgroundIds(dbId))
        indexBackgroundElement(elementId, name, dbId);
}

void PendaxProjectResourceManager::indexLayoutBackgrounds(int dbId)
{
    auto layouts = Archive::ObjectIterator<Layout>::withPendingEdits(dbId);
    while (layouts.next()) {
        const QString name = layoutDisplayName(layouts.id());
        for (const std::uint32_t elementId : layouts.get()->getBackgroundElementIds())
            indexBackgroundElement(elementId, name, dbId);
    }
}

void PendaxProjectResourceManager::indexBackgroundElement(std::uint32_t elementId,
                                                          const QString& displayName, int dbId)
{
    const auto element = Archive::findCurrentObject<BackgroundElement>(elementId, dbId);
    if (!element)
        return;
    registerIndexed(BackgroundImageResource, element->getImageId(), element->getImageName(),
                    displayName);
}

void PendaxProjectResourceManager::indexContentImage(
    const OutputMask& content, std::uint32_t objectId,
    const std::function<QString(std::uint32_t)>& displayName)
{
    registerIndexed(ContentImageResource, content.imageId, content.imageName,
                    displayName(objectId));
}

void PendaxProjectResourceManager::countResourceReferences(int dbId)
{
    auto stations = Archive::ObjectIterator<TouchStation>::withPendingEdits(dbId);
    while (stations.next())
        for (const std::uint8_t slot : stationImageSlots)
            addReference(stations.get()->getImageResource(slot), StationImageResource, true);

    const auto countBackground = [&](std::uint32_t elementId) {
        if (const auto element = Archive::findCurrentObject<BackgroundElement>(elementId, dbId))
            addReference(element->getImageId(), BackgroundImageResource, true);
    };
    for (const std::uint32_t elementId : projectBackgroundIds(dbId))
        countBackground(elementId);
    auto layouts = Archive::ObjectIterator<Layout>::withPendingEdits(dbId);
    while (layouts.next())
        for (const std::uint32_t elementId : layouts.get()->getBackgroundElementIds())
            countBackground(elementId);

    auto clips = Archive::ObjectIterator<MediaClip>::withPendingEdits(dbId);
    while (clips.next())
        addReference(clips.get()->resourceId(), MediaClipResource, true);
    auto recordings = Archive::ObjectIterator<DmxRecording>::withPendingEdits(dbId);
    while (recordings.next())
        addReference(recordings.get()->resource(), RecordedDmxResource, true);
    auto models = Archive::ObjectIterator<FixtureModel>::withPendingEdits(dbId);
    while (models.next())
        addReference(models.get()->extraUuid(), FixturePersonalityResource, true);
    auto adjustments = Archive::ObjectIterator<Adjustment>::withPendingEdits(dbId);
    while (adjustments.next())
        addReference(adjustments.get()->mask.imageId, ContentImageResource, true);
    auto compositions = Archive::ObjectIterator<Composition>::withPendingEdits(dbId);
    while (compositions.next())
        forEachTargetInstance(*compositions.get(), [&](std::uint8_t, const ContentTarget& target) {
            addReference(target.mask.imageId, ContentImageResource, true);
        });
}

void PendaxProjectResourceManager::changeProjectFolder(const QString& folder)
{
    if (m_projectFolder.isEmpty())
        return;
    if (QDir::cleanPath(m_projectFolder) == QDir::cleanPath(folder))
        return;
    relocate(m_projectFolder, folder);
    m_projectFolder = folder;
}
