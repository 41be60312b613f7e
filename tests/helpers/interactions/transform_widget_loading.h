// Loads a transform property widget as the properties page does: the definition becomes the
// editor's transform, the edit begins on its clone, the widget takes its texts and loads.
#pragma once

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

namespace InteractionsTest {

// The working clone the widget edits (null for a definition of another class than asked).
template <typename Definition>
std::shared_ptr<Definition> loadTransform(IntegrationBindingEditor& editor,
                                          IntegrationTransformPropertiesWidget& widget,
                                          std::unique_ptr<Definition> definition)
{
    editor.setTransform(std::move(definition));
    editor.beginTransformEdit();
    widget.retranslate();
    widget.loadFromEditor(editor);
    return std::dynamic_pointer_cast<Definition>(editor.workingTransform());
}

} // namespace InteractionsTest
