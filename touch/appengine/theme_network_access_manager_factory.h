// Hands a touch theme's QML engine only local-only network managers. Stateless, so one
// process-wide instance serves every engine and every QML loader thread.
#pragma once

#include <QQmlNetworkAccessManagerFactory>

class ThemeNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override;

    static ThemeNetworkAccessManagerFactory* instance();
};
