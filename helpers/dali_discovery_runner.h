// Installs the runner of the "Discover DALI Ballasts" wizard that the patch view opens for a
// DALI universe (ModelHelperRunners kind DaliDiscovery); the program's composition calls it once.
#pragma once

void registerDaliHelperRunners();
void removeDaliHelperRunners();
