// One remote-site portal known to the provider list: its origin (the domain the user enters or
// picks, never empty), the domain of its API (null: the default API domain) and its display
// name (null: the origin stands for it).
#pragma once

#include <QString>

struct CloudProvider
{
    QString origin;
    QString apiDomain;
    QString name;
};
