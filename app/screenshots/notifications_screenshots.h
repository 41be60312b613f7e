// The landing page's notifications card and the helper it opens, for landing-notifications.png
// (the landing page with a few announcements), notifications-inbox.png (the inbox over the main
// window) and notifications-message.png (a message of the feed opened from it).
#pragma once

class QString;
class TovikApp;

// Adds a few announcements to the engine's inbox, clicks the landing page's notifications card
// and writes the images of the helper it opens; the helper is closed again.
bool writeNotificationsImages(TovikApp& app, const QString& folder);
