#include "model/function_lookup.h"

FunctionLookup::~FunctionLookup() = default;

int FunctionLookup::functionIdForName(const QString& name) const
{
    const int found = exactFunctionId(name);
    if (found >= 0)
        return found;
    if (name == QLatin1String("Beam Fx"))
        return exactFunctionId(QStringLiteral("Beam Fx <>"));
    if (name == QLatin1String("Beam Fx 2"))
        return exactFunctionId(QStringLiteral("Beam Fx <> 2"));
    return -1;
}
