// The engine members of the plan's painters and editors.
#pragma once

class FixtureOrderEditor;
class FixturePainter;
class SpaceEditor;
class SpacePainter;
class TovikAppEngine;

// Sets the factories of the painters' and editors' engine members; once at program start.
void registerPlanEditorEngineServices();

FixturePainter* engineFixturePainter(const TovikAppEngine& engine);
SpacePainter* engineSpacePainter(const TovikAppEngine& engine);
SpaceEditor* engineSpaceEditor(const TovikAppEngine& engine);
FixtureOrderEditor* engineFixtureOrderEditor(const TovikAppEngine& engine);
