#include "zelkor_widgets/input/ip_address_edit.h"

#include "zelkor_core/assertions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

const QRegularExpression& dottedQuadExpression()
{
    static const QString octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)");
    static const QRegularExpression expression(QLatin1Char('^') + octet + QStringLiteral("\\.") +
                                               octet + QStringLiteral("\\.") + octet +
                                               QStringLiteral("\\.") + octet + QLatin1Char('$'));
    return expression;
}

// Whether the expression matches the whole text: "$" also matches before a final line end,
// which a pasted text must not carry.
bool matchesWholeText(const QRegularExpressionMatch& match, const QString& text)
{
    return match.hasMatch() && match.capturedLength(0) == text.size();
}

// A single section value: one to three decimal digits, at most 255.
bool readSectionValue(const QString& text, int* value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!matchesWholeText(digits.match(text), text))
        return false;
    const int number = text.toInt();
    if (number > 255)
        return false;
    *value = number;
    return true;
}

// One octet as a section shows it: "0", or one to three digits without a leading zero, at most
// 255.
bool isWholeOctet(const QString& text, int* value)
{
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]{0,2})$"));
    if (!matchesWholeText(digits.match(text), text))
        return false;
    const int number = text.toInt();
    if (number > 255)
        return false;
    if (value)
        *value = number;
    return true;
}

} // namespace

class IPAddressEdit::KeyPressCommand : public QUndoCommand
{
public:
    KeyPressCommand(IPAddressEdit* editor, int section, int newValue, int oldValue)
        : m_editor(editor), m_section(section), m_newValue(newValue), m_oldValue(oldValue)
    {
    }
    void redo() override { apply(m_newValue); }
    void undo() override { apply(m_oldValue); }

private:
    void apply(int value)
    {
        m_editor->m_octets[m_section] = value;
        m_editor->m_keepSection = true;
        m_editor->m_section = m_section;
        emit m_editor->addressEdited();
    }
    IPAddressEdit* const m_editor;
    const int m_section;
    const int m_newValue;
    const int m_oldValue;
};

class IPAddressEdit::PasteCommand : public QUndoCommand
{
public:
    PasteCommand(IPAddressEdit* editor, const QString& clipboardText)
        : m_editor(editor), m_section(editor->m_section), m_clipboardText(clipboardText),
          m_octets(editor->m_octets)
    {
    }
    void redo() override
    {
        m_editor->m_keepSection = true;
        if (!m_editor->applyPastedText(m_clipboardText, m_section)) {
            setObsolete(true);
            return;
        }
        m_editor->updateText();
        emit m_editor->addressEdited();
    }
    void undo() override
    {
        // The octets held when the paste was made stand for the editor's text of that moment
        // (which is empty for an unfocused zero address with EmptyWhenZero).
        m_editor->m_octets = m_octets;
        m_editor->m_keepSection = true;
        m_editor->updateText();
        m_editor->m_section = m_section;
        if (m_editor->hasFocus())
            m_editor->selectSection();
        emit m_editor->addressEdited();
    }

private:
    IPAddressEdit* const m_editor;
    const int m_section;
    const QString m_clipboardText;
    const std::array<int, 4> m_octets;
};

class IPAddressEdit::ClearCommand : public QUndoCommand
{
public:
    explicit ClearCommand(IPAddressEdit* editor)
        : m_editor(editor), m_section(editor->m_section), m_octets(editor->m_octets)
    {
    }
    void redo() override
    {
        m_editor->m_octets = {{0, 0, 0, 0}};
        m_editor->m_section = m_editor->m_initialSection;
        finish();
    }
    void undo() override
    {
        m_editor->m_octets = m_octets;
        m_editor->m_section = m_section;
        finish();
    }

private:
    void finish()
    {
        m_editor->m_keepSection = true;
        m_editor->updateText();
        emit m_editor->addressEdited();
    }
    IPAddressEdit* const m_editor;
    const int m_section;
    const std::array<int, 4> m_octets;
};

IPAddressEdit::IPAddressEdit(QWidget* parent) : IPAddressEdit(0, parent) {}

IPAddressEdit::IPAddressEdit(quint32 address, QWidget* parent)
    : QLineEdit(parent), m_undoStack(new QUndoStack(this))
{
    setDragEnabled(false);
    // Only keys and pastes edit the sections; digits come as key events, not composed text.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAddress(address);
}

void IPAddressEdit::setAddress(quint32 address)
{
    for (int i = 0; i < 4; ++i)
        m_octets[i] = int((address >> (24 - 8 * i)) & 0xff);
    m_section = m_initialSection;
    // The forced octets are set before the text is built, so the text never shows a value the
    // flags do not allow.
    applyFlagRules();
    updateText();
    m_undoStack->clear();
}

