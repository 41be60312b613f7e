#include "plan/property_change_batch.h"

#include "plan/array_creation_tool_model_access.h"

#include "zelkor_widgets/abstract_property_model.h"

PropertyChangeBatch::PropertyChangeBatch(ArrayCreationToolModelAccess& model) : m_model(model) {}

PropertyChangeBatch::~PropertyChangeBatch()
{
    commit();
}

void PropertyChangeBatch::set(int propertyId, const QVariant& value)
{
    auto found = m_values.find(propertyId);
    const QVariant base =
        found != m_values.end() ? found->second : m_model.propertyModel().value(propertyId);
    if (value != base)
        m_values[propertyId] = value;
}

bool PropertyChangeBatch::commit()
{
    if (m_values.empty())
        return false;
    PropertyChangeMap values;
    values.swap(m_values);
    return m_model.setValues(values);
}
