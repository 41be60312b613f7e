// The network manager of a touch theme's QML engine: theme QML comes from archives in the
// project folder, so it may read resources, files and images but never reach the network.
// A request of any other scheme fails at once without contacting anyone.
#pragma once

#include <QNetworkAccessManager>

class LocalOnlyNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // "qrc", "file" and "image".
    static bool isAllowedScheme(const QString& scheme);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData = nullptr) override;
};
