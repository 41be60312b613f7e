// Pushes the commit command of a project-record copy ("Set Project Profile", "Set Locale",
// "Set Location") on the engine's undo manager. A record equal to the stored one pushes
// nothing and leaves no undo step; so does an engine without its undo manager. Each answers
// whether a step was pushed.
#pragma once

class LocalePropertyModel;
class LocationPropertyModel;
class ProjectProfilePropertyModel;
class TovikAppEngine;

// The model first takes the form the project stores (line feeds of the name and the author as
// blanks), so that committing it again compares equal and pushes nothing.
bool pushProjectProfileCommand(TovikAppEngine& engine, ProjectProfilePropertyModel& model);
bool pushLocaleCommand(TovikAppEngine& engine, const LocalePropertyModel& model);
bool pushLocationCommand(TovikAppEngine& engine, const LocationPropertyModel& model);
