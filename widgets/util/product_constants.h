// The names under which the product presents itself and the file names it relies on. Every
// user-visible product, maker and controller name of the program is taken from here, so that
// an edition or a rename touches one place. Plain texts, not translated; created before main
// runs and never changed.
#pragma once

#include <QString>
#include <QUrl>

namespace ProductConstants {

// The product name of each edition.
extern const QString editionProductNames[4];
// The organisation name of the settings store and the first folder of the fixture templates.
extern const QString organisationName;
// The application name of the settings store and the middle folder of the fixture templates.
extern const QString applicationName;
// The About title and the refusal of another product's projects.
extern const QString productFullName;
extern const QString otherProductFullName;
// The extension of project files, without the dot.
extern const QString projectFileExtension;
// The display name of the project's own controller.
extern const QString controllerProductName;
// The firmware images on the "firmware:" search path.
extern const QString firmwareImageNames[4];
// The maker's web site (a web address of a host); a build setting, empty unless configured.
extern const QUrl makerWebAddress;
// The path of the release and announcement feed on the maker's web site.
extern const QString releaseFeedPath;
// The maker's support e-mail address; a build setting, empty unless configured.
extern const QString supportEmailAddress;
// The address of the support widget's "mailto:" link.
extern const QString supportWidgetAddress;

// The release and announcement feed: the one address configured under
// "Online/ReleaseFeedAddress" (empty by default, so nothing is fetched), read each time so that
// the notification monitor and the preference flags agree.
QUrl releaseFeedUrl();

// An HTML anchor whose target is "mailto:" and the support address (percent-encoded) and whose
// text is the address (HTML-escaped); empty when no address is configured.
QString supportEmailLink();

} // namespace ProductConstants
