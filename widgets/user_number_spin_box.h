// The spin box of a project object's user-visible number (fixtures, groups, scenes, tags, ...):
// its arrows, arrow keys and wheel skip the numbers that other objects of the same kind use,
// and leaving it with a used number typed in puts the object's own number back. The owning
// property widget sets the kind, the scope of per-parent pools and the own number.
#pragma once

#include <QSpinBox>

class UserNumberSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit UserNumberSpinBox(QWidget* parent = nullptr);

    // The array id of the numbered kind; -1: none, the arrows do nothing.
    int objectKind = -1;
    // The parent object of kinds numbered per parent; -1 for kinds with one pool.
    int scope = -1;
    // The edited object's own number, which counts as free; -1 for none.
    int ownNumber = -1;

    void clearObjectKind() { objectKind = -1; }
    bool hasObjectKind() const { return objectKind != -1; }

    void stepBy(int steps) override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The pool's nearest free number after (before) the value, wrapping; 0 when there is none.
    int nextFreeNumber(int from, bool up) const;
    bool isNumberFree(int number) const;
};
