// The two change signals of a remote value, in a class of their own because a template cannot
// declare signals: listeners connect to every RemoteValue<T> alike.
#pragma once

#include <QObject>

class ValueChangeEmitter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void aboutToChangeValue();
    void valueChanged();
};
