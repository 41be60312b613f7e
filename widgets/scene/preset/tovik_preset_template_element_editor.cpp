#include "widgets/scene/preset/tovik_preset_template_element_editor.h"

#include "widgets/scene/timeline/timeline_row_model.h"

#include "programming/presets/tovik_preset_library.h"

#include "appengine/usage_tracker.h"

#include "model/group.h"
#include "model/programming/timeline_el.h"

#include "archive/const_object_ptr.h"

namespace {

constexpr int staticScenePresetType = 100;

std::uint32_t rowObjectId(std::uint64_t rowKey)
{
    return std::uint32_t(((rowKey >> 8) & 0xFF) << 8 | ((rowKey >> 16) & 0xFF));
}

} // namespace

TovikPresetTemplateElementEditor::TovikPresetTemplateElementEditor(
    const TovikPresetLibrary* library, TimelineElEditor* elementEditor, QObject* parent)
    : ElementEditor(library, elementEditor, parent), m_library(library)
{
}

TovikPresetTemplateElementEditor::~TovikPresetTemplateElementEditor() = default;

bool TovikPresetTemplateElementEditor::isRowAllowed(PresetTemplates::PresetTemplateId id,
                                                    std::uint64_t rowKey) const
{
    const auto kind = std::uint8_t(rowKey & 0xFF);
    if (kind != TimelineRowModel::spaceRowKind && kind != TimelineRowModel::groupRowKind)
        return false;
    const int row = m_library ? m_library->rowOfTemplate(id) : -1;
    if (row < 0 ||
        int(m_library->entries()[std::size_t(row)].elementType()) != staticScenePresetType)
        return true;
    const int sceneSpace = m_library->sceneSpaceOfTemplate(id);
    if (sceneSpace < 0)
        return false;
    std::uint32_t rowSpace = rowObjectId(rowKey);
    if (kind == TimelineRowModel::groupRowKind) {
        const auto group = Archive::ConstObjectPtr<Group>::find(rowSpace);
        if (!group || !group->isSpaceGroup())
            return false;
        rowSpace = group->getSpaceId();
    }
    const bitvector within = UsageTracker::getSubSpaces(std::uint32_t(sceneSpace), {1, true});
    return rowSpace < within.size() && within.test(rowSpace);
}

bool TovikPresetTemplateElementEditor::isElementAllowed(PresetTemplates::PresetTemplateId id,
                                                        const TimelineEl& element) const
{
    return element.linkedRows.size() == 1 && isRowAllowed(id, element.linkedRows.begin()->value());
}
