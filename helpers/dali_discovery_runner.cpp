#include "helpers/dali_discovery_runner.h"

#include "helpers/dali_discovery_helper.h"

#include "property_models/model_helper_runners.h"

#include "model/universe.h"

#include "archive/const_object_ptr.h"

namespace {

// The target is the universe; a universe that has gone or is not a DALI universe runs nothing.
void runDaliDiscovery(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(target.id);
    if (!universe || universe->address().type() != OutputDriverType::Dali)
        return;
    DaliDiscoveryHelper helper(int(target.id), engine, nullptr);
    helper.exec();
}

} // namespace

void registerDaliHelperRunners()
{
    ModelHelperRunners::set(ModelHelperKind::DaliDiscovery, &runDaliDiscovery);
}

void removeDaliHelperRunners()
{
    ModelHelperRunners::set(ModelHelperKind::DaliDiscovery, nullptr);
}
