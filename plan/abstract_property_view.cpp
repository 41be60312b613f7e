#include "plan/abstract_property_view.h"

void AbstractPropertyView::setModel(AbstractPropertyModel* model)
{
    AbstractPropertyModel* previous = m_model.data();
    if (previous == model)
        return;
    if (previous) {
        disconnect(previous, nullptr, this, nullptr);
        for (const int key : previous->propertyIds()) {
            propertyValueChanged(key, QVariant());
            propertyFlagsChanged(key, AbstractPropertyModel::Flags());
        }
    }
    m_model = model;
    if (model) {
        for (const int key : model->propertyIds()) {
            propertyValueChanged(key, model->value(key));
            propertyFlagsChanged(key, model->flags(key));
        }
        connect(model, &AbstractPropertyModel::valueChanged, this,
                &AbstractPropertyView::propertyValueChanged);
        connect(model, &AbstractPropertyModel::flagsChanged, this,
                &AbstractPropertyView::propertyFlagsChanged);
    }
    modelChanged(previous, model);
}

bool AbstractPropertyView::setValue(int key, const QVariant& value)
{
    return m_model && m_model->setValue(key, value);
}

bool AbstractPropertyView::offsetValue(int key, const QVariant& delta)
{
    return m_model && m_model->offsetValue(key, delta);
}

void AbstractPropertyView::refreshValue(int key)
{
    if (m_model)
        propertyValueChanged(key, m_model->value(key));
}

void AbstractPropertyView::refreshFlags(int key)
{
    if (m_model)
        propertyFlagsChanged(key, m_model->flags(key));
}

void AbstractPropertyView::propertyValueChanged(int, const QVariant&) {}

void AbstractPropertyView::propertyFlagsChanged(int, AbstractPropertyModel::Flags) {}

void AbstractPropertyView::modelChanged(AbstractPropertyModel*, AbstractPropertyModel*) {}
