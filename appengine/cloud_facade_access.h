// What the property models need of the remote-site (cloud) facade: the project's connection,
// whether the project itself is on a site, the name of a site by its id and the facade's
// "Configure remote site..." action. The facade's engine member (31) implements it; its
// `object()` carries the signal `connectedToSiteChanged(bool connected)`. An empty member
// answers no connection.
#pragma once

#include <QString>

#include <memory>

class CloudConnection;
class CloudUploadAccess;
class QAction;
class QObject;
class TovikAppEngine;

class CloudFacadeAccess
{
public:
    virtual ~CloudFacadeAccess();

    // The project's remote-site connection; null when the project has none.
    virtual std::shared_ptr<CloudConnection> connection() const = 0;
    // The connection exists, is logged in and has a site.
    virtual bool hasProjectSite() const = 0;
    // The project's site name when the id is the connection's site and that name is not empty,
    // else "Remote Site".
    virtual QString remoteSiteName(const QString& siteId) const = 0;
    virtual QAction* configureAction() const = 0;
    // The object that emits `connectedToSiteChanged(bool)`; may be null.
    virtual QObject* object() const = 0;
    // A new upload manager on the facade's connection; null while the facade has none.
    virtual std::unique_ptr<CloudUploadAccess> createUploadManager() const = 0;

    // The text for a site whose name is not known.
    static QString unnamedSiteText();

    // The engine's facade (member 31); null while the slot is empty.
    static CloudFacadeAccess* of(const TovikAppEngine& engine);
};
