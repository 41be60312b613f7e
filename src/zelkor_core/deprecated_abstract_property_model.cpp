#include "zelkor_core/deprecated_abstract_property_model.h"

#include <algorithm>

namespace Deprecated {

AbstractPropertyModel::AbstractPropertyModel(QObject* parent) : QObject(parent) {}

QString AbstractPropertyModel::title() const
{
    return QString();
}

int AbstractPropertyModel::propertyCount() const
{
    return int(m_properties.size());
}

QVariant AbstractPropertyModel::value(int) const
{
    return QVariant();
}

bool AbstractPropertyModel::setValue(int, const QVariant&)
{
    return false;
}

int AbstractPropertyModel::editorKind(int) const
{
    return 0;
}

AbstractPropertyModel::Flags AbstractPropertyModel::flags(int) const
{
    return Readable | Writable;
}

int AbstractPropertyModel::propertyGroup(int) const
{
    return 0;
}

void AbstractPropertyModel::refresh() {}

void AbstractPropertyModel::emitValueChanged(int id)
{
    emit valueChanged(id, value(id));
}

bool AbstractPropertyModel::hasProperty(int id) const
{
    return id >= 0 && std::size_t(id) < m_properties.size() && m_properties.test(std::size_t(id));
}

void AbstractPropertyModel::setPropertyCount(int count, bool present)
{
    m_properties.clear();
    m_properties.resize(std::size_t(std::max(count, 0)), present);
}

void AbstractPropertyModel::setPropertyPresent(int id, bool present)
{
    if (id >= 0 && std::size_t(id) < m_properties.size())
        m_properties.set(std::size_t(id), present);
}

} // namespace Deprecated
