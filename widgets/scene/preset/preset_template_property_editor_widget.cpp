#include "widgets/scene/preset/preset_template_property_editor_widget.h"

#include "widgets/scene/preset/abstract_editor.h"
#include "widgets/scene/preset/boolean_property_editor_widget.h"
#include "widgets/scene/preset/colour_property_editor_widget.h"
#include "widgets/scene/preset/colour_temperature_property_editor_widget.h"
#include "widgets/scene/preset/discrete_property_editor_widget.h"
#include "widgets/scene/preset/floating_point_property_editor_widget.h"
#include "widgets/scene/preset/intensity_property_editor_widget.h"
#include "widgets/scene/preset/percent_property_editor_widget.h"
#include "widgets/scene/preset/time_property_editor_widget.h"
#include "widgets/scene/preset/unsigned_integer_property_editor_widget.h"

#include "widgets/scene/tovik_colour_picker_widget.h"

#include "programming/presets/property_key.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <type_traits>

namespace {

AbstractPropertyEditor* makePropertyEditor(PresetTemplates::AbstractEditor* editor,
                                           const PresetTemplates::PropertyDescriptor& description,
                                           TovikColourPickerWidget* picker)
{
    using namespace PresetTemplates;
    if (description.valueless_by_exception())
        return new BooleanPropertyEditorWidget(editor, 0);
    return std::visit(
        [&](const auto& property) -> AbstractPropertyEditor* {
            using T = std::decay_t<decltype(property)>;
            const std::uint16_t kind = property.key.kind;
            if constexpr (std::is_same_v<T, ColourProperty>)
                return new ColourPropertyEditorWidget(editor, property, picker);
            else if constexpr (std::is_same_v<T, ColourTemperatureProperty>)
                return new ColourTemperaturePropertyEditorWidget(editor, kind);
            else if constexpr (std::is_same_v<T, DiscreteProperty>)
                return new DiscretePropertyEditorWidget(editor, property, kind);
            else if constexpr (std::is_same_v<T, FloatingPointProperty>)
                return new FloatingPointPropertyEditorWidget(editor, property, kind);
            else if constexpr (std::is_same_v<T, IntensityProperty>)
                return new IntensityPropertyEditorWidget(editor, kind);
            else if constexpr (std::is_same_v<T, PercentProperty>)
                return new PercentPropertyEditorWidget(editor, property, kind);
            else if constexpr (std::is_same_v<T, TimeProperty>)
                return new TimePropertyEditorWidget(editor, property);
            else if constexpr (std::is_same_v<T, UnsignedIntegerProperty>)
                return new UnsignedIntegerPropertyEditorWidget(editor, property, kind);
            else
                return new BooleanPropertyEditorWidget(editor, kind);
        },
        description);
}

} // namespace

PresetTemplatePropertyEditorWidget::PresetTemplatePropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, ColourPalette& palette, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_grid(new QGridLayout),
      m_colourPicker(new TovikColourPickerWidget(&palette, this))
{
    m_colourPicker->hide();
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_grid);
    layout->addStretch();
    if (editor) {
        connect(editor, &PresetTemplates::AbstractEditor::propertiesChanged, this,
                &PresetTemplatePropertyEditorWidget::rebuild);
        connect(editor, &PresetTemplates::AbstractEditor::propertyValuesChanged, this,
                &PresetTemplatePropertyEditorWidget::refreshValues);
    }
}

PresetTemplatePropertyEditorWidget::~PresetTemplatePropertyEditorWidget() = default;

QString PresetTemplatePropertyEditorWidget::presetPropertyKindName(std::uint16_t kind)
{
    return PresetTemplates::presetPropertyKindName(kind);
}

AbstractPropertyEditor* PresetTemplatePropertyEditorWidget::editorOfKind(std::uint16_t kind) const
{
    const auto found = m_editors.find(kind);
    return found == m_editors.end() ? nullptr : found->second;
}

void PresetTemplatePropertyEditorWidget::rebuild()
{
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_editors.clear();
    if (!m_editor)
        return;
    int row = 0;
    for (const PresetTemplates::PropertyDescriptor& description : m_editor->properties()) {
        AbstractPropertyEditor* editor = makePropertyEditor(m_editor, description, m_colourPicker);
        m_editors[editor->kind()] = editor;
        auto* label = new QLabel(presetPropertyKindName(editor->kind()));
        if (editor->layoutMode() == AbstractPropertyEditor::LabelAbove) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_grid->addWidget(label, row, 0, 1, 2);
            m_grid->addWidget(editor->widget(), row + 1, 0, 1, 2);
            row += 2;
        } else {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A long name beside a wide editor wraps in a narrow panel instead of being cut.
            label->setWordWrap(true);
            m_grid->addWidget(label, row, 0);
            m_grid->addWidget(editor->widget(), row, 1);
            row += 1;
        }
    }
}

void PresetTemplatePropertyEditorWidget::refreshValues()
{
    for (const auto& [kind, editor] : m_editors)
        editor->refresh();
}
