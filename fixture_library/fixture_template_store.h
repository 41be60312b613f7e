// The user's fixture templates: one XML file each in the templates folder, loaded at start-up
// and handed to the library as fixture types, and saved under a file name that clashes with
// none in the folder. The application passes the folder.
#pragma once

#include "fixture_library/fixture_template_parameters.h"

#include <QString>

class FixtureLibrary;
class FixtureTemplateBuilder;

// The user's fixture library folder + "/Fixture Templates".
QString fixtureTemplatesFolder(const QString& userLibraryFolder);

// Loads every "*.xml" of the folder in case-insensitive name order; a template without a UUID
// gets one and is rewritten in place. Nothing when the folder does not exist.
void loadFixtureTemplates(FixtureLibrary& library, const QString& templatesFolder);

// The record of one file; the default record when it cannot be opened. Malformed XML gives
// what was read before the error.
FixtureTemplateParameters loadFixtureTemplate(const QString& path, const FixtureLibrary* library);

// Reads the file into the builder (signals on, so its preview follows); false when it cannot
// be opened.
bool loadFixtureTemplateInto(const QString& path, const FixtureLibrary* library,
                             FixtureTemplateBuilder& builder);

// Writes the record to `path`, or, with an empty path, to a new file named after the template
// in the folder. Answers the path written, or an empty string with the reason in `error`; a
// record that cannot be written leaves no file behind.
QString saveFixtureTemplate(const FixtureLibrary* library,
                            const FixtureTemplateParameters& parameters, const QString& path,
                            const QString& templatesFolder, QString* error = nullptr);
