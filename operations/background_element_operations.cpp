#include "operations/background_element_operations.h"

#include "appengine/usage_tracker.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/resource_manager.h"

#include <memory>
#include <utility>

namespace PendaxOperations {

namespace {
constexpr Archive::ArrayId backgroundElementArray = 51;
} // namespace

std::uint32_t createBackgroundElement()
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(backgroundElementArray, id, Archive::ObjectPtr<BackgroundElement>::create());
    return id;
}

std::vector<std::uint32_t> copyBackgroundElements(const std::vector<std::uint32_t>& elementIds,
                                                  std::uint32_t ownerKind, std::uint32_t ownerId,
                                                  ResourceManager& resources)
{
    std::vector<std::uint32_t> copies;
    copies.reserve(elementIds.size());
    for (const std::uint32_t id : elementIds) {
        const auto source = Archive::ConstObjectPtr<BackgroundElement>::find(id);
        if (!source)
            continue;
        Archive::ObjectPtr<BackgroundElement> copy(
            std::shared_ptr<BackgroundElement>(source->clone()));
        copy->id = Archive::INVALID_OBJECT;
        Archive::ObjectId copyId = Archive::INVALID_OBJECT;
        Archive::addObject(backgroundElementArray, copyId, copy);
        copies.push_back(copyId);
        addBackgroundImageReference(*copy, resources);
        UsageTracker::setBackgroundElementOwner(copyId, ownerKind, ownerId);
    }
    return copies;
}

void addBackgroundImageReference(const BackgroundElement& element, ResourceManager& resources)
{
    resources.addReference(element.getImageId(), backgroundImageUseKind, true);
}

void releaseBackgroundImageReference(const BackgroundElement& element, ResourceManager& resources)
{
    resources.addReference(element.getImageId(), backgroundImageUseKind, false);
}

Archive::ConstObjectPtr<BackgroundElement> deleteBackgroundElement(std::uint32_t elementId,
                                                                   ResourceManager& resources)
{
    const auto element = Archive::ConstObjectPtr<BackgroundElement>::findCurrent(elementId);
    if (!element)
        return element;
    releaseBackgroundImageReference(*element, resources);
    UsageTracker::removeBackgroundElement(elementId);
    Archive::removeObject(backgroundElementArray, element);
    return element;
}

BackgroundElementUndoList deleteBackgroundElements(const std::vector<std::uint32_t>& elementIds,
                                                   ResourceManager& resources)
{
    BackgroundElementUndoList removed;
    removed.reserve(elementIds.size());
    for (const std::uint32_t id : elementIds)
        removed.push_back(deleteBackgroundElement(id, resources));
    return removed;
}

void restoreBackgroundElements(const BackgroundElementUndoList& removed, ResourceManager& resources)
{
    for (const auto& element : removed) {
        if (!element)
            continue;
        Archive::restoreObject(backgroundElementArray, element, Archive::INVALID_OBJECT);
        addBackgroundImageReference(*element, resources);
    }
}

void swapBackgroundImage(BackgroundElement& element, QUuid& imageId, QString& imagePath,
                         ResourceManager& resources)
{
    const QUuid oldId = element.getImageId();
    const QString oldName = element.getImageName();
    if (!oldId.isNull())
        releaseBackgroundImageReference(element, resources);
    if (!imagePath.isEmpty()) {
        element.setImageId(imageId.isNull() ? resources.addFile(imagePath) : imageId);
        addBackgroundImageReference(element, resources);
        element.setImageName(imagePath);
    } else {
        element.setImageId(QUuid());
        element.setImageName(QString());
    }
    imageId = oldId;
    imagePath = oldName;
}

} // namespace PendaxOperations
