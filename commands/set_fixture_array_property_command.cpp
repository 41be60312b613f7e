#include "commands/set_fixture_array_property_command.h"

#include "commands/fixture_array_property_target.h"

#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Equal values, also when one is a number and the other an enumeration of the same value.
bool isSameValue(const QVariant& current, const QVariant& candidate)
{
    if (current == candidate)
        return true;
    QVariant converted = candidate;
    if (converted.convert(current.userType()) && converted == current)
        return true;
    converted = current;
    return converted.convert(candidate.userType()) && converted == candidate;
}

} // namespace

SetFixtureArrayPropertyCommand::SetFixtureArrayPropertyCommand(int key, const QVariant& value,
                                                               FixtureArrayPropertyTarget& model)
    : GenericCommand(
          QCoreApplication::translate("QObject", "Set array property: %1")
              .arg(model.propertyName(key)),
          [this] { swap(); }, [this] { swap(); }),
      m_values{{key, value}}, m_guard(&model.propertyModel()), m_model(&model)
{
}

SetFixtureArrayPropertyCommand::SetFixtureArrayPropertyCommand(const PropertyChangeMap& values,
                                                               FixtureArrayPropertyTarget& model)
    : GenericCommand(
          QCoreApplication::translate("QObject", "Set array property values"), [this] { swap(); },
          [this] { swap(); }),
      m_values(values), m_guard(&model.propertyModel()), m_model(&model)
{
}

bool SetFixtureArrayPropertyCommand::prepare()
{
    if (!m_guard)
        return false;
    const AbstractPropertyModel& model = m_model->propertyModel();
    // Values the model refuses never reach it, not even beside valid ones in one batch.
    for (auto entry = m_values.begin(); entry != m_values.end();) {
        if (FixtureArray::isValidPropertyValue(model, entry->first, entry->second))
            ++entry;
        else
            entry = m_values.erase(entry);
    }
    return std::any_of(m_values.begin(), m_values.end(), [&model](const auto& entry) {
        return !isSameValue(model.value(entry.first), entry.second);
    });
}

void SetFixtureArrayPropertyCommand::swap()
{
    if (!m_guard)
        return;
    PropertyChangeMap before;
    for (const auto& entry : m_values)
        before.emplace(entry.first, m_model->propertyModel().value(entry.first));
    m_model->applyValues(m_values);
    m_values.swap(before);
}

int SetFixtureArrayPropertyCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureArrayPropertyCommand::mergeWith(const QUndoCommand* other)
{
    const auto* edit = dynamic_cast<const SetFixtureArrayPropertyCommand*>(other);
    if (!edit || edit->m_values.size() != m_values.size())
        return false;
    return std::equal(m_values.begin(), m_values.end(), edit->m_values.begin(),
                      [](const auto& a, const auto& b) { return a.first == b.first; });
}
