#include "property_models/model_helper_runners.h"

#include <QCoreApplication>

#include <map>

namespace {

std::map<ModelHelperKind, ModelHelperRunners::Runner>& runners()
{
    static std::map<ModelHelperKind, ModelHelperRunners::Runner> table;
    return table;
}

} // namespace

namespace ModelHelperRunners {

void set(ModelHelperKind kind, Runner runner)
{
    if (runner)
        runners()[kind] = std::move(runner);
    else
        runners().erase(kind);
}

bool isAvailable(ModelHelperKind kind)
{
    return runners().count(kind) != 0;
}

bool run(ModelHelperKind kind, TovikAppEngine& engine, const ModelHelperTarget& target)
{
    const auto found = runners().find(kind);
    if (found == runners().end())
        return false;
    // A copy: the runner may replace itself while it runs.
    const Runner runner = found->second;
    runner(engine, target);
    return true;
}

QString unavailableText()
{
    return QCoreApplication::translate("ModelHelperRunners", "Not available in this version yet.");
}

} // namespace ModelHelperRunners
