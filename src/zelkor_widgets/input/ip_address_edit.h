// A one-line editor for an IPv4 address in four dotted sections, edited one section at a time,
// with its own undo history. Flags can keep the first octet in the multicast range, fix the
// last two octets at 255 or show an empty field for 0.0.0.0 while the editor has no focus.
#pragma once

#include <QLineEdit>
#include <QtGlobal>

#include <array>
#include <utility>

class QUndoStack;

class IPAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum Flag { Multicast = 1, LastOctetsFixed = 2, EmptyWhenZero = 4 };
    // Why a section shown is not one octet.
    enum SectionFault { NoFault, EmptySection, AboveRange, LeadingZero };

    explicit IPAddressEdit(QWidget* parent = nullptr);
    explicit IPAddressEdit(quint32 address, QWidget* parent = nullptr);

    // Sets the address without a signal and starts a new undo history.
    void setAddress(quint32 address);
    // The last whole address the field held.
    quint32 address() const;
    // Whether the field shows a whole address: four sections of one octet each (or, with
    // EmptyWhenZero, nothing for 0.0.0.0). Typing over the whole address, or a digit the last
    // section cannot take, leaves sections that are not; owners keep their OK disabled until the
    // field holds a whole address again. Every change of the answer is reported by addressEdited.
    bool hasWholeAddress() const;
    // The first section, from the left, that does not show one octet, and why; (-1, NoFault)
    // while the field shows a whole address. Owners name it to say why they refuse the field.
    std::pair<int, SectionFault> sectionFault() const;
    // The text of a section as it is shown; index < 4.
    QString sectionText(int index) const;
    // Why the field does not hold an address, as a sentence about the field the owner names
    // ("The default gateway address"); empty while it holds a whole address, and for an empty
    // section while the field has the focus, where the address is still being typed.
    QString faultText(const QString& field) const;

    void setFlag(int flags, bool on);
    int flags() const { return m_flags; }

    // The editor's own undo history.
    QUndoStack* undoStack() const { return m_undoStack; }
    // The section being edited, 0 for the most significant octet.
    int currentSection() const { return m_section; }

public slots:
    void undo();
    void redo();
    void copy();
    void paste();

signals:
    // The user changed the address.
    void addressEdited();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Dropped and input-method text would bypass the section rules: both are refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // The character range [start, end) of a section in the current text; index < 4.
    std::pair<int, int> sectionRange(int index) const;
    void setSectionText(int index, int value);

private:
    class KeyPressCommand;
    class PasteCommand;
    class ClearCommand;

    void updateText();
    void selectSection();
    int sectionAt(int position) const;
    int lastEditableSection() const;
    void fixSection(int index);
    void moveToNextSection();
    void moveToPreviousSection();
    // Forces the octets that the flags fix; true when one changed.
    bool applyFlagRules();
    void commitSection();
    // Typing over a selection that reaches over a dot starts a new address: every editable
    // section is emptied and the typing starts in the first.
    void startNewAddress();
    // A digit that the last editable section cannot take.
    void refuseLastSectionDigit(QKeyEvent* event, int offset);
    // Reports a change of hasWholeAddress that no undo step reported.
    void reportWholeAddressChange(bool before, int undoIndex);
    void handleKey(QKeyEvent* event);
    void handleDigit(QKeyEvent* event);
    void handleBackspace(QKeyEvent* event);
    // Reads one section value or a whole dotted address into the octets.
    bool applyPastedText(const QString& text, int targetSection);
    QString emptySectionText(int index) const;

    std::array<int, 4> m_octets{{0, 0, 0, 0}};
    int m_initialSection = 0;
    int m_section = 0;
    int m_flags = 0;
    bool m_keepSection = false;
    QUndoStack* m_undoStack = nullptr;
};
