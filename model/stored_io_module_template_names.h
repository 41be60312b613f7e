// The module titles and template names of the IO modules a project stores: the title is the
// module configuration's short name, the names are those of the module's templates of a kind
// in index order. Serves the display texts of IO-module trigger, condition and action types.
#pragma once

#include "model/io_module_template_names.h"

class StoredIoModuleTemplateNames : public IoModuleTemplateNames
{
public:
    explicit StoredIoModuleTemplateNames(int dbId = 0) : m_dbId(dbId) {}

    QString moduleTitle(std::uint32_t moduleId) const override;
    std::vector<QString> templateNames(std::uint32_t moduleId,
                                       std::uint32_t archiveType) const override;

private:
    int m_dbId;
};
