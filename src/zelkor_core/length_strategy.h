// The length unit in force for the canvas and property editors, with the decimals and suffix to
// show; signals unitChanged when the unit changes.
#pragma once

#include "zelkor_core/length_unit.h"

#include <QObject>

namespace Zelkor {

class LengthStrategy : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual LengthUnit unit() const = 0;
    // True when the unit changed.
    virtual bool setUnit(LengthUnit unit) = 0;
    virtual int decimals() const = 0;
    virtual QString unitSuffix() const = 0;

signals:
    void unitChanged();
};

} // namespace Zelkor
