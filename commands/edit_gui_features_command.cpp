#include "commands/edit_gui_features_command.h"

#include "model/gui_features.h"

#include "archive/object_access.h"

#include <QObject>

EditGuiFeaturesCommand::EditGuiFeaturesCommand(int feature, int state, QUndoCommand* parent)
    : ArchiveCommand(QObject::tr("Edit Features"), parent)
{
    record(feature, state);
}

EditGuiFeaturesCommand::EditGuiFeaturesCommand(const FeatureBits& features, int state,
                                               QUndoCommand* parent)
    : ArchiveCommand(QObject::tr("Edit Features"), parent)
{
    for (std::size_t bit = features.find_first(); bit != FeatureBits::npos;
         bit = features.find_next(bit))
        record(int(bit), state);
}

EditGuiFeaturesCommand::~EditGuiFeaturesCommand() = default;

bool EditGuiFeaturesCommand::prepare()
{
    return !m_changes.empty() && isAllowed();
}

bool EditGuiFeaturesCommand::isAllowed() const
{
    return true;
}

void EditGuiFeaturesCommand::record(int feature, int state)
{
    const Archive::ConstObjectPtr<GuiFeatures> features = findGuiFeatures();
    // The switches change only features they store: any other would leave an undo step that
    // changes nothing.
    if (!features || features->states().count(feature) == 0)
        return;
    if (features->state(feature) != state)
        m_changes[feature] = state;
}

void EditGuiFeaturesCommand::doRedo()
{
    const auto features = Archive::editObject<GuiFeatures>(GuiFeatures::singletonId);
    for (auto& [feature, state] : m_changes) {
        const int stored = features->state(feature);
        features->setState(feature, state);
        state = stored;
    }
}

void EditGuiFeaturesCommand::doUndo()
{
    doRedo();
}
