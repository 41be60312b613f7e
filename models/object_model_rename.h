// The rename step the object lists share: a text edit of one object's user name becomes one
// SetPropertyCommand pushed through the engine's undo manager. Values that are not text, the
// unchanged name and overlong names push nothing.
#pragma once

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "archive/const_object_ptr.h"

#include <QVariant>

#include <memory>

namespace TovikItemModels {

// Names longer than this are refused: no editor offers them and the cards cannot show them.
constexpr int maxRenameLength = 255;

template <class T>
bool pushRename(const TovikAppEngine& engine, Archive::ObjectId id, const QVariant& value,
                const QString& undoText)
{
    if (value.userType() != QMetaType::QString)
        return false;
    const QString name = value.toString();
    const auto object = Archive::ConstObjectPtr<T>::find(id);
    if (!object || name.size() > maxRenameLength || name == object->getUserName())
        return false;
    TovikUndoManager* undo = engineUndoManager(engine);
    if (!undo)
        return false;
    auto command = std::make_unique<SetPropertyCommand<T, QString, const QString&>>(
        id, name, &T::getUserName, undoText, &T::setUserName, false, -1);
    return undo->push(command);
}

} // namespace TovikItemModels
