#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"

#include "widgets/scene/preset/tovik_preset_library_model.h"

#include "programming/presets/tovik_preset_library.h"

#include "operations/space_hierarchy.h"

namespace {

TimelineElType elementTypeOf(const QModelIndex& index)
{
    return TimelineElType(index.data(PresetTemplates::LibraryModel::ElementTypeRole).toInt());
}

// A space counts as within itself.
bool spaceWithin(int ancestor, int space)
{
    return PendaxOperations::isSpaceWithin(std::uint32_t(ancestor), std::uint32_t(space), false);
}

} // namespace

TovikPresetLibrarySortFilterModel::TovikPresetLibrarySortFilterModel(
    const TovikPresetLibrary& library, QObject* parent)
    : PresetTemplates::LibrarySortFilterModel(parent), m_library(library)
{
}

TovikPresetLibrarySortFilterModel::~TovikPresetLibrarySortFilterModel() = default;

void TovikPresetLibrarySortFilterModel::setVisibleKinds(int kinds)
{
    if (kinds == m_visibleKinds)
        return;
    m_visibleKinds = kinds;
    invalidateFilter();
}

void TovikPresetLibrarySortFilterModel::setSpaceFilter(int spaceId)
{
    if (spaceId == m_spaceFilter)
        return;
    m_spaceFilter = spaceId;
    invalidateFilter();
}

void TovikPresetLibrarySortFilterModel::setTargetSpace(const CommonValue<int>& space)
{
    if (space == m_targetSpace)
        return;
    m_targetSpace = space;
    invalidateFilter();
}

bool TovikPresetLibrarySortFilterModel::filterAcceptsRow(int sourceRow,
                                                         const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    switch (elementTypeOf(index)) {
    case MediaPresetType:
        return (m_visibleKinds & MediaKind) && acceptsTagsOf(sourceRow, sourceParent);
    case ScenePresetType:
        return acceptsScene(index);
    default:
        return (m_visibleKinds & EffectKind) && acceptsTagsOf(sourceRow, sourceParent);
    }
}

bool TovikPresetLibrarySortFilterModel::acceptsScene(const QModelIndex& index) const
{
    if (!(m_visibleKinds & SceneKind) || m_spaceFilter == -1)
        return false;
    if (m_targetSpace.isMixed() || (m_targetSpace.hasValue() && m_targetSpace.value() == -1))
        return false;
    // The scene's space as the item model answers it: all bits set without one.
    const int space = int(index.data(TovikPresetLibraryModel::SpaceIdRole).toUInt());
    if (space < 0)
        return false;
    if (!spaceWithin(m_spaceFilter, space) && !spaceWithin(space, m_spaceFilter))
        return false;
    return !m_targetSpace.hasValue() || spaceWithin(space, m_targetSpace.value());
}

bool TovikPresetLibrarySortFilterModel::lessThan(const QModelIndex& left,
                                                 const QModelIndex& right) const
{
    const bool leftScene = elementTypeOf(left) == ScenePresetType;
    const bool rightScene = elementTypeOf(right) == ScenePresetType;
    if (leftScene != rightScene)
        return rightScene;
    if (leftScene) {
        for (const int role :
             {TovikPresetLibraryModel::SpaceOrderKeyRole, TovikPresetLibraryModel::SpaceIdRole}) {
            const unsigned int a = left.data(role).toUInt();
            const unsigned int b = right.data(role).toUInt();
            if (a != b)
                return a < b;
        }
    }
    return nameLessThan(left, right);
}
