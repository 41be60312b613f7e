// What the IO-module runtime knows of an installed module's package and the project model does
// not store: the package's title and the names of its templates of each archive type, in index
// order. The display texts of IO-module types read them through this interface.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class IoModuleTemplateNames
{
public:
    virtual ~IoModuleTemplateNames() = default;

    // The title of the module's package; empty when it has none or the module is unknown.
    virtual QString moduleTitle(std::uint32_t moduleId) const = 0;
    // The names of the module's templates of the archive type, in index order.
    virtual std::vector<QString> templateNames(std::uint32_t moduleId,
                                               std::uint32_t archiveType) const = 0;
};
