// The pages of the "Discover DALI Ballasts" wizard for a person to look at: dali-discovery-start,
// -ballasts (cards, a clash and a lit beacon), -address, -overwrite, -single-type and -types.
#pragma once

class QString;
class TovikApp;

bool writeDaliDiscoveryImages(TovikApp& app, const QString& folder);
