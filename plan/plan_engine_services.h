// The plan canvas's members of the application engine: the live feedback (member 90), started
// and stopped with the project and told of every fixture-element change. The application
// registers them before it creates the engine.
#pragma once

class PlanFeedback;
class TovikAppEngine;

void registerPlanEngineServices();

// The engine's live feedback; null while the slot is empty.
PlanFeedback* enginePlanFeedback(const TovikAppEngine& engine);
