// An intensity override of a space or group; -1 while no override is active.
#pragma once

#include "touch/models/remote_fixture_property.h"

#include <QObject>

namespace Touch {

class RemoteIntensityOverride : public QObject, public RemoteFixtureProperty<double>
{
    Q_OBJECT

public:
    static constexpr double noOverride = -1.0;

    explicit RemoteIntensityOverride(FixtureContainer* container, QObject* parent = nullptr);
    void reset() override;

signals:
    void valueChanged(double value);
};

} // namespace Touch
