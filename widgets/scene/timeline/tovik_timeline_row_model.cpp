#include "widgets/scene/timeline/tovik_timeline_row_model.h"

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/tovik_preset_library.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/group.h"
#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"
#include "model/space.h"

#include "archive/object_iterator.h"

#include <functional>
#include <map>
#include <tuple>

namespace {

constexpr std::uint32_t noOrder = 30;

// (space order, 0 for a space and 1 for a group, group user number), compared in turn.
using RowSortKey = std::tuple<std::uint32_t, std::int32_t, std::uint32_t>;

} // namespace

TovikTimelineRowModel::TovikTimelineRowModel(TovikAppEngine* engine, QObject* parent)
    : TimelineRowModel(parent), m_engine(engine)
{
}

TovikTimelineRowModel::~TovikTimelineRowModel() = default;

void TovikTimelineRowModel::setElementSelector(std::function<void(const bitvector&)> selector)
{
    m_elementSelector = std::move(selector);
}

void TovikTimelineRowModel::selectElements(const bitvector& elementIds)
{
    if (m_elementSelector)
        m_elementSelector(elementIds);
}

QIcon TovikTimelineRowModel::makeElementIcon(std::uint32_t elementId)
{
    if (!m_engine || !timeline() || !timeline()->elementExists(elementId))
        return {};
    const PresetParameterValue& value = timeline()->getElement(elementId).value;
    const auto made = m_engine->presetLibrary().createPresetTemplate(value.presetTemplateId());
    if (!made)
        return {};
    made->syncState(value);
    return made->getIcon(value, QSize(24, 24));
}

QString TovikTimelineRowModel::makeElementName(std::uint32_t elementId)
{
    if (!m_engine || !timeline() || !timeline()->elementExists(elementId))
        return {};
    const TovikPresetLibrary& library = m_engine->presetLibrary();
    const int row =
        library.rowOfTemplate(timeline()->getElement(elementId).value.presetTemplateId());
    return row < 0 ? QString() : library.entries()[std::size_t(row)].name();
}

std::uint32_t TovikTimelineRowModel::orderKey(std::uint32_t spaceId) const
{
    const SpaceMetaData* meta = m_engine ? engineSpaceMetaData(*m_engine) : nullptr;
    return meta ? meta->orderKey(spaceId) : noOrder;
}

std::vector<TimelineRowModel::RowKey> TovikTimelineRowModel::buildRows()
{
    if (!timeline())
        return {};
    const std::uint32_t sceneId = UsageTracker::getSceneOfTimeline(timeline().id());
    const auto scene = Archive::ConstObjectPtr<Scene>::find(sceneId);
    if (!scene)
        return {};
    const std::uint32_t root = scene->location().spaceId;
    // One row per sort key: a later row of an equal key takes the place.
    std::map<RowSortKey, RowKey> collected;
    const std::function<void(std::uint32_t)> visit = [&](std::uint32_t spaceId) {
        const bitvector children = UsageTracker::getSubSpaces(spaceId, {0, false});
        for (auto child = children.find_first(); child != bitvector::npos;
             child = children.find_next(child)) {
            const auto space = Archive::ConstObjectPtr<Space>::find(std::uint32_t(child));
            if (space && space->getType() == SpaceType::Dependent)
                visit(std::uint32_t(child));
        }
        collected[RowSortKey(orderKey(spaceId), 0, 0)] = rowKey(spaceRowKind, spaceId);
    };
    if (Archive::ConstObjectPtr<Space>::find(root))
        visit(root);
    const bitvector within = UsageTracker::getSubSpaces(root, {1, true});
    for (Archive::ObjectIterator<Group> groups; groups.next();) {
        const Group& group = *groups.get();
        const std::uint32_t space = group.isSpaceGroup() ? group.getSpaceId() : 0xFFFFFFFFu;
        if (space >= within.size() || !within.test(space))
            continue;
        collected[RowSortKey(orderKey(space), 1, group.userId().number())] =
            rowKey(groupRowKind, groups.id());
    }
    std::vector<RowKey> rows;
    for (auto it = collected.rbegin(); it != collected.rend(); ++it)
        rows.push_back(it->second);
    return rows;
}
