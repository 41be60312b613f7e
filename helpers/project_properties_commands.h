// The undo steps through which the helpers store the records of the project's properties
// object: "Set Project Profile", "Set Locale" and "Set Location". Each pushes one command, not
// mergeable, on the engine's undo manager; a record equal to the stored one pushes nothing and
// leaves no undo step. Each answers whether a step was pushed.
#pragma once

#include "model/project_profile.h"

#include "scheduling/locale_data.h"
#include "scheduling/location_data.h"

class TovikAppEngine;

bool pushProjectProfileCommand(TovikAppEngine& engine, const ProjectProfile& profile);
bool pushLocaleCommand(TovikAppEngine& engine, const LocaleData& locale);
bool pushLocationCommand(TovikAppEngine& engine, const LocationData& location);
