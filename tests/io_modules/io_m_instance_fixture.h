// IO modules with instance scripts, their instances and the project triggers, conditions and
// actions of their types, for the instance runtimes and the road through the trigger manager.
#pragma once

#include "io_m_runtime_fixture.h"

#include "io_modules/io_module_runtime_service.h"
#include "io_modules/io_modules_api.h"

#include "io/trigger_manager.h"

#include "appengine/engine_service.h"

#include "model/io_m_instance.h"
#include "model/io_m_trigger_data.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_condition.h"
#include "model/trigger_condition_type.h"
#include "model/trigger_directory.h"
#include "model/trigger_type.h"

#include <QStringList>

// The templates, status keys and instance properties of a test module.
struct IoMTemplateSet
{
    QStringList triggers;
    QStringList conditions;
    QStringList actions;
    QStringList statusKeys;
    QStringList instanceProperties;
    // Type ids of kind k, template i: typeBase + 10 * (k - 16) + i.
    std::uint16_t typeBase = 100;
};

class IoMInstanceFixture : public IoMRuntimeFixture
{
protected:
    using Templates = IoMTemplateSet;

    IoMInstanceFixture()
    {
        Archive::ObjectId id = triggerDirectoryId;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(
            0, id, Archive::ObjectPtr<Archive::ArchiveDirectory<Trigger, 16u>>::create(), dbId);
        transaction.commit();
    }
    ~IoMInstanceFixture() override
    {
        if (service)
            service->detach(31);
        TriggerManager::instance().deactivate();
        TriggerManager::instance().setIoModuleTriggerAccess(nullptr);
    }

    // Starts the runtime on the project as activation does.
    void startService()
    {
        service = makeIoModuleRuntimeService();
        EngineProjectContext context;
        context.dbId = dbId;
        context.ioModulesFolder = modulesFolder;
        service->attach(6, context);
        IoM::heartbeat();
    }

    static std::uint16_t typeId(const Templates& t, std::uint32_t kind, int index)
    {
        return static_cast<std::uint16_t>(t.typeBase + 10 * (kind - 16) + index);
    }

    // A module whose instance main script "instance.lua" is `script`.
    Archive::ObjectId addInstanceModule(const QByteArray& script, const Templates& t,
                                        const SoftwareVersion& api = {2, 7, 0},
                                        const char* name = "Buttons")
    {
        const Archive::ObjectId id = addModule(nullptr, api, {}, name);
        Archive::EditTransaction transaction(dbId);
        auto module = Archive::editObject<IoModule>(id, dbId);
        module->package().instanceMain = QStringLiteral("instance.lua");
        writeScriptFile(packageFolder(module->package().uuid) + "/instance.lua", script);
        const QStringList* lists[] = {&t.triggers, &t.conditions, &t.actions};
        for (std::uint32_t kind = 16; kind <= 18; ++kind) {
            IoMConfiguration::TypeTemplates templates;
            for (const QString& templateName : *lists[kind - 16]) {
                IoMTriggerConditionActionTemplate entry;
                entry.name = templateName;
                templates.push_back(entry);
            }
            module->configuration().setTemplates(kind, templates);
            for (int i = 0; i < lists[kind - 16]->size(); ++i)
                module->assignTemplateId(IoMTypeKey(kind, typeId(t, kind, i)),
                                         static_cast<std::uint16_t>(i));
        }
        for (const QString& key : t.statusKeys) {
            IoMInstanceStatusVariable variable;
            variable.setKey(key);
            module->configuration().addInstanceStatusVariable(variable);
        }
        for (const QString& property : t.instanceProperties) {
            IoMPropertyTemplate entry;
            entry.name = property;
            module->configuration().addInstanceProperty(entry);
        }
        transaction.commit();
        return id;
    }

    Archive::ObjectId addInstance(Archive::ObjectId module, std::uint32_t number,
                                  const QString& name = QString(),
                                  const IoMInstance::Properties& properties = {})
    {
        auto instance = Archive::ObjectPtr<IoMInstance>::create();
        instance->setModuleId(module);
        instance->setUserId(UserObjectId(number, name));
        instance->setPropertyValues(properties);
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(41, id, instance, dbId);
        transaction.commit();
        return id;
    }

    static IoMTriggerData ioData(std::uint16_t type, std::uint32_t instance,
                                 const IoMTriggerData::Properties& properties = {})
    {
        IoMTriggerData data;
        data.typeId = type;
        data.instanceId = instance;
        data.propertyValues = properties;
        return data;
    }

    Archive::ObjectId addIoCondition(const IoMTriggerData& data, bool negate = false)
    {
        auto condition = Archive::ObjectPtr<TriggerCondition>::create();
        TriggerConditionData conditionData;
        conditionData.setType(CONDITION_IO_MODULE);
        *conditionData.ioModuleData() = data;
        condition->setData(conditionData);
        condition->setNegate(negate);
        return addPlain(17, condition);
    }

    Archive::ObjectId addIoAction(const IoMTriggerData& data)
    {
        auto action = Archive::ObjectPtr<TriggerAction>::create();
        TriggerActionData actionData;
        actionData.setType(ACTION_IO_MODULE);
        *actionData.ioModuleData() = data;
        action->setData(actionData);
        return addPlain(18, action);
    }

    // A numbered trigger of the type with its conditions and actions.
    Archive::ObjectId addTrigger(std::uint32_t number, std::int32_t type,
                                 const IoMTriggerData* data,
                                 const std::vector<Archive::ObjectId>& conditions,
                                 const std::vector<Archive::ObjectId>& actions)
    {
        auto trigger = Archive::ObjectPtr<Trigger>::create();
        trigger->setUserObjectId(UserObjectId(number, QString()));
        TriggerData triggerData;
        triggerData.setType(type);
        if (data)
            *triggerData.ioModuleData() = *data;
        trigger->setData(triggerData);
        trigger->setEnabled(true);
        trigger->setConsumesEvent(false);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            trigger->insertCondition(conditions[i], static_cast<int>(i));
        for (std::size_t i = 0; i < actions.size(); ++i)
            trigger->insertAction(actions[i], static_cast<int>(i));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        auto* directory = dynamic_cast<Archive::ArchiveDirectory<Trigger, 16u>*>(
            Archive::editObject(0, triggerDirectoryId, dbId).get());
        directory->add(trigger, id, dbId, number);
        transaction.commit();
        return id;
    }

    static std::vector<std::string> linesWith(const std::string& part)
    {
        std::vector<std::string> found;
        for (const std::string& line : lines())
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::unique_ptr<EngineService> service;

private:
    template <class T> Archive::ObjectId addPlain(Archive::ArrayId array, const T& object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(array, id, object, dbId);
        transaction.commit();
        return id;
    }
};
