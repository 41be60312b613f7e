// The project's link to a site of the remote portal: its saved part in `ProjectProperties`
// (origin domain, API domain, site name and site id; never the user's login) and the live
// connection that `ProjectCloudConnection` shares while the project is open. The set-connection
// command asks whether a connection changes anything before it is pushed, and stores it inside
// its edit transaction.
#pragma once

#include <memory>

class CloudConnection;

namespace TovikOperations {

// Whether storing the connection (none: removing the link) would change the project: without a
// connection, whether the project has a site id; otherwise whether the saved origin, API domain
// or site id differ from the connection's, or the held connection differs in any of its values.
bool cloudConnectionDiffers(const std::shared_ptr<const CloudConnection>& connection);
// Saves the connection's origin, API domain, site name and site id (none: clears the site id
// only) and shares the connection through `ProjectCloudConnection` unless it holds an equal one.
void setCloudConnection(const std::shared_ptr<const CloudConnection>& connection);

} // namespace TovikOperations