quint32 IPAddressEdit::address() const
{
    return quint32(m_octets[0]) << 24 | quint32(m_octets[1]) << 16 | quint32(m_octets[2]) << 8 |
           quint32(m_octets[3]);
}

bool IPAddressEdit::hasWholeAddress() const
{
    return sectionFault().second == NoFault;
}

std::pair<int, IPAddressEdit::SectionFault> IPAddressEdit::sectionFault() const
{
    const QString current = text();
    if (current.isEmpty()) {
        if ((m_flags & EmptyWhenZero) && address() == 0)
            return {-1, NoFault};
        return {0, EmptySection};
    }
    const QStringList sections = current.split(QLatin1Char('.'));
    for (int index = 0; index < 4; ++index) {
        if (index >= sections.size() || sections.at(index).isEmpty())
            return {index, EmptySection};
        const QString& section = sections.at(index);
        if (isWholeOctet(section, nullptr))
            continue;
        // Only digits reach a section: one that is not an octet starts with a zero or is
        // larger than one.
        if (section.size() > 1 && section.startsWith(QLatin1Char('0')))
            return {index, LeadingZero};
        return {index, AboveRange};
    }
    // Text after a fourth section (the editor never shows such) makes the last section more
    // than one octet.
    if (sections.size() > 4)
        return {3, AboveRange};
    return {-1, NoFault};
}

QString IPAddressEdit::faultText(const QString& field) const
{
    const auto [section, fault] = sectionFault();
    switch (fault) {
    case EmptySection:
        if (hasFocus())
            return QString();
        return tr("%1 is invalid: section %2 is empty.").arg(field).arg(section + 1);
    case AboveRange:
        return tr("%1 is invalid: %2 is above 255.").arg(field, sectionText(section));
    case LeadingZero:
        return tr("%1 is invalid: %2 begins with a zero.").arg(field, sectionText(section));
    case NoFault:
        break;
    }
    return QString();
}

void IPAddressEdit::setFlag(int flags, bool on)
{
    const int old = m_flags;
    m_flags = on ? (m_flags | flags) : (m_flags & ~flags);
    const bool forced = applyFlagRules();
    if (((old ^ m_flags) & EmptyWhenZero) || forced)
        updateText();
    if ((m_flags & LastOctetsFixed) && m_section > 1) {
        m_section = 0;
        if (hasFocus())
            selectSection();
    }
}

bool IPAddressEdit::applyFlagRules()
{
    bool changed = false;
    if ((m_flags & Multicast) && (m_octets[0] < 224 || m_octets[0] > 239)) {
        m_octets[0] = 224;
        changed = true;
    }
    if (m_flags & LastOctetsFixed) {
        for (int i = 2; i < 4; ++i) {
            if (m_octets[i] != 255) {
                m_octets[i] = 255;
                changed = true;
            }
        }
    }
    return changed;
}

void IPAddressEdit::undo()
{
    m_undoStack->undo();
    updateText();
}

void IPAddressEdit::redo()
{
    m_undoStack->redo();
    updateText();
}

void IPAddressEdit::copy()
{
    QLineEdit::selectAll();
    QLineEdit::copy();
}

void IPAddressEdit::paste()
{
    m_undoStack->push(new PasteCommand(this, QApplication::clipboard()->text()));
}

bool IPAddressEdit::applyPastedText(const QString& text, int targetSection)
{
    int value = 0;
    if (readSectionValue(text, &value)) {
        m_octets[targetSection] = value;
        return true;
    }
    const QRegularExpressionMatch match = dottedQuadExpression().match(text);
    if (!matchesWholeText(match, text))
        return false;
    for (int i = 0; i < 4; ++i)
        m_octets[i] = match.captured(i + 1).toInt();
    m_section = 0;
    return true;
}

void IPAddressEdit::updateText()
{
    if ((m_flags & EmptyWhenZero) && address() == 0 && !hasFocus()) {
        setText(QString());
        return;
    }
    setText(QStringLiteral("%1.%2.%3.%4")
                .arg(m_octets[0])
                .arg(m_octets[1])
                .arg(m_octets[2])
                .arg(m_octets[3]));
    if (hasFocus())
        selectSection();
}

std::pair<int, int> IPAddressEdit::sectionRange(int index) const
{
    ZELKOR_ASSERT(index < 4);
    const QString current = text();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int dot = current.indexOf(QLatin1Char('.'), start);
        if (dot < 0) {
            start = current.size();
            break;
        }
        start = dot + 1;
    }
    int end = current.indexOf(QLatin1Char('.'), start);
    if (end < 0)
        end = current.size();
    return {start, end};
}

