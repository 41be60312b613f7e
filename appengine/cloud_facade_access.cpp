#include "appengine/cloud_facade_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QCoreApplication>

namespace {

constexpr int cloudFacadeMember = 31;

} // namespace

CloudFacadeAccess::~CloudFacadeAccess() = default;

QString CloudFacadeAccess::unnamedSiteText()
{
    return QCoreApplication::translate("CloudFacadeAccess", "Remote Site");
}

CloudFacadeAccess* CloudFacadeAccess::of(const TovikAppEngine& engine)
{
    return dynamic_cast<CloudFacadeAccess*>(engine.service(cloudFacadeMember));
}
