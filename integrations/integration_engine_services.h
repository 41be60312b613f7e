// Registers what the interactions subsystem gives the application: member 95 (the maker of the
// interaction engine) and the endpoint library's space entries for the space operations.
#pragma once

class IntegrationTransformLibrary;
class TovikAppEngine;

void registerIntegrationEngineServices();

// The engine's transform library; null when member 95 is not registered.
const IntegrationTransformLibrary* engineTransformLibrary(const TovikAppEngine& engine);
