// Clean-ups of the project's interactions (integration bindings, typed array 53) after the
// endpoints they use went away. Run inside the caller's edit transaction.
#pragma once

#include "zelkor_core/containers/bitvector.h"

class IntegrationPropertyLibrary;

namespace PendaxOperations {

// Clears, in every binding as the calling thread sees it, a source that the library's source
// list no longer offers and a sink that its sink list no longer offers; empty endpoints stay.
void resetUnavailableIntegrationKinds(const IntegrationPropertyLibrary& library);

// Drops the deleted scenes (ids set in the scene set) from every scene transform (advance,
// equality, lookup, number, pair) that names one: the binding gets an edited copy of its
// transform; a transform naming none, or of a derived class, is left untouched.
void removeScenesFromIntegrationBindings(const bitvector& sceneIds);
// The same for the deleted tags and the five tag transforms.
void removeTagsFromIntegrationBindings(const bitvector& tagIds);

} // namespace PendaxOperations
