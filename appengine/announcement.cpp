#include "appengine/announcement.h"

namespace {

// Registered once, under the names the item models and queued signals use.
const int announcementMetaTypes = [] {
    qRegisterMetaType<Announcement::Priority>("Announcement::Priority");
    qRegisterMetaType<Announcement::Key>("Announcement::Key");
    return 0;
}();

} // namespace

QString Announcement::Key::toString() const
{
    return typeId.toString() + QLatin1Char('/') + QString::fromLatin1(contentId.toHex());
}
