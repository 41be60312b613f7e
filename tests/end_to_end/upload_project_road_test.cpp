// Commissioning in the program as main builds it, against the simulated controller program in a
// network namespace of its own: a new project, the controller selected on the Network tab,
// "Change controller..." clicked in its properties and the found controller checked and
// committed in the assign helper, then Ctrl+U and the upload helper's own buttons through to
// "Upload Succeeded". The controller unpacks what it received and runs that project: the
// properties say it runs this project, and "Live Output" can be switched on.
#include "assign_controller_road.h"
#include "program_road.h"
#include "upload_project_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_page.h"

#include "property_models/controller_property_model.h"
#include "property_models/panels/controller_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/selection_context_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "output/live_output_manager.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace UploadRoadTesting {

using namespace EndToEnd;

const QString roadSerial = QStringLiteral("4721");

// The simulated controller in the second namespace and the lines it printed.
class RoadController
{
public:
    explicit RoadController(NamespacePair& network)
        : m_process(network.startInSecond(
              QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
              {QStringLiteral("--serial"), roadSerial, QStringLiteral("--version"),
               QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
               QStringLiteral("--patch-capacity"), QStringLiteral("512")}))
    {
    }
    ~RoadController()
    {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }
    bool started() { return m_process->waitForReadyRead(20000); }
    bool heard(const QByteArray& start)
    {
        while (m_process->canReadLine())
            m_lines.push_back(m_process->readLine().trimmed());
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const QByteArray& line) { return line.startsWith(start); });
    }
    std::string transcript()
    {
        heard("-");
        return (m_lines.join(' ') + " / " + m_process->readAllStandardError()).toStdString();
    }

private:
    std::unique_ptr<QProcess> m_process;
    QList<QByteArray> m_lines;
};

} // namespace UploadRoadTesting

using namespace UploadRoadTesting;

TEST(UploadProjectRoad, AFoundControllerIsAssignedReceivesTheProjectAndRunsIt)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    const int dbId = road.dbId();

    RoadController controller(network);
    ASSERT_TRUE(controller.started()) << controller.transcript();
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    const NodeKey key(7, roadSerial);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return nodes->isConnected(key) && nodes->getNodeInfo(key).patchCapacity == 512; },
        30000))
        << controller.transcript();

    // The controller selected on the Network tab; its properties offer "Change controller...".
    clickContextTab(window, QStringLiteral("Network"));
    ASSERT_EQ(currentContextTab(window), QStringLiteral("Network"));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    auto* properties = window.findChild<ControllerPropertyWidget*>();
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return properties->isVisible(); }, 10000));
    ZelkorToolButton* change = properties->statusButton();
    ASSERT_TRUE(change && change->defaultAction());
    ASSERT_EQ(change->defaultAction()->text(), QStringLiteral("Change controller..."));
    EXPECT_TRUE(change->isEnabled());

    // The assign helper: the controller's row checked with a click, then Commit.
    EXPECT_TRUE(assignControllerWithClicks(*change, roadSerial));
    const auto assigned = Archive::ConstObjectPtr<Controller>::find(0, dbId);
    ASSERT_TRUE(assigned);
    ASSERT_EQ(assigned->serialNumber(0), roadSerial);
    EXPECT_EQ(assigned->capacity(), 512u);

    // Ctrl+U, then the upload helper's buttons through to "Upload Succeeded" and Finish.
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    const QString noProject = QStringLiteral("There is no project on %1.")
                                  .arg(QStringLiteral("Tessaro Control (%1)").arg(roadSerial));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return model->action(ControllerPropertyModel::UploadProject)->isEnabled(); }, 20000));
    const QString finishTitle = uploadWithClicks(window);
    EXPECT_EQ(finishTitle, QStringLiteral("Upload Succeeded")) << controller.transcript();

    // The controller runs what it received: the open project.
    const QUuid project = Archive::Database::uuid(dbId);
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            return controller.heard("project " + project.toString(QUuid::WithoutBraces).toLatin1());
        },
        20000))
        << controller.transcript();
    EXPECT_TRUE(
        AppRun::waitUntil([&] { return model->watcher().projectUuid() == project; }, 20000));
    const QString name = QStringLiteral("Tessaro Control (%1)").arg(roadSerial);
    const QString running = QStringLiteral("%1 is running this project.").arg(name);
    EXPECT_TRUE(AppRun::waitUntil([&] { return model->projectStateText(name) == running; }, 20000));
    const QString state = model->projectStateText(name);
    EXPECT_FALSE(state.isEmpty());
    EXPECT_NE(state, noProject);
    EXPECT_EQ(state, running) << "the controller runs the revision that was uploaded";
    LiveOutputManager* live = engine.liveOutputManager();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return live->availability() == 2; }, 20000))
        << "live output waits for " << live->availability();
    live->liveOutputAction()->trigger();
    EXPECT_TRUE(live->liveOutputAction()->isChecked());
    live->liveOutputAction()->trigger();
}
