#include "zelkor_widgets/deprecated_abstract_proxy_property_model.h"

namespace Deprecated {

void AbstractProxyPropertyModel::setSourceModel(AbstractPropertyModel* source)
{
    if (source == m_sourceModel)
        return;
    if (m_sourceModel)
        disconnect(m_sourceModel, nullptr, this, nullptr);
    m_sourceModel = source;
    if (!source)
        return;
    connect(source, &AbstractPropertyModel::valueChanged, this,
            &AbstractProxyPropertyModel::emitValueChanged);
    connect(source, &AbstractPropertyModel::flagsChanged, this,
            &AbstractProxyPropertyModel::emitFlagsChanged);
}

QString AbstractProxyPropertyModel::title() const
{
    return m_sourceModel ? m_sourceModel->title() : QString();
}

QVariant AbstractProxyPropertyModel::value(int id) const
{
    return m_sourceModel ? m_sourceModel->value(id) : QVariant();
}

bool AbstractProxyPropertyModel::setValue(int id, const QVariant& value)
{
    return m_sourceModel && m_sourceModel->setValue(id, value);
}

int AbstractProxyPropertyModel::editorKind(int id) const
{
    return m_sourceModel ? m_sourceModel->editorKind(id) : 0;
}

AbstractPropertyModel::Flags AbstractProxyPropertyModel::flags(int id) const
{
    return m_sourceModel ? m_sourceModel->flags(id) : Flags();
}

int AbstractProxyPropertyModel::propertyGroup(int id) const
{
    return m_sourceModel ? m_sourceModel->propertyGroup(id) : 0;
}

void AbstractProxyPropertyModel::refresh()
{
    if (m_sourceModel)
        m_sourceModel->refresh();
}

void AbstractProxyPropertyModel::emitValueChanged(int propertyId)
{
    emit valueChanged(propertyId, value(propertyId));
}

void AbstractProxyPropertyModel::emitFlagsChanged(int propertyId)
{
    emit flagsChanged(propertyId, flags(propertyId));
}

} // namespace Deprecated