void IPAddressEdit::setSectionText(int index, int value)
{
    const auto range = sectionRange(index);
    QString current = text();
    current.replace(range.first, range.second - range.first, QString::number(value));
    setText(current);
}

QString IPAddressEdit::sectionText(int index) const
{
    const auto range = sectionRange(index);
    return text().mid(range.first, range.second - range.first);
}

void IPAddressEdit::selectSection()
{
    const auto range = sectionRange(m_section);
    setSelection(range.first, range.second - range.first);
}

int IPAddressEdit::lastEditableSection() const
{
    return (m_flags & LastOctetsFixed) ? 1 : 3;
}

int IPAddressEdit::sectionAt(int position) const
{
    const int dots = text().left(position).count(QLatin1Char('.'));
    return qMin(dots, lastEditableSection());
}

void IPAddressEdit::fixSection(int index)
{
    int forced = -1;
    if (index == 0 && (m_flags & Multicast) && (m_octets[0] < 224 || m_octets[0] > 239))
        forced = 224;
    else if ((index == 2 || index == 3) && (m_flags & LastOctetsFixed) && m_octets[index] != 255)
        forced = 255;
    if (forced < 0)
        return;
    m_octets[index] = forced;
    if (!text().isEmpty())
        setSectionText(index, forced);
    // The owner holds the address last reported; the forced octet changes it.
    emit addressEdited();
}

void IPAddressEdit::moveToNextSection()
{
    if (m_section >= lastEditableSection())
        return;
    fixSection(m_section);
    ++m_section;
    selectSection();
}

void IPAddressEdit::moveToPreviousSection()
{
    if (m_section == 0)
        return;
    fixSection(m_section);
    --m_section;
    selectSection();
}

QString IPAddressEdit::emptySectionText(int index) const
{
    return (index == 0 && (m_flags & Multicast)) ? QStringLiteral("224") : QStringLiteral("0");
}

void IPAddressEdit::commitSection()
{
    // A section that is not one octet (emptied for a new address, or holding a digit too many)
    // leaves its octet as it was until it is one again.
    int value = 0;
    if (!isWholeOctet(sectionText(m_section), &value))
        return;
    if (value != m_octets[m_section])
        m_undoStack->push(new KeyPressCommand(this, m_section, value, m_octets[m_section]));
}

void IPAddressEdit::startNewAddress()
{
    QStringList sections;
    for (int index = 0; index < 4; ++index)
        sections << (index <= lastEditableSection() ? QString() : sectionText(index));
    setText(sections.join(QLatin1Char('.')));
    m_section = 0;
    setCursorPosition(0);
}

void IPAddressEdit::refuseLastSectionDigit(QKeyEvent* event, int offset)
{
    // The digit stays in sight, so the field does not hold an address other than the one
    // typed; one such digit is enough to show it.
    if (!isWholeOctet(sectionText(m_section), nullptr))
        return;
    setCursorPosition(sectionRange(m_section).first + offset);
    QLineEdit::keyPressEvent(event);
}

void IPAddressEdit::reportWholeAddressChange(bool before, int undoIndex)
{
    if (hasWholeAddress() != before && m_undoStack->index() == undoIndex)
        emit addressEdited();
}

void IPAddressEdit::handleDigit(QKeyEvent* event)
{
    // A selection reaching over a dot (the whole text) is replaced by what is typed: the typed
    // digits make a new address from its first section on.
    if (hasSelectedText() && selectedText().contains(QLatin1Char('.')))
        startNewAddress();
    if (hasSelectedText()) {
        QLineEdit::keyPressEvent(event);
        commitSection();
        return;
    }
    const auto range = sectionRange(m_section);
    const QString current = sectionText(m_section);
    const int offset = qBound(0, cursorPosition() - range.first, current.size());
    // The number the section would read with the digit at the cursor.
    QString candidate = current;
    candidate.insert(offset, event->text());
    const bool full =
        current == QLatin1String("0") || current.size() >= 3 || candidate.toInt() > 255;
    if (full) {
        if (m_section >= lastEditableSection())
            return refuseLastSectionDigit(event, offset);
        moveToNextSection();
        QLineEdit::keyPressEvent(event);
    } else {
        setCursorPosition(range.first + offset);
        QLineEdit::keyPressEvent(event);
    }
    commitSection();
}

