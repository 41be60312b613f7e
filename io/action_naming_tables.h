// The fixed vocabularies of trigger actions: the kinds of DALI address and DALI-2 instance of a
// feedback action and the LED effects of the HJU button station, with the untranslated "???"
// that action descriptions show for an unknown code. The astronomical event names live with
// AstronomicalEvent (model/astronomical_event.h).
#pragma once

#include <QString>

#include <array>

class TriggerActionData;

// The one "???" of the action descriptions, made on first use.
const QString& actionUnknownText();
// addressKind: 1 "Short address", 2 "Group address", 3 "All addresses", else "???".
QString daliAddressKindName(const TriggerActionData& data);
// instanceKind: 32 "Instance number", 160 "Instance group", 253 "All instances", else "???".
QString daliInstanceKindName(const TriggerActionData& data);
// The ten source texts of effects 0 "Off" to 9 "Ramp Off", translated in "QObject" with the
// disambiguation "HJU Button LED Effect" when shown; callers check the code first.
const std::array<const char*, 10>& hjuButtonLedEffectNames();
// The shown text of an effect: the translated name for 0 to 9, "???" otherwise.
QString hjuButtonLedEffectName(int effect);
