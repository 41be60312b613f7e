#include "touch/appengine/local_only_network_access_manager.h"

#include <QNetworkRequest>

bool LocalOnlyNetworkAccessManager::isAllowedScheme(const QString& scheme)
{
    return scheme == QLatin1String("qrc") || scheme == QLatin1String("file") ||
           scheme == QLatin1String("image");
}

QNetworkReply* LocalOnlyNetworkAccessManager::createRequest(Operation op,
                                                            const QNetworkRequest& request,
                                                            QIODevice* outgoingData)
{
    if (isAllowedScheme(request.url().scheme().toLower()))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    // A scheme no backend serves: the reply fails with "protocol unknown" and nothing leaves.
    QNetworkRequest refused(request);
    refused.setUrl(QUrl(QStringLiteral("refused:") + request.url().path()));
    return QNetworkAccessManager::createRequest(op, refused, nullptr);
}
