// A space's intensity master as the touch interface shows it: 1.0 until the controller reports.
#pragma once

#include "touch/models/remote_fixture_property.h"

#include <QObject>

namespace Touch {

class RemoteIntensityMaster : public QObject, public RemoteFixtureProperty<double>
{
    Q_OBJECT

public:
    static constexpr double neutralLevel = 1.0;

    explicit RemoteIntensityMaster(FixtureContainer* container, QObject* parent = nullptr);
    void reset() override;

signals:
    void valueChanged(double value);
};

} // namespace Touch
