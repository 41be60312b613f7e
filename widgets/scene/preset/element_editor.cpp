#include "widgets/scene/preset/element_editor.h"

#include "widgets/scene/timeline/timeline_el_editor.h"

#include "programming/presets/abstract_preset_template.h"

#include "model/programming/timeline_el.h"

#include <QAction>

namespace PresetTemplates {

ElementEditor::ElementEditor(const Library* library, TimelineElEditor* elementEditor,
                             QObject* parent)
    : AbstractEditor(parent), m_library(library), m_elementEditor(elementEditor)
{
    resetAction()->setVisible(false);
    randomiseAction()->setVisible(false);
}

ElementEditor::~ElementEditor() = default;

void ElementEditor::updateActionVisibility()
{
    const bool shown = m_elementEditor->getTimelineId() != -1;
    resetAction()->setVisible(shown);
    randomiseAction()->setVisible(shown);
}

void ElementEditor::reload()
{
    for (auto it = m_instances.begin(); it != m_instances.end();)
        it = m_elementEditor->isSelected(it->first) ? std::next(it) : m_instances.erase(it);
    m_busy = true;
    refresh();
    m_busy = false;
    updateActions();
}

void ElementEditor::ensureInstance(std::uint32_t elementId, const TimelineEl& element)
{
    const auto found = m_instances.find(elementId);
    if (found != m_instances.end()) {
        if (!m_busy && found->second.second)
            found->second.second->syncState(element.value);
        return;
    }
    const PresetTemplateId id = element.value.presetTemplateId();
    Instance instance{id, m_library ? m_library->createPresetTemplate(id) : nullptr};
    if (instance.second)
        instance.second->syncState(element.value);
    m_instances.emplace(elementId, std::move(instance));
}

void ElementEditor::refresh()
{
    PresetTemplateId common = noPresetTemplateId;
    bool first = true;
    bool mixed = false;
    for (const std::uint32_t id : m_elementEditor->selectedIds()) {
        const TimelineEl& element = m_elementEditor->getElement(id);
        const PresetTemplateId templateId = element.value.presetTemplateId();
        if (first)
            common = templateId;
        else if (templateId != common)
            mixed = true;
        first = false;
        ensureInstance(id, element);
    }
    // Elements of different templates have no common one.
    updatePresetTemplateId(mixed ? noPresetTemplateId : common);
    emit propertyValuesChanged();
}

void ElementEditor::onElementsChanged(const bitvector& ids)
{
    bool named = false;
    for (auto it = m_instances.begin(); it != m_instances.end();) {
        const std::uint32_t elementId = it->first;
        named = named || (elementId < ids.size() && ids.test(elementId));
        const bool stale =
            m_elementEditor->getElement(elementId).value.presetTemplateId() != it->second.first;
        it = stale ? m_instances.erase(it) : std::next(it);
    }
    if (named)
        refresh();
}

PropertyDescriptors ElementEditor::properties() const
{
    if (presetTemplateId() == noPresetTemplateId || m_instances.empty() ||
        !m_instances.begin()->second.second)
        return {};
    return m_instances.begin()->second.second->getProperties();
}

QVariant ElementEditor::value(const PropertyKey& key) const
{
    const std::vector<std::uint32_t> ids = m_elementEditor->selectedIds();
    if (ids.empty())
        return {};
    const auto found = m_instances.find(ids.front());
    if (found == m_instances.end() || !found->second.second)
        return {};
    return found->second.second->getValue(m_elementEditor->getElement(ids.front()).value, key);
}

void ElementEditor::modify(const QString& text, int editKey,
                           const std::function<void(Instance&, TimelineEl&)>& change)
{
    m_busy = true;
    m_elementEditor->modifyElements(
        text,
        [this, &change](unsigned elementId, TimelineEl& element) {
            const auto found = m_instances.find(elementId);
            if (found != m_instances.end())
                change(found->second, element);
        },
        editKey);
    m_busy = false;
}

void ElementEditor::setValue(const PropertyKey& key, const QVariant& value)
{
    modify(tr("Set %1").arg(presetPropertyKindName(key.kind)), int(key.kind) * 65536 + key.index,
           [&key, &value](Instance& instance, TimelineEl& element) {
               if (instance.second)
                   instance.second->setValue(element.value, key, value);
           });
}

void ElementEditor::resetToDefaults()
{
    modify(tr("Reset preset to defaults"), -1, [](Instance& instance, TimelineEl& element) {
        if (instance.second)
            instance.second->initialiseValue(element.value);
    });
}

void ElementEditor::randomise()
{
    modify(tr("Randomise preset parameters"), -1, [](Instance& instance, TimelineEl& element) {
        if (instance.second)
            instance.second->randomise(element.value);
    });
}

void ElementEditor::setPresetTemplateId(PresetTemplateId newId)
{
    if (newId == noPresetTemplateId)
        return;
    const std::vector<std::uint32_t> ids = m_elementEditor->selectedIds();
    if (ids.size() == 1) {
        const TimelineEl& element = m_elementEditor->getElement(ids.front());
        rememberValues(element.value.presetTemplateId(), element.value);
    }
    modify(tr("Set preset"), -1, [this, newId](Instance& instance, TimelineEl& element) {
        if (!isElementAllowed(newId, element))
            return;
        if (element.value.presetTemplateId() != newId)
            instance =
                Instance{newId, m_library ? m_library->createPresetTemplate(newId) : nullptr};
        if (const auto remembered = findRememberedValues(newId)) {
            element.value = *remembered;
            // The object derives what it shows (step times, fade fractions, colour memory) from
            // the values; the refresh of this edit does not reload it.
            if (instance.second)
                instance.second->syncState(element.value);
        } else if (instance.second) {
            instance.second->initialiseValue(element.value);
        }
    });
}

bool ElementEditor::isRowAllowed(PresetTemplateId, std::uint64_t) const
{
    return true;
}

bool ElementEditor::isElementAllowed(PresetTemplateId, const TimelineEl&) const
{
    return false;
}

} // namespace PresetTemplates
