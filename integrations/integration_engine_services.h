// Registers what the interactions subsystem gives the application: member 95 (the maker of the
// interaction engine) and the endpoint library's space entries for the space operations.
#pragma once

void registerIntegrationEngineServices();
