#include "zelkor_aws/uri_encode.h"

#include <QUrl>

QByteArray uriEncode(const QString& text, bool encodeSlash)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~' || (byte == '/' && !encodeSlash);
        if (unreserved) {
            encoded.append(c);
        } else {
            encoded.append('%');
            encoded.append(hex[byte >> 4]);
            encoded.append(hex[byte & 0x0F]);
        }
    }
    return encoded;
}

QByteArray wirePath(const QUrl& url)
{
    // The same formatting as QHttpNetworkRequest's request target for a request without proxy.
    QUrl::FormattingOptions format(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveQuery |
                                   QUrl::RemoveFragment | QUrl::RemoveUserInfo |
                                   QUrl::FullyEncoded);
    if (url.path().isEmpty())
        return QByteArrayLiteral("/");
    format |= QUrl::NormalizePathSegments;
    return url.toEncoded(format);
}
