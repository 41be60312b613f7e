#include "helpers/cloud/cloud_helper_runners.h"

#include "helpers/cloud/add_to_cloud_site_helper.h"
#include "helpers/cloud/configure_cloud_helper.h"

#include "property_models/model_helper_runners.h"

#include "appengine/helper_hooks.h"

namespace {

void runConfigureCloud(TovikAppEngine& engine)
{
    ConfigureCloudHelper helper(engine, nullptr);
    helper.exec();
}

// The target is the controller's node key.
void runAddToCloudSite(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    AddToCloudSiteHelper helper(engine, target.node, nullptr);
    helper.exec();
}

} // namespace

void registerCloudHelpers()
{
    HelperHooks::installConfigureRemoteSiteHelper(&runConfigureCloud);
    ModelHelperRunners::set(ModelHelperKind::AddToCloudSite, &runAddToCloudSite);
}

void removeCloudHelpers()
{
    HelperHooks::installConfigureRemoteSiteHelper({});
    ModelHelperRunners::set(ModelHelperKind::AddToCloudSite, nullptr);
}
