#include "commands/background_element_owner_list.h"

#include "model/layout.h"
#include "model/project_properties.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

namespace BackgroundElementOwnerList {

bool keepsList(std::uint32_t ownerKind, std::uint32_t ownerId)
{
    return ownerKind == layoutOwnerKind ||
           (ownerKind == projectOwnerKind && ownerId == ProjectProperties::singletonId);
}

namespace {

std::optional<std::vector<std::uint32_t>> listOf(std::uint32_t ownerKind, std::uint32_t ownerId,
                                                 bool current)
{
    if (ownerKind == layoutOwnerKind) {
        const auto layout = current ? Archive::ConstObjectPtr<Layout>::findCurrent(ownerId)
                                    : Archive::ConstObjectPtr<Layout>::find(ownerId);
        if (layout)
            return layout->getBackgroundElementIds();
    } else if (keepsList(ownerKind, ownerId)) {
        const auto properties =
            current ? Archive::ConstObjectPtr<ProjectProperties>::findCurrent(ownerId)
                    : Archive::ConstObjectPtr<ProjectProperties>::find(ownerId);
        if (properties)
            return properties->layoutTemplate().backgroundElementIds;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::uint32_t>> read(std::uint32_t ownerKind, std::uint32_t ownerId)
{
    return listOf(ownerKind, ownerId, false);
}

std::optional<std::vector<std::uint32_t>> readCurrent(std::uint32_t ownerKind,
                                                      std::uint32_t ownerId)
{
    return listOf(ownerKind, ownerId, true);
}

bool write(std::uint32_t ownerKind, std::uint32_t ownerId, const std::vector<std::uint32_t>& ids)
{
    if (ownerKind == layoutOwnerKind) {
        auto layout = Archive::ObjectPtr<Layout>::edit(ownerId);
        if (!layout)
            return false;
        layout->setBackgroundElementIds(ids);
        return true;
    }
    if (!keepsList(ownerKind, ownerId))
        return false;
    auto properties = Archive::ObjectPtr<ProjectProperties>::edit(ownerId);
    if (!properties)
        return false;
    LayoutProperties layoutTemplate = properties->layoutTemplate();
    layoutTemplate.backgroundElementIds = ids;
    properties->setLayoutTemplate(layoutTemplate);
    return true;
}

} // namespace BackgroundElementOwnerList
