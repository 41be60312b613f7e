// Clean-ups of the project's interactions (integration bindings, typed array 53) after the
// endpoints they use went away. Run inside the caller's edit transaction.
#pragma once

class IntegrationPropertyLibrary;

namespace PendaxOperations {

// Clears, in every binding as the calling thread sees it, a source that the library's source
// list no longer offers and a sink that its sink list no longer offers; empty endpoints stay.
void resetUnavailableIntegrationKinds(const IntegrationPropertyLibrary& library);

} // namespace PendaxOperations
