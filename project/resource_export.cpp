// PendaxProjectResourceManager::exportResources and copyResources: the project's own copies of
// resource files go out into a folder of the user's choice.
#include "project/pendax_project_resource_manager.h"
#include "project/resource_kind.h"

#include "model/adjustment.h"
#include "model/background_element.h"
#include "model/composition.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/programming/dmx_recording.h"
#include "model/project_properties.h"
#include "model/touch_station.h"

#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QDir>

#include <functional>
#include <vector>

namespace {

// One object's resource: its key, the path its copy is named after, and how the object is
// pointed at the copy.
struct ExportedResource
{
    QUuid key;
    QString path;
    std::function<void(const QString&)> pointAtCopy;
};

void collectBackground(std::vector<ExportedResource>& out, std::uint32_t elementId)
{
    const auto element = Archive::ConstObjectPtr<BackgroundElement>::findCurrent(elementId);
    if (!element)
        return;
    out.push_back({element->getImageId(), element->getImageName(), [elementId](const QString& p) {
                       Archive::ObjectPtr<BackgroundElement>::edit(elementId)->setImageName(p);
                   }});
}

void collectBackgrounds(std::vector<ExportedResource>& out)
{
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::findCurrent(ProjectProperties::singletonId);
    if (properties)
        for (const std::uint32_t id : properties->layoutTemplate().backgroundElementIds)
            collectBackground(out, id);
    auto layouts = Archive::ObjectIterator<Layout>::withPendingEdits();
    while (layouts.next())
        for (const std::uint32_t id : layouts.get()->getBackgroundElementIds())
            collectBackground(out, id);
}

void collectStationImages(std::vector<ExportedResource>& out)
{
    auto stations = Archive::ObjectIterator<TouchStation>::withPendingEdits();
    while (stations.next()) {
        const Archive::ObjectId id = stations.id();
        for (const std::uint8_t slot : {std::uint8_t(0), std::uint8_t(1)})
            out.push_back({stations.get()->getImageResource(slot),
                           stations.get()->getImagePath(slot), [id, slot](const QString& p) {
                               Archive::ObjectPtr<TouchStation>::edit(id)->setImagePath(slot, p);
                           }});
    }
}

void collectMediaClips(std::vector<ExportedResource>& out)
{
    auto clips = Archive::ObjectIterator<MediaClip>::withPendingEdits();
    while (clips.next()) {
        const Archive::ObjectId id = clips.id();
        out.push_back(
            {clips.get()->resourceId(), clips.get()->resourceName(), [id](const QString& p) {
                 Archive::ObjectPtr<MediaClip>::edit(id)->setResourceName(p);
             }});
    }
}

void collectRecordings(std::vector<ExportedResource>& out)
{
    auto recordings = Archive::ObjectIterator<DmxRecording>::withPendingEdits();
    while (recordings.next()) {
        const Archive::ObjectId id = recordings.id();
        out.push_back(
            {recordings.get()->resource(), recordings.get()->file(),
             [id](const QString& p) { Archive::ObjectPtr<DmxRecording>::edit(id)->setFile(p); }});
    }
}

void collectPersonalities(std::vector<ExportedResource>& out)
{
    auto models = Archive::ObjectIterator<FixtureModel>::withPendingEdits();
    while (models.next()) {
        if (models.get()->extraUuid().isNull())
            continue;
        const Archive::ObjectId id = models.id();
        out.push_back(
            {models.get()->extraUuid(), models.get()->extraText2(), [id](const QString& p) {
                 Archive::ObjectPtr<FixtureModel>::edit(id)->setExtraText2(p);
             }});
    }
}

// Export takes image content records only; a copy takes every record with a path.
bool takesContentRecord(const OutputMask& mask, bool exporting)
{
    if (mask.imageName.isEmpty())
        return false;
    return !exporting || mask.kind == OutputMask::ImageMask;
}

void collectContentImages(std::vector<ExportedResource>& out, bool exporting)
{
    auto adjustments = Archive::ObjectIterator<Adjustment>::withPendingEdits();
    while (adjustments.next()) {
        const OutputMask& mask = adjustments.get()->mask;
        if (!takesContentRecord(mask, exporting))
            continue;
        const Archive::ObjectId id = adjustments.id();
        out.push_back({mask.imageId, mask.imageName, [id](const QString& p) {
                           Archive::ObjectPtr<Adjustment>::edit(id)->mask.imageName = p;
                       }});
    }
    auto compositions = Archive::ObjectIterator<Composition>::withPendingEdits();
    while (compositions.next()) {
        const Archive::ObjectId id = compositions.id();
        for (const auto& target : compositions.get()->targets()) {
            const OutputMask& mask = target.second.mask;
            if (!takesContentRecord(mask, exporting))
                continue;
            const std::uint8_t number = target.first;
            for (std::size_t i = 0; i < target.second.instances.size(); ++i)
                out.push_back({mask.imageId, mask.imageName, [id, number](const QString& p) {
                                   Archive::ObjectPtr<Composition>::edit(id)
                                       ->editTarget(number)
                                       ->mask.imageName = p;
                               }});
        }
    }
}

std::vector<ExportedResource> collectExportedResources(std::uint32_t kinds, bool exporting)
{
    std::vector<ExportedResource> resources;
    if (kinds & BackgroundImageResource)
        collectBackgrounds(resources);
    if (kinds & StationImageResource)
        collectStationImages(resources);
    if (kinds & MediaClipResource)
        collectMediaClips(resources);
    if (kinds & RecordedDmxResource)
        collectRecordings(resources);
    if (kinds & FixturePersonalityResource)
        collectPersonalities(resources);
    if (kinds & ContentImageResource)
        collectContentImages(resources, exporting);
    return resources;
}

} // namespace

void PendaxProjectResourceManager::exportResources(std::uint32_t kinds, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return;
    const QDir target(folder);
    for (const ExportedResource& resource : collectExportedResources(kinds, true)) {
        const QString copy = exportResource(target, resource.key, resource.path);
        if (!copy.isEmpty())
            resource.pointAtCopy(copy);
    }
}

void PendaxProjectResourceManager::copyResources(std::uint32_t kinds, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return;
    const QDir target(folder);
    for (const ExportedResource& resource : collectExportedResources(kinds, false))
        exportResource(target, resource.key, resource.path);
}
