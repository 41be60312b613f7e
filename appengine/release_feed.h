// What one parse of the release feed gives: the newer releases for the platform in version
// order, and the messages for the running version in feed order.
#pragma once

#include "appengine/release_message.h"
#include "appengine/software_release.h"

#include "zelkor_core/software_version.h"

#include <map>
#include <vector>

struct ReleaseFeed
{
    std::map<SoftwareVersion, SoftwareRelease> releases;
    std::vector<ReleaseMessage> messages;
};
