#include "commands/delete_integration_bindings_command.h"

#include "commands/integration_binding_edits.h"

#include "appengine/usage_tracker.h"

#include "archive/object_access.h"

#include <QCoreApplication>

DeleteIntegrationBindingsCommand::DeleteIntegrationBindingsCommand(const bitvector& bindingIds,
                                                                   TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete Interactions"), engine),
      m_bindingIds(bindingIds)
{
}

DeleteIntegrationBindingsCommand::~DeleteIntegrationBindingsCommand() = default;

bool DeleteIntegrationBindingsCommand::prepare()
{
    return m_bindingIds.any();
}

void DeleteIntegrationBindingsCommand::doRedo()
{
    recordOrSwap([this] {
        for (auto id = m_bindingIds.find_first(); id != bitvector::npos;
             id = m_bindingIds.find_next(id)) {
            const auto binding = IntegrationBindingEdits::current(std::int64_t(id));
            Archive::removeObject(getArrayIdForType<IntegrationBinding>(), binding);
            UsageTracker::removeGuiFeatureUsage(IntegrationBindingEdits::interactionsFeature);
        }
    });
}

void DeleteIntegrationBindingsCommand::doUndo()
{
    recordOrSwap({});
}

void DeleteIntegrationBindingsCommand::afterCommit()
{
    keepCapturedEdits();
}
