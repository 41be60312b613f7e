// Strict weak order of texts that ignores letter case, for maps keyed by names that match in
// any case (element and attribute names of XML formats).
#pragma once

#include <QString>

namespace Zelkor {

struct OrdererCaseInsensitive
{
    bool operator()(const QString& a, const QString& b) const
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

} // namespace Zelkor
