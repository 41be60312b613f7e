#include "touch/appengine/theme_network_access_manager_factory.h"

#include "touch/appengine/local_only_network_access_manager.h"

QNetworkAccessManager* ThemeNetworkAccessManagerFactory::create(QObject* parent)
{
    return new LocalOnlyNetworkAccessManager(parent);
}

ThemeNetworkAccessManagerFactory* ThemeNetworkAccessManagerFactory::instance()
{
    // Lives until the process ends, after every engine that uses it.
    static ThemeNetworkAccessManagerFactory factory;
    return &factory;
}