void IPAddressEdit::handleBackspace(QKeyEvent* event)
{
    if (cursorPosition() == 0)
        return;
    const QString current = text();
    if (hasSelectedText() && selectedText() == current) {
        m_undoStack->push(new ClearCommand(this));
        return;
    }
    if (hasSelectedText() && selectedText().contains(QLatin1Char('.')))
        selectSection();
    if (hasSelectedText() && selectedText() == QLatin1String("0")) {
        if (m_section == 0)
            return;
        --m_section;
        const auto range = sectionRange(m_section);
        QString replaced = text();
        replaced.replace(range.first, range.second - range.first, emptySectionText(m_section));
        setText(replaced);
        selectSection();
        commitSection();
        return;
    }
    if (!hasSelectedText() && current.at(cursorPosition() - 1) == QLatin1Char('.'))
        return;
    QLineEdit::keyPressEvent(event);
    const int position = cursorPosition();
    if (position == 0 || text().at(position - 1) == QLatin1Char('.')) {
        const QString filler = emptySectionText(m_section);
        const bool sectionEmpty =
            position >= text().size() || text().at(position) == QLatin1Char('.');
        if (sectionEmpty) {
            insert(filler);
            setSelection(position, filler.size());
        }
    }
    commitSection();
}

void IPAddressEdit::keyPressEvent(QKeyEvent* event)
{
    const bool whole = hasWholeAddress();
    const int undoIndex = m_undoStack->index();
    handleKey(event);
    reportWholeAddressChange(whole, undoIndex);
}

void IPAddressEdit::handleKey(QKeyEvent* event)
{
    event->accept();
    const int key = event->key();
    const bool commandModifier =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !commandModifier) {
        handleDigit(event);
    } else if (key == Qt::Key_Period && !commandModifier) {
        const int position = cursorPosition();
        if (position < text().size() && text().at(position) == QLatin1Char('.'))
            moveToNextSection();
    } else if (key == Qt::Key_Right) {
        moveToNextSection();
    } else if (key == Qt::Key_Left) {
        moveToPreviousSection();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit returnPressed();
        emit editingFinished();
    } else if (key == Qt::Key_Backspace) {
        handleBackspace(event);
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        QLineEdit::selectAll();
    } else if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    }
}

void IPAddressEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if ((m_flags & EmptyWhenZero) && address() == 0) {
        {
            const QSignalBlocker blocker(this);
            updateText();
        }
        m_section = 0;
        selectSection();
        return;
    }
    if (!m_keepSection)
        m_section = m_initialSection;
    selectSection();
}

void IPAddressEdit::focusOutEvent(QFocusEvent* event)
{
    // Leaving the editor leaves every section: a clear or a pasted address can have put other
    // values into octets whose sections were never entered (the fixed ones with
    // LastOctetsFixed), and a click can have left the first section unchecked.
    const bool whole = hasWholeAddress();
    for (int index = 0; index < 4; ++index)
        fixSection(index);
    QLineEdit::focusOutEvent(event);
    deselect();
    if ((m_flags & EmptyWhenZero) && address() == 0) {
        const QSignalBlocker blocker(this);
        setText(QString());
    }
    m_keepSection = false;
    // Sections that are not whole octets stay as typed, so the owner keeps its OK disabled.
    if (hasWholeAddress() != whole)
        emit addressEdited();
}

void IPAddressEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The line edit would insert the selection clipboard's text on a middle click as it is;
    // here that text is pasted into the clicked section by the paste rules instead.
    const bool selectionPaste =
        event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection();
    if (selectionPaste)
        event->accept();
    else
        QLineEdit::mouseReleaseEvent(event);
    // A click into another section leaves the current one.
    const int clicked = sectionAt(cursorPosition());
    if (clicked != m_section)
        fixSection(m_section);
    m_section = clicked;
    selectSection();
    if (selectionPaste)
        m_undoStack->push(
            new PasteCommand(this, QApplication::clipboard()->text(QClipboard::Selection)));
}

void IPAddressEdit::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* undoAction = menu->addAction(QIcon::fromTheme(QStringLiteral("edit-undo")),
                                          tr("&Undo"), this, &IPAddressEdit::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(m_undoStack->canUndo());
    QAction* redoAction = menu->addAction(QIcon::fromTheme(QStringLiteral("edit-redo")),
                                          tr("&Redo"), this, &IPAddressEdit::redo);
    redoAction->setShortcut(QKeySequence::Redo);
    redoAction->setEnabled(m_undoStack->canRedo());
    menu->addSeparator();
    QAction* copyAction = menu->addAction(QIcon::fromTheme(QStringLiteral("edit-copy")),
                                          tr("&Copy"), this, &IPAddressEdit::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelectedText());
    QAction* pasteAction = menu->addAction(QIcon::fromTheme(QStringLiteral("edit-paste")),
                                           tr("&Paste"), this, &IPAddressEdit::paste);
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    QAction* selectAllAction =
        menu->addAction(QIcon::fromTheme(QStringLiteral("edit-select-all")), tr("Select All"), this,
                        [this] { QLineEdit::selectAll(); });
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
}

void IPAddressEdit::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void IPAddressEdit::dropEvent(QDropEvent* event)
{
    event->ignore();
}

void IPAddressEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore();
}
