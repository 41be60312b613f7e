// The "Configure Tag Sets" helper over the main window of the open project: the tag sets list,
// the behaviour menu, a day-or-night set's Tags and Properties tabs and an opening-times week
// with three periods.
#pragma once

class QString;
class TovikApp;

// Writes configure-tags-list.png, configure-tags-behaviour.png, configure-tags-day-night.png,
// configure-tags-day-night-properties.png and configure-tags-opening-times.png; false when a
// page was not reached or an image not written.
bool writeConfigureTagsHelperImages(TovikApp& app, const QString& folder);
