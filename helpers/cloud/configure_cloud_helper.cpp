#include "helpers/cloud/configure_cloud_helper.h"

#include "helpers/cloud/cloud_connection_helper_module.h"

#include "commands/set_cloud_connection_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/cloud_connection.h"
#include "model/project_cloud_connection.h"

#include "archive/const_object_ptr.h"

ConfigureCloudHelper::ConfigureCloudHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine),
      m_module(new CloudConnectionHelperModule(this, engine))
{
    // The undo manager refuses a connection equal to the project's; the dialog closes anyway.
    m_module->setCommitHandler([this] {
        if (TovikUndoManager* undo = engineUndoManager(m_engine)) {
            std::shared_ptr<const CloudConnection> connection(m_module->connection()->clone());
            auto command =
                std::make_unique<SetCloudConnectionCommand>(std::move(connection), m_engine);
            undo->push(command);
        }
        return true;
    });
}

ConfigureCloudHelper::~ConfigureCloudHelper() = default;

bool ConfigureCloudHelper::start()
{
    const auto stored =
        Archive::ConstObjectPtr<ProjectCloudConnection>::find(ProjectCloudConnection::fixedId);
    m_module->start(stored ? stored->connection() : nullptr);
    return true;
}

void ConfigureCloudHelper::retranslate()
{
    setTitle(tr("Configure Remote Site connection"));
    m_module->retranslate();
    HelperWidget::retranslate();
}
