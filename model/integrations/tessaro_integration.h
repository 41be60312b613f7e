// The fourteen kinds of interaction endpoint this product offers, each a fixed GUID registered
// with its value type and user name before main (in the alphabetical order of the English
// names). Which objects offer which kind is kept by `IntegrationPropertyLibrary`.
#pragma once

#include <QUuid>

namespace TessaroIntegration {

extern const QUuid ActiveScene;
extern const QUuid ActiveTag;
extern const QUuid AnalogInput;
extern const QUuid DaliDirectLevel;
extern const QUuid DaliLevelDown;
extern const QUuid DaliLevelOff;
extern const QUuid DaliLevelUp;
extern const QUuid DaliScene;
extern const QUuid DigitalInput;
extern const QUuid DigitalOutput;
extern const QUuid Emergency;
extern const QUuid IntensityMaster;
extern const QUuid PushButton;
extern const QUuid SuppressSchedule;

} // namespace TessaroIntegration
