// The screen of a simulated touch device: its diagonal in inches, its resolution in pixels and
// its device pixel ratio. The station window's device list carries it as a QVariant.
#pragma once

#include <QMetaType>
#include <QSize>

struct DeviceScreenProperties
{
    double diagonalInches = 0;
    QSize resolution = QSize(-1, -1);
    double devicePixelRatio = 1.0;
};

Q_DECLARE_METATYPE(DeviceScreenProperties)

// Registers the metatype under its name "DeviceScreenProperties"; repeated calls are harmless.
void registerDeviceScreenPropertiesMetaType();

// The widget size that shows a screen of that diagonal at its physical size on a monitor of
// that many physical dots per inch: the height d x D / sqrt(a x a + 1) with the render size's
// aspect a, the width a x height, both rounded. An empty render size gives (0, 0).
QSize physicalViewSize(const QSize& renderSize, double diagonalInches, double dotsPerInch);
