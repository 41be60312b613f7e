// Opening addresses outside the program: only web pages (http, https) and e-mail (mailto) go to
// the desktop's handler; any other scheme (file, script, custom handlers) is refused, so that a
// link in a page or a configured address cannot start an arbitrary program.
#pragma once

class QString;
class QUrl;

bool isExternalLink(const QUrl& url);
// True when the address was handed to the desktop and the desktop took it.
bool openExternalLink(const QUrl& url);

// The rich text of a link that writes an e-mail to address: the target "mailto:" and the
// address percent-encoded, the visible text the address HTML-escaped; empty for an empty or
// unusable address.
QString mailtoLinkHtml(const QString& address);
