#include "model/integrations/tessaro_integration.h"

#include "model/integrations/integration_property_registry.h"

namespace {

QUuid registerTessaroKind(const char* guid, IntegrationValueType type, const char* name)
{
    return registerIntegrationProperty(guid, type, [name] { return integrationTr(name); });
}

} // namespace

// One translation unit, so the registrations run in this order.
namespace TessaroIntegration {

const QUuid ActiveScene =
    registerTessaroKind("{87F9E8AF-93B0-47B1-832C-9E9DC1A1AB33}", IntegrationValueType::Scene,
                        QT_TRANSLATE_NOOP("Integration", "Active Scene"));
const QUuid ActiveTag =
    registerTessaroKind("{210A5523-430A-400D-B183-A18F491EA7E2}", IntegrationValueType::Tag,
                        QT_TRANSLATE_NOOP("Integration", "Active Tag"));
const QUuid AnalogInput =
    registerTessaroKind("{B22F4BB2-4F34-444A-A355-B95CF908BF65}", IntegrationValueType::Level,
                        QT_TRANSLATE_NOOP("Integration", "Analog Input"));
const QUuid DaliDirectLevel =
    registerTessaroKind("{F00F4350-334B-4526-9983-17F662CB6BF0}", IntegrationValueType::Level,
                        QT_TRANSLATE_NOOP("Integration", "DALI Direct Level"));
const QUuid DaliLevelDown =
    registerTessaroKind("{53456BFA-E1D5-4990-8F1D-08ED6DD63FD7}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "DALI Level Down"));
const QUuid DaliLevelOff =
    registerTessaroKind("{EDF1E96E-6DED-40A3-99DC-66ECE3CA5B4A}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "DALI Level Off"));
const QUuid DaliLevelUp =
    registerTessaroKind("{C9E4E4C4-9BE6-4314-A86C-16A719B72D37}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "DALI Level Up"));
const QUuid DaliScene =
    registerTessaroKind("{22BB1D1A-AA08-4F5A-A12F-EFD2D0E1859E}", IntegrationValueType::Number,
                        QT_TRANSLATE_NOOP("Integration", "DALI Scene"));
const QUuid DigitalInput =
    registerTessaroKind("{E77B6098-2736-4B04-9778-A3169B5AF289}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "Digital Input"));
const QUuid DigitalOutput =
    registerTessaroKind("{05015E8D-1FD7-41E7-AEC1-679683048065}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "Digital Output"));
const QUuid Emergency =
    registerTessaroKind("{A7BA8027-CDDE-44F3-B691-17485261C51C}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "Emergency"));
const QUuid IntensityMaster =
    registerTessaroKind("{DE930A3E-1497-43E0-A374-964D0F61E6FF}", IntegrationValueType::Level,
                        QT_TRANSLATE_NOOP("Integration", "Intensity Master"));
const QUuid PushButton =
    registerTessaroKind("{C70EB734-EFDE-419F-B09F-B3FF91021A7E}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "Push Button"));
const QUuid SuppressSchedule =
    registerTessaroKind("{EA0BE6D1-45DD-41CB-9477-E4781BDF2CCF}", IntegrationValueType::OnOff,
                        QT_TRANSLATE_NOOP("Integration", "Suppress Schedule"));

} // namespace TessaroIntegration
