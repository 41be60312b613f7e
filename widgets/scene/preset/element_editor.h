// The preset of the selected timeline elements of a TimelineElEditor: one template object per
// selected element, the common template (none when they differ), the lowest element's values,
// and every change as one undo step through TimelineElEditor::modifyElements.
#pragma once

#include "widgets/scene/preset/abstract_editor.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class TimelineEl;
class TimelineElEditor;

namespace PresetTemplates {

class AbstractPresetTemplate;

class ElementEditor : public AbstractEditor
{
    Q_OBJECT
public:
    ElementEditor(const Library* library, TimelineElEditor* elementEditor,
                  QObject* parent = nullptr);
    ~ElementEditor() override;

    // Both actions show while the row model has a timeline.
    void updateActionVisibility();
    // After a selection change: drops the objects of deselected elements and rereads.
    void reload();
    void onElementsChanged(const bitvector& ids);

    void setPresetTemplateId(PresetTemplateId id) override;
    QVariant value(const PropertyKey& key) const override;
    void setValue(const PropertyKey& key, const QVariant& value) override;
    PropertyDescriptors properties() const override;
    void randomise() override;
    void resetToDefaults() override;

    virtual bool isRowAllowed(PresetTemplateId id, std::uint64_t rowKey) const;
    virtual bool isElementAllowed(PresetTemplateId id, const TimelineEl& element) const;

protected:
    const Library* library() const { return m_library; }

private:
    using Instance = std::pair<PresetTemplateId, std::unique_ptr<AbstractPresetTemplate>>;
    void refresh();
    void ensureInstance(std::uint32_t elementId, const TimelineEl& element);
    // One step over the selection; busy while it runs.
    void modify(const QString& text, int editKey,
                const std::function<void(Instance&, TimelineEl&)>& change);

    const Library* m_library;
    TimelineElEditor* m_elementEditor;
    std::map<std::uint32_t, Instance> m_instances;
    bool m_busy = false;
};

} // namespace PresetTemplates
