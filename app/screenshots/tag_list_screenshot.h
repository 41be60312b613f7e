// The tag list of a new custom tag set with one tag selected (tag-list.png) and the behaviour
// page of a new tag set after a rotary-dial set was added (behaviour-page.png), and the page of
// a new Friday open period of an opening-times tag set (open-period-page.png).
#pragma once

class QString;
class TovikApp;

bool writeTagListImages(TovikApp& app, const QString& folder);
