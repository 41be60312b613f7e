// A message of the release feed for users of chosen versions: title lines, an HTML body, a
// priority and whether it stays in the inbox summary once read.
#pragma once

#include "appengine/announcement.h"

#include <QString>

struct ReleaseMessage
{
    QString title;
    QString subtitle;
    QString content;
    Announcement::Priority priority = Announcement::Normal;
    bool sticky = false;
};
