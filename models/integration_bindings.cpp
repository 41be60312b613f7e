#include "models/integration_bindings.h"

#include "widgets/util/integration_description_texts.h"

#include "appengine/tovik_app_engine.h"

#include "model/integrations/integration_binding.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <list>

namespace TovikItemModels {

IntegrationBindings::IntegrationBindings(TovikAppEngine& engine, QObject* parent)
    : ArchiveObjectModel(parent), m_engine(engine)
{
}

QString IntegrationBindings::nameOf(unsigned bindingId) const
{
    return describeIntegrationBinding(bindingId, m_engine.flavour());
}

bool IntegrationBindings::hasBindingErrors() const
{
    for (const auto& entry : m_errors)
        if (entry.second.flags != 0)
            return true;
    return false;
}

void IntegrationBindings::reload()
{
    const bool hadErrors = hasBindingErrors();
    // Rows already listed stay: the engine clears the model before the next activation.
    reloadRows<IntegrationBinding>([this](unsigned id) { return nameOf(id); }, true);
    rebuildErrors();
    if (hasBindingErrors() != hadErrors)
        emit bindingErrorsChanged();
}

void IntegrationBindings::clear()
{
    const bool hadErrors = hasBindingErrors();
    std::list<Row> none;
    m_errors.clear();
    resetRows(none, false);
    if (hadErrors)
        emit bindingErrorsChanged();
}

void IntegrationBindings::onIntegrationBindingArrayChanged(const Archive::ArrayChangeSignal& change)
{
    const bool hadErrors = hasBindingErrors();
    applyArrayChange(change, [this](unsigned id) { return nameOf(id); }, {});
    rebuildErrors();
    if (hasBindingErrors() != hadErrors)
        emit bindingErrorsChanged();
}

void IntegrationBindings::rebuildErrors()
{
    m_errors.clear();
    for (int at = 0; at < rowCount(); ++at) {
        const Row* row = rowAt(at);
        Errors& entry = m_errors[row->id];
        const Archive::ConstObjectPtr<IntegrationBinding> binding(row->object);
        if (!binding)
            continue;
        entry.flags = binding->problems();
        if (entry.flags)
            entry.text = describeIntegrationBindingIssues(entry.flags);
    }
}

void IntegrationBindings::renameAll()
{
    for (int at = 0; at < rowCount(); ++at)
        setRowName(at, nameOf(rowAt(at)->id));
}

// Views cache the names they drew: one announcement over all rows makes them ask again.
void IntegrationBindings::announceNames()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
}

void IntegrationBindings::refreshNames()
{
    renameAll();
    announceNames();
}

void IntegrationBindings::retranslate()
{
    renameAll();
    for (auto& entry : m_errors)
        if (entry.second.flags)
            entry.second.text = describeIntegrationBindingIssues(entry.second.flags);
    announceNames();
}

QVariant IntegrationBindings::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role != CompleteRole && role != ErrorTextRole)
        return ArchiveObjectModel::data(index, role);
    const auto found = m_errors.find(rowAt(index.row())->id);
    if (found == m_errors.end())
        return QVariant();
    if (role == CompleteRole)
        return found->second.flags == 0;
    return found->second.text;
}

} // namespace TovikItemModels
