// Gives the tool bar buttons of an object view their user texts. ObjectViewWidget implements it
// itself; a subclass can override the operations, or an owner can pass its own implementation
// to rename the buttons.
#pragma once

class QAction;

class ObjectViewActionInterface
{
public:
    virtual ~ObjectViewActionInterface() = default;

    virtual void retranslateAddAction(QAction* action) = 0;
    virtual void retranslateEditAction(QAction* action) = 0;
    virtual void retranslateDeleteAction(QAction* action) = 0;
    virtual void retranslateSettingsAction(QAction* action) = 0;
};
