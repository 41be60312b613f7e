// The theme side of the touch QML interface, run by Qt Quick Test (the harness of qmltestrunner)
// with the "Touch" namespace and the "TouchCore" module registered as the touch engine does.
#include "touch/qml_type_registration.h"

#include <QObject>
#include <QtQuickTest>

#include <cstdio>

class TouchQuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        if (!(Touch::V1::registerEnumNamespace() && Touch::V1::registerTypes()))
            std::fprintf(stderr, "Failed to register one or more types.\n");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(touch_quick, TouchQuickSetup)

#include "touch_quick_tests.moc"
