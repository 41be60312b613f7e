#include "appengine/walkthrough/add_tag_set.h"

#include <QAction>
#include <QWidget>

namespace {

// The kind of the object view's add action.
constexpr int objectViewAddAction = 0;

} // namespace

AddTagSet::AddTagSet(TovikAppEngine& engine, QObject* parent) : ActionButtonStep(parent)
{
    QWidget* list = findNamed(mainWindow(engine), QStringLiteral("tagSetList"));
    if (!list || !list->inherits("ObjectViewWidget"))
        return;
    // The object view lives above the engine: its add action is asked through its meta-object.
    QAction* add = nullptr;
    QMetaObject::invokeMethod(list, "action", Qt::DirectConnection, Q_RETURN_ARG(QAction*, add),
                              Q_ARG(int, objectViewAddAction));
    watchAction(add);
}

AddTagSet::~AddTagSet() = default;

QString AddTagSet::title() const
{
    return tr("Click Add.");
}
