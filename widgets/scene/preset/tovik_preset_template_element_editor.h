// The application's preset editing of timeline elements, with the rule on which rows a preset
// may play: space and group rows only, and a static scene's preset only on rows within that
// scene's space.
#pragma once

#include "widgets/scene/preset/element_editor.h"

class TovikPresetLibrary;

class TovikPresetTemplateElementEditor : public PresetTemplates::ElementEditor
{
    Q_OBJECT
public:
    TovikPresetTemplateElementEditor(const TovikPresetLibrary* library,
                                     TimelineElEditor* elementEditor, QObject* parent = nullptr);
    ~TovikPresetTemplateElementEditor() override;

    bool isRowAllowed(PresetTemplates::PresetTemplateId id, std::uint64_t rowKey) const override;
    // Only an element on exactly one row whose row allows the template.
    bool isElementAllowed(PresetTemplates::PresetTemplateId id,
                          const TimelineEl& element) const override;

private:
    const TovikPresetLibrary* m_library;
};
