#include "model/stored_io_module_template_names.h"

#include "model/io_module.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

QString StoredIoModuleTemplateNames::moduleTitle(std::uint32_t moduleId) const
{
    const auto module = Archive::findObject<IoModule>(moduleId, m_dbId);
    return module ? module->configuration().shortName() : QString();
}

std::vector<QString> StoredIoModuleTemplateNames::templateNames(std::uint32_t moduleId,
                                                                std::uint32_t archiveType) const
{
    std::vector<QString> names;
    const auto module = Archive::findObject<IoModule>(moduleId, m_dbId);
    if (!module)
        return names;
    for (const IoMTriggerConditionActionTemplate& type : module->findTemplates(archiveType))
        names.push_back(type.name);
    return names;
}
