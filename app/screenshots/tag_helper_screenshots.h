// The configure-tags helper's pages and editors: the tag sets page (tag-sets-page.png), a
// type-of-day tag with a day held by another tag and one held by none (type-of-day-tag.png), a
// season tag (season-tag.png) and the day-or-night order warning (day-night-warning.png).
#pragma once

class QString;
class TovikApp;

bool writeTagHelperImages(TovikApp& app, const QString& folder);
