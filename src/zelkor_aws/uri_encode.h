// The URI encoding of AWS Signature Version 4: the UTF-8 bytes of the text, letters, digits and
// "-._~" kept, every other byte as "%XX" in upper case; '/' kept unless encodeSlash.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray uriEncode(const QString& text, bool encodeSlash);

class QUrl;

// The path of the request target exactly as Qt's HTTP layer puts it on the wire: fully encoded,
// with "." and ".." segments and a leading "//" normalised away, "/" for an empty path.
QByteArray wirePath(const QUrl& url);
