// A non-widget view that follows one property model: it hears every value and flag of the
// model's properties when the model is attached (and their absence when it is detached), and
// every change after that. The array creation tool's layout interfaces are such views.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class AbstractPropertyView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The old model's properties are delivered as empty, then the new model's values and flags;
    // nothing happens for the model already attached.
    virtual void setModel(AbstractPropertyModel* model);
    AbstractPropertyModel* model() const { return m_model.data(); }

    // The model's own set and offset operations; false without a model.
    bool setValue(int key, const QVariant& value);
    bool offsetValue(int key, const QVariant& delta);
    // Delivers one property again.
    void refreshValue(int key);
    void refreshFlags(int key);

protected:
    virtual void propertyValueChanged(int key, const QVariant& value);
    virtual void propertyFlagsChanged(int key, AbstractPropertyModel::Flags flags);
    virtual void modelChanged(AbstractPropertyModel* previous, AbstractPropertyModel* current);

private:
    QPointer<AbstractPropertyModel> m_model;
};
