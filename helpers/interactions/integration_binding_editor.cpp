#include "helpers/interactions/integration_binding_editor.h"

#include "widgets/util/integration_description_texts.h"

#include "integrations/integration_engine_services.h"
#include "integrations/integration_transform_library.h"
#include "integrations/integration_transform_library_model.h"
#include "integrations/integration_transform_library_sort_filter_model.h"

#include "commands/create_integration_binding_command.h"
#include "commands/replace_integration_binding_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId interactionsArray = 53;

// The engine's library; an engine without member 95 offers the same fixed kinds.
const IntegrationTransformLibrary& transformLibraryOf(const TovikAppEngine& engine)
{
    if (const IntegrationTransformLibrary* library = engineTransformLibrary(engine))
        return *library;
    static const IntegrationTransformLibrary fallback;
    return fallback;
}

} // namespace

IntegrationBindingEditor::IntegrationBindingEditor(TovikAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
    auto* library = new IntegrationTransformLibraryModel(transformLibraryOf(engine), this);
    m_transformFilter = new IntegrationTransformLibrarySortFilterModel(this);
    m_transformFilter->setSourceModel(library);
}

IntegrationBindingEditor::~IntegrationBindingEditor() = default;

const IntegrationTransformLibrary& IntegrationBindingEditor::transformLibrary() const
{
    return transformLibraryOf(m_engine);
}

void IntegrationBindingEditor::startNew()
{
    if (Archive::objectCount(interactionsArray) >= Archive::arrayIdLimit(interactionsArray)) {
        emit error(tr("The maximum number of interactions have already been created."));
        return;
    }
    emit editStarted();
}

void IntegrationBindingEditor::edit(std::uint32_t interactionId)
{
    // The interaction may have been deleted since its row was shown: stay idle then.
    const auto found = Archive::ConstObjectPtr<IntegrationBinding>::find(interactionId);
    if (!found)
        return;
    m_interactionId = interactionId;
    load(*found);
    emit editStarted();
}

void IntegrationBindingEditor::load(const IntegrationBinding& interaction)
{
    m_workingTransform.reset();
    m_binding.setSource(interaction.source());
    m_binding.setSink(interaction.sink());
    m_binding.setTransform(interaction.transform());
    updateTransformFilter();
    emit sourceChanged();
    emit transformChanged();
    emit sinkChanged();
}

void IntegrationBindingEditor::setSource(const IntegrationPropertyKey& key)
{
    if (key == m_binding.source())
        return;
    m_binding.setSource(key);
    m_modified = true;
    dropTransform();
    updateTransformFilter();
    emit sourceChanged();
}

void IntegrationBindingEditor::setSink(const IntegrationPropertyKey& key)
{
    if (key == m_binding.sink())
        return;
    m_binding.setSink(key);
    m_modified = true;
    dropTransform();
    updateTransformFilter();
    emit sinkChanged();
}

void IntegrationBindingEditor::dropTransform()
{
    if (!m_binding.transform())
        return;
    m_binding.setTransform({});
    m_modified = true;
    emit transformChanged();
}

void IntegrationBindingEditor::setTransform(
    std::unique_ptr<IntegrationTransformDefinition> definition)
{
    const auto& current = m_binding.transform();
    if (!current && !definition)
        return;
    if (current && definition && &current->classMetaData() == &definition->classMetaData())
        return;
    applyDaliSceneDefaults(m_binding, definition.get());
    m_binding.setTransform(
        std::shared_ptr<const IntegrationTransformDefinition>(std::move(definition)));
    m_modified = true;
    emit transformChanged();
}

void IntegrationBindingEditor::updateTransformFilter()
{
    m_transformFilter->setFilter(integrationPropertyValueType(m_binding.source().propertyId),
                                 integrationPropertyValueType(m_binding.sink().propertyId));
}

void IntegrationBindingEditor::beginTransformEdit()
{
    // Without a transform there is nothing to edit: the working transform stays empty.
    const auto& current = m_binding.transform();
    m_workingTransform = current ? current->clone() : nullptr;
}

void IntegrationBindingEditor::commitTransformEdit()
{
    if (!m_workingTransform)
        return;
    m_binding.setTransform(std::move(m_workingTransform));
    m_workingTransform.reset();
    m_modified = true;
    emit transformChanged();
}

void IntegrationBindingEditor::discardTransformEdit()
{
    m_workingTransform.reset();
}

QString IntegrationBindingEditor::sourceText() const
{
    return describeIntegrationPropertyKey(m_binding.source(), m_engine.flavour());
}

QString IntegrationBindingEditor::sinkText() const
{
    return describeIntegrationPropertyKey(m_binding.sink(), m_engine.flavour());
}

bool IntegrationBindingEditor::isValid() const
{
    return m_binding.problems() == 0;
}

bool IntegrationBindingEditor::commit()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    bool pushed = false;
    if (m_interactionId == newInteraction) {
        auto command = std::make_unique<CreateIntegrationBindingCommand>(m_binding, m_engine);
        pushed = undo->push(command);
    } else if (Archive::ConstObjectPtr<IntegrationBinding>::find(m_interactionId)) {
        auto command = std::make_unique<ReplaceIntegrationBindingCommand>(m_interactionId,
                                                                          m_binding, m_engine);
        pushed = undo->push(command);
    }
    // An interaction removed since its edit began (by an undo, say) gets no empty step.
    if (pushed)
        reset();
    return pushed;
}

void IntegrationBindingEditor::reset()
{
    load(IntegrationBinding());
    m_interactionId = newInteraction;
    m_modified = false;
    updateTransformFilter();
}
