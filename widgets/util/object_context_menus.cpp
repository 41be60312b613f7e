#include "widgets/util/object_context_menus.h"

#include "widgets/object_context_menu_host.h"
#include "widgets/theme_icons.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPoint>

#include <initializer_list>

namespace {

using ModelKind = ObjectContextMenuHost::ModelKind;

// Stands for a separator in the action lists below.
constexpr int menuBar = -1;

ContextMenuExec& contextMenuExec()
{
    static ContextMenuExec exec;
    return exec;
}

QAction* runContextMenu(QMenu& menu, const QPoint& globalPos)
{
    // A greyed entry says in its tool tip what it waits for, as it does on the panels' buttons.
    menu.setToolTipsVisible(true);
    for (QMenu* submenu : menu.findChildren<QMenu*>())
        submenu->setToolTipsVisible(true);
    const ContextMenuExec& exec = contextMenuExec();
    return exec ? exec(menu, globalPos) : menu.exec(globalPos);
}

QAction* modelAction(const AbstractPropertyModel* model, int actionId)
{
    return model ? model->action(actionId) : nullptr;
}

// Adds the model's actions of the ids in order; an id the model does not have adds nothing.
void addModelActions(QMenu& menu, const AbstractPropertyModel* model,
                     std::initializer_list<int> actionIds)
{
    for (int id : actionIds) {
        if (id == menuBar)
            menu.addSeparator();
        else if (QAction* action = modelAction(model, id))
            menu.addAction(action);
    }
}

// Whether the menu holds anything besides separators.
bool hasEntries(const QMenu& menu)
{
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            return true;
    }
    return false;
}

// Shows a menu of one model's actions while "Select" is active.
void showSelectModeMenu(ObjectContextMenuHost& host, const QPoint& globalPos, ModelKind kind,
                        std::initializer_list<int> actionIds)
{
    if (!host.isStateActive(QStringLiteral("Select")))
        return;
    QMenu menu;
    addModelActions(menu, host.propertyModel(kind), actionIds);
    runContextMenu(menu, globalPos);
}

// Gives actions data for as long as a menu runs, and takes it back however the menu ends.
class ActionDataScope
{
public:
    ActionDataScope(QAction* a, QAction* b, QAction* c) : m_actions{a, b, c} {}
    ~ActionDataScope()
    {
        for (QAction* action : m_actions) {
            if (action)
                action->setData(QVariant());
        }
    }
    ActionDataScope(const ActionDataScope&) = delete;
    ActionDataScope& operator=(const ActionDataScope&) = delete;

private:
    QAction* m_actions[3];
};

QString fixtureMenuText(const char* text)
{
    return QCoreApplication::translate("FixtureContextMenu", text);
}

QString sceneMenuText(const char* text)
{
    return QCoreApplication::translate("SceneContextMenu", text);
}

// The space entries of the "Change space" submenu: choosing one sets the fixture's space.
void addSpaceEntries(QMenu& spaces, AbstractPropertyModel* fixtures,
                     const QAbstractItemModel* spaceModel)
{
    constexpr int spaceProperty = 9;
    const int rows = spaceModel ? spaceModel->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = spaceModel->index(row, 0);
        QAction* entry = spaces.addAction(index.data(Qt::DecorationRole).value<QIcon>(),
                                          index.data().toString());
        entry->setShortcut(QKeySequence());
        const int spaceId = index.data(Qt::UserRole + 1).toInt();
        if (fixtures) {
            QObject::connect(entry, &QAction::triggered, entry, [fixtures, spaceId] {
                fixtures->setValue(spaceProperty, QVariant(spaceId));
            });
        }
    }
    spaces.setEnabled(fixtures && rows > 0 &&
                      fixtures->flags(spaceProperty).testFlag(AbstractPropertyModel::Enabled));
}

} // namespace

void setContextMenuExec(ContextMenuExec exec)
{
    contextMenuExec() = std::move(exec);
}

void showControllerContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos)
{
    showSelectModeMenu(host, globalPos, ModelKind::Controller,
                       {0, menuBar, 2, 3, 4, menuBar, 5, 6, menuBar, 9, 10});
}

void showFixtureContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos, bool fromList,
                            Archive::ObjectId fixtureId, Archive::ObjectId fixtureInstanceId)
{
    if (!host.isStateActive(QStringLiteral("Select")))
        return;
    AbstractPropertyModel* fixtures = host.propertyModel(ModelKind::Fixture);
    QAction* combine = modelAction(fixtures, 2);
    QAction* alignHorizontally = modelAction(fixtures, 11);
    QAction* alignVertically = modelAction(fixtures, 12);
    const ActionDataScope dataScope(combine, alignHorizontally, alignVertically);

    QMenu menu;
    addModelActions(menu, fixtures, {1});
    if (!fromList) {
        if (combine) {
            combine->setData(QVariant::fromValue(fixtureId));
            menu.addAction(combine);
        }
        QMenu* spaces = menu.addMenu(fixtureMenuText("Change space"));
        addSpaceEntries(*spaces, fixtures, host.fixtureSpaceModel());
    }
    menu.addSeparator();
    QMenu* grouping = menu.addMenu(fixtureMenuText("Grouping"));
    addModelActions(*grouping, fixtures, {3, 4});
    menu.addSeparator();
    if (!fromList) {
        for (QAction* action : {alignHorizontally, alignVertically}) {
            if (action)
                action->setData(QVariant::fromValue(fixtureInstanceId));
        }
        QMenu* align = menu.addMenu(fixtureMenuText("Align"));
        addModelActions(*align, fixtures,
                        {5, 6, 7, 8, 9, 10, menuBar, 11, 12, menuBar, 13, 14, menuBar, 15, 16});
        menu.addSeparator();
        addModelActions(menu, fixtures, {17});
    }
    addModelActions(menu, fixtures, {19, menuBar, 0});
    runContextMenu(menu, globalPos);
}

void showGroupContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos)
{
    showSelectModeMenu(host, globalPos, ModelKind::Group, {1, 2, menuBar, 0});
}

void showItemContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos)
{
    if (!host.isStateActive(QStringLiteral("Select")))
        return;
    QMenu menu;
    const AbstractPropertyModel* stations = host.propertyModel(ModelKind::Station);
    const AbstractPropertyModel* devices = host.propertyModel(ModelKind::RemoteDevice);
    addModelActions(menu, stations, {0, menuBar, 1, menuBar});
    addModelActions(menu, devices, {0, 2, 3, menuBar, 4});
    runContextMenu(menu, globalPos);
}

void showSpaceContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos)
{
    showSelectModeMenu(host, globalPos, ModelKind::Space, {0, menuBar, 5, menuBar, 1});
}

void showMediaClipContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos)
{
    QMenu menu;
    if (host.isStateActive(QStringLiteral("Select")))
        addModelActions(menu, host.propertyModel(ModelKind::MediaClip), {0});
    if (hasEntries(menu))
        runContextMenu(menu, globalPos);
}

void showSceneContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos,
                          Archive::ObjectId sceneId)
{
    QMenu menu;
    if (host.isStateActive(QStringLiteral("ProjectSimulationActive"))) {
        const QIcon play = createThemeIcon(u"media_play", {{QIcon::Normal, QIcon::Off},
                                                           {QIcon::Active, QIcon::Off},
                                                           {QIcon::Disabled, QIcon::Off}});
        QAction* activate = menu.addAction(play, sceneMenuText("Activate"));
        activate->setShortcut(QKeySequence());
        QObject::connect(activate, &QAction::triggered, &menu,
                         [&host, sceneId] { host.startScene(int(sceneId)); });
        menu.addSeparator();
    }
    const bool selecting = host.isStateActive(QStringLiteral("Select"));
    if (selecting || host.isStateActive(QStringLiteral("EditScene"))) {
        const QIcon edit = createThemeIcon(u"edit", {{QIcon::Normal, QIcon::Off},
                                                     {QIcon::Active, QIcon::Off},
                                                     {QIcon::Disabled, QIcon::Off}});
        QAction* editEntry = menu.addAction(edit, sceneMenuText("Edit..."));
        QObject::connect(editEntry, &QAction::triggered, &menu,
                         [&host, sceneId] { host.editScene(sceneId); });
        menu.addSeparator();
        if (selecting)
            addModelActions(menu, host.propertyModel(ModelKind::Scene), {0});
    }
    if (hasEntries(menu))
        runContextMenu(menu, globalPos);
}
