#include "zelkor_widgets/abstract_proxy_property_model.h"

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
            [this](int propertyId, const QVariant&) {
                emit valueChanged(propertyId, value(propertyId));
            });
    connect(source, &AbstractPropertyModel::flagsChanged, this,
            [this](int propertyId, AbstractPropertyModel::Flags) {
                emit flagsChanged(propertyId, flags(propertyId));
            });
}

QString AbstractProxyPropertyModel::text() const
{
    return m_sourceModel ? m_sourceModel->text() : QString();
}

QVariant AbstractProxyPropertyModel::value(int propertyId) const
{
    return m_sourceModel ? m_sourceModel->value(propertyId) : QVariant();
}

bool AbstractProxyPropertyModel::setValue(int propertyId, const QVariant& value)
{
    return m_sourceModel && m_sourceModel->setValue(propertyId, value);
}

bool AbstractProxyPropertyModel::offsetValue(int propertyId, const QVariant& delta)
{
    return m_sourceModel && m_sourceModel->offsetValue(propertyId, delta);
}

AbstractPropertyModel::Flags AbstractProxyPropertyModel::flags(int propertyId) const
{
    return m_sourceModel ? m_sourceModel->flags(propertyId) : Flags();
}

QAction* AbstractProxyPropertyModel::action(int actionId) const
{
    return m_sourceModel ? m_sourceModel->action(actionId) : nullptr;
}

void AbstractProxyPropertyModel::retranslate()
{
    if (m_sourceModel)
        m_sourceModel->retranslate();
}
