// The IPv4 address editor: typing, moving between sections, Backspace, paste, the flags, the
// undo history, the context menu and the section contract. Paste acceptance is checked against
// Python's ipaddress module where python3 is installed.
#include "protocols/python_script.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace ip_address_edit_test {

quint32 ip(int a, int b, int c, int d)
{
    return quint32(a) << 24 | quint32(b) << 16 | quint32(c) << 8 | quint32(d);
}

// Opens the protected helpers to the tests.
class ProbeEdit : public IPAddressEdit
{
public:
    using QLineEdit::cursorRect;
    void probe(int index) { sectionRange(index); }
};

// The editor in a shown window with a second field to move the focus to.
class IpEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&editor);
        layout->addWidget(&other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void focusEditor()
    {
        editor.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(editor.hasFocus());
    }
    void type(const QString& keys) { QTest::keyClicks(&editor, keys); }
    // Keys typed over the whole of an address the editor holds, as after a Tab into it.
    void typeOverAnAddress(const QString& keys)
    {
        editor.setAddress(ip(192, 168, 1, 20));
        other.setFocus();
        focusEditor();
        key(Qt::Key_A, Qt::ControlModifier);
        type(keys);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(&editor, k, m);
    }
    QWidget window;
    ProbeEdit editor;
    QLineEdit other;
};

TEST_F(IpEditTest, TypingReplacesTheFirstSectionOneUndoStepPerDigit)
{
    editor.setAddress(ip(10, 0, 0, 1));
    QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
    focusEditor();
    EXPECT_EQ(editor.selectedText(), QStringLiteral("10"));
    type(QStringLiteral("192"));
    EXPECT_EQ(editor.address(), ip(192, 0, 0, 1));
    EXPECT_EQ(editor.text(), QStringLiteral("192.0.0.1"));
    EXPECT_EQ(editor.undoStack()->count(), 3);
    EXPECT_EQ(edited.count(), 3);
    editor.undo();
    EXPECT_EQ(editor.address(), ip(19, 0, 0, 1));
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.address(), ip(10, 0, 0, 1));
    EXPECT_EQ(editor.text(), QStringLiteral("10.0.0.1"));
    editor.redo();
    EXPECT_EQ(editor.address(), ip(1, 0, 0, 1));
}

TEST_F(IpEditTest, DigitsThatWouldPassTheByteMoveOn)
{
    struct Case
    {
        const char* keys;
        quint32 expected;
        int section;
    };
    const Case cases[] = {
        {"253", ip(253, 0, 0, 1), 0},
        {"256", ip(25, 6, 0, 1), 1},
        // A single 0 is complete: the next digit starts the next section.
        {"05", ip(0, 5, 0, 1), 1},
        {"1234", ip(123, 4, 0, 1), 1},
        {"999999999", ip(99, 99, 99, 99), 3},
        // Past the last section the digits are dropped.
        {"255255255255123", ip(255, 255, 255, 255), 3},
    };
    for (const Case& c : cases) {
        editor.setAddress(ip(10, 0, 0, 1));
        other.setFocus();
        focusEditor();
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(editor.address(), c.expected) << c.keys;
        EXPECT_EQ(editor.currentSection(), c.section) << c.keys;
    }
}

// What a user types, pastes or types over a selected address either becomes exactly that
// address, or the field says it holds no whole address (and its owner keeps OK disabled).
TEST_F(IpEditTest, EditsGiveTheAddressTypedOrNoWholeAddress)
{
    struct Case
    {
        const char* name;
        quint32 start;
        int flags;
        std::function<void()> prepare;
        const char* keys;
        bool whole;
        quint32 expected;
        const char* text;
    };
    const auto selectAll = [this] { key(Qt::Key_A, Qt::ControlModifier); };
    // The last section current, as after a click at the end of the text, then all selected.
    const auto lastThenAll = [this] {
        editor.setCursorPosition(editor.text().size());
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, editor.cursorRect().center());
        key(Qt::Key_A, Qt::ControlModifier);
    };
    const auto none = [] {};
    const Case cases[] = {
        {"typed section by section", ip(192, 168, 1, 20), 0, none, "10.78.0.1", true,
         ip(10, 78, 0, 1), "10.78.0.1"},
        {"typed over all of it", ip(192, 168, 1, 20), 0, selectAll, "10.78.0.1", true,
         ip(10, 78, 0, 1), "10.78.0.1"},
        {"typed over all of it from the last section", ip(0, 0, 0, 0), 0, lastThenAll, "10.78.0.1",
         true, ip(10, 78, 0, 1), "10.78.0.1"},
        {"typed into an empty field", 0, IPAddressEdit::EmptyWhenZero, none, "10.78.0.1", true,
         ip(10, 78, 0, 1), "10.78.0.1"},
        {"a shorter address typed over a longer one", ip(192, 168, 100, 200), 0, selectAll,
         "1.2.3.4", true, ip(1, 2, 3, 4), "1.2.3.4"},
        {"a fourth section over 255", ip(192, 168, 1, 20), 0, selectAll, "10.78.0.256", false, 0,
         "10.78.0.256"},
        {"a fourth section over 255 section by section", ip(192, 168, 1, 20), 0, none,
         "10.78.0.256", false, 0, "10.78.0.256"},
        {"a fourth section of four digits", ip(192, 168, 1, 20), 0, selectAll, "10.78.0.10000",
         false, 0, "10.78.0.1000"},
        {"an empty section", ip(192, 168, 1, 20), 0, selectAll, "10.78..1", false, 0, "10.78..1"},
        {"an address left unfinished", ip(192, 168, 1, 20), 0, selectAll, "10.78", false, 0,
         "10.78.."},
    };
    for (const Case& c : cases) {
        editor.setFlag(IPAddressEdit::EmptyWhenZero, c.flags & IPAddressEdit::EmptyWhenZero);
        editor.setAddress(c.start);
        other.setFocus();
        focusEditor();
        c.prepare();
        QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
        type(QString::fromLatin1(c.keys));
        other.setFocus();
        EXPECT_EQ(editor.hasWholeAddress(), c.whole) << c.name;
        EXPECT_EQ(editor.text(), QString::fromLatin1(c.text)) << c.name;
        if (c.whole)
            EXPECT_EQ(editor.address(), c.expected) << c.name;
        else
            EXPECT_GE(edited.count(), 1) << c.name << ": the owner learns the field is unfinished";
    }
    // A pasted address over all of it.
    editor.setAddress(ip(192, 168, 1, 20));
    other.setFocus();
    focusEditor();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("10.78.0.1"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(editor.hasWholeAddress());
    EXPECT_EQ(editor.address(), ip(10, 78, 0, 1));
    EXPECT_EQ(editor.text(), QStringLiteral("10.78.0.1"));
}

// A field that holds no whole address tells which section is not one octet and why, the first
// from the left, and says so in a sentence about the field its owner names. A whole address, and
// an empty field for zero with EmptyWhenZero, have none.
TEST_F(IpEditTest, TheFirstSectionThatIsNotAnOctetIsNamedWithWhy)
{
    struct Case
    {
        const char* keys;
        int section;
        IPAddressEdit::SectionFault fault;
        const char* sectionText;
        const char* text;
    };
    const Case cases[] = {
        {"10.79.0.1", -1, IPAddressEdit::NoFault, "", ""},
        {"10.79.0.300", 3, IPAddressEdit::AboveRange, "300",
         "The address is invalid: 300 is above 255."},
        {"10.79.0.1000", 3, IPAddressEdit::AboveRange, "1000",
         "The address is invalid: 1000 is above 255."},
        {"10.79.0.", 3, IPAddressEdit::EmptySection, "",
         "The address is invalid: section 4 is empty."},
        {"10..0.", 1, IPAddressEdit::EmptySection, "",
         "The address is invalid: section 2 is empty."},
        {"10.79.0.01", 3, IPAddressEdit::LeadingZero, "01",
         "The address is invalid: 01 begins with a zero."},
    };
    for (const Case& c : cases) {
        typeOverAnAddress(QString::fromLatin1(c.keys));
        other.setFocus();
        const auto [section, fault] = editor.sectionFault();
        EXPECT_EQ(section, c.section) << c.keys;
        EXPECT_EQ(fault, c.fault) << c.keys;
        EXPECT_EQ(editor.hasWholeAddress(), c.fault == IPAddressEdit::NoFault) << c.keys;
        if (section >= 0)
            EXPECT_EQ(editor.sectionText(section), QString::fromLatin1(c.sectionText)) << c.keys;
        EXPECT_EQ(editor.faultText(QStringLiteral("The address")), QString::fromLatin1(c.text))
            << c.keys;
    }
    // An empty section in the field being typed into is still to come.
    focusEditor();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10.79"));
    EXPECT_EQ(editor.sectionFault().second, IPAddressEdit::EmptySection);
    EXPECT_TRUE(editor.faultText(QStringLiteral("The address")).isEmpty());
    other.setFocus();
    EXPECT_EQ(editor.faultText(QStringLiteral("The address")),
              QStringLiteral("The address is invalid: section 3 is empty."));
    editor.setFlag(IPAddressEdit::EmptyWhenZero, true);
    editor.setAddress(0);
    EXPECT_TRUE(editor.text().isEmpty());
    EXPECT_EQ(editor.sectionFault().second, IPAddressEdit::NoFault);
}

// An unfinished field is mended by typing on, by Backspace, or undone back to the address it
// held; each way the owner learns that it holds a whole address again.
TEST_F(IpEditTest, AnUnfinishedFieldComesBackWhole)
{
    struct Case
    {
        const char* name;
        const char* keys;
        std::function<void()> mend;
        quint32 expected;
    };
    const Case cases[] = {
        {"typed on", "10.78", [this] { type(QStringLiteral(".0.1")); }, ip(10, 78, 0, 1)},
        {"a digit too many taken back", "10.78.0.256", [this] { key(Qt::Key_Backspace); },
         ip(10, 78, 0, 25)},
        {"undone", "10.78..1",
         [this] {
             for (int step = 0; step < 10 && editor.undoStack()->canUndo(); ++step)
                 key(Qt::Key_Z, Qt::ControlModifier);
         },
         ip(192, 168, 1, 20)},
    };
    for (const Case& c : cases) {
        typeOverAnAddress(QString::fromLatin1(c.keys));
        ASSERT_FALSE(editor.hasWholeAddress()) << c.name;
        QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
        c.mend();
        EXPECT_TRUE(editor.hasWholeAddress()) << c.name;
        EXPECT_EQ(editor.address(), c.expected) << c.name;
        EXPECT_GE(edited.count(), 1) << c.name;
    }
}

TEST_F(IpEditTest, ADigitBeforeTheCursorNeverMakesAnOctetAbove255)
{
    editor.setAddress(ip(25, 0, 0, 1));
    focusEditor();
    editor.setCursorPosition(0);
    type(QStringLiteral("3"));
    EXPECT_LE(editor.address() >> 24, 255u);
    EXPECT_EQ(editor.address(), ip(25, 3, 0, 1));
}

TEST_F(IpEditTest, DotsAndArrowsMoveBetweenSections)
{
    editor.setAddress(ip(1, 2, 3, 4));
    focusEditor();
    key(Qt::Key_Period);
    EXPECT_EQ(editor.currentSection(), 1);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("2"));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(editor.currentSection(), 3);
    key(Qt::Key_Period);
    key(Qt::Key_Right);
    EXPECT_EQ(editor.currentSection(), 3);
    EXPECT_EQ(editor.text(), QStringLiteral("1.2.3.4"));
    key(Qt::Key_Left);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("3"));
}

TEST_F(IpEditTest, BackspaceOnASelectedZeroStepsBack)
{
    editor.setAddress(ip(1, 2, 0, 4));
    focusEditor();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_EQ(editor.selectedText(), QStringLiteral("0"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor.address(), ip(1, 0, 0, 4));
    EXPECT_EQ(editor.currentSection(), 1);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("0"));
}

TEST_F(IpEditTest, BackspaceEmptiesASectionToZeroAndNeverDeletesADot)
{
    editor.setAddress(ip(1, 23, 3, 4));
    focusEditor();
    key(Qt::Key_Right);
    editor.setCursorPosition(4); // after "23"
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor.text(), QStringLiteral("1.2.3.4"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor.text(), QStringLiteral("1.0.3.4"));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("0"));
    editor.setCursorPosition(2); // just after the first dot
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor.text(), QStringLiteral("1.0.3.4"));
    EXPECT_EQ(editor.address(), ip(1, 0, 3, 4));
}

TEST_F(IpEditTest, BackspaceOnTheWholeTextClearsInOneStep)
{
    editor.setAddress(ip(10, 1, 2, 3));
    focusEditor();
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor.address(), 0u);
    EXPECT_EQ(editor.text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(editor.undoStack()->count(), 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.address(), ip(10, 1, 2, 3));
}

TEST_F(IpEditTest, PasteTakesOneSectionOrAWholeAddress)
{
    struct Case
    {
        const char* clipboard;
        quint32 expected;
        int undoSteps;
    };
    const Case cases[] = {
        {"17", ip(10, 17, 2, 3), 1},
        {"10.1.2.3", ip(10, 1, 2, 3), 1},
        {"192.168.0.255", ip(192, 168, 0, 255), 1},
        {"10.1.2", ip(10, 0, 2, 3), 0},
        {"abc", ip(10, 0, 2, 3), 0},
        {"256", ip(10, 0, 2, 3), 0},
        {"1.2.3.256", ip(10, 0, 2, 3), 0},
        {" 17", ip(10, 0, 2, 3), 0},
        // The text must be the number or the address as a whole, without a line end.
        {"17\n", ip(10, 0, 2, 3), 0},
        {"10.1.2.3\n", ip(10, 0, 2, 3), 0},
    };
    for (const Case& c : cases) {
        editor.setAddress(ip(10, 0, 2, 3));
        other.setFocus();
        focusEditor();
        key(Qt::Key_Right);
        QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor.address(), c.expected) << c.clipboard;
        EXPECT_EQ(editor.undoStack()->count(), c.undoSteps) << c.clipboard;
        EXPECT_EQ(edited.count(), c.undoSteps) << c.clipboard;
    }
    // After a whole address the first section is selected; undo restores the old text.
    editor.setAddress(ip(10, 0, 2, 3));
    QApplication::clipboard()->setText(QStringLiteral("10.1.2.3"));
    editor.paste();
    EXPECT_EQ(editor.selectedText(), QStringLiteral("10"));
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("10.0.2.3"));
}

// Whole-address pastes are taken exactly when Python reads the text as an IPv4 address in
// canonical dotted form (four decimal octets, no leading zeros beyond what the editor allows).
TEST_F(IpEditTest, WholeAddressPasteAgreesWithPythonIpaddress)
{
    const QStringList texts = {
        QStringLiteral("0.0.0.0"),    QStringLiteral("255.255.255.255"), QStringLiteral("1.2.3"),
        QStringLiteral("1.2.3.4.5"),  QStringLiteral("300.1.1.1"),       QStringLiteral("1..2.3"),
        QStringLiteral("172.16.5.4"), QStringLiteral("1.2.3.x"),         QStringLiteral("9.9.9.99"),
        QStringLiteral("10.1.2.3\n"),
    };
    QProcess python;
    QStringList arguments = {
        QStringLiteral("-c"),
        QStringLiteral("import ipaddress,sys\n"
                       "for t in sys.argv[1:]:\n"
                       "  try:\n"
                       "    a=ipaddress.IPv4Address(t); print(1 if str(a)==t else 0)\n"
                       "  except ValueError: print(0)\n"),
        QString()};
    arguments += texts;
    python.start(systemPython(), arguments);
    if (!python.waitForStarted(5000))
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_TRUE(python.waitForFinished(10000));
    const QStringList answers =
        QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(answers.size(), texts.size() + 1);
    for (int i = 0; i < texts.size(); ++i) {
        editor.setAddress(ip(7, 7, 7, 7));
        QApplication::clipboard()->setText(texts[i]);
        editor.paste();
        const bool taken = editor.undoStack()->count() == 1;
        EXPECT_EQ(taken, answers[i + 1] == QLatin1String("1")) << texts[i].toStdString();
    }
}

TEST_F(IpEditTest, MulticastKeepsTheFirstOctetInRange)
{
    editor.setFlag(IPAddressEdit::Multicast, true);
    editor.setAddress(ip(10, 0, 0, 1));
    EXPECT_EQ(editor.text(), QStringLiteral("224.0.0.1"));
    focusEditor();
    type(QStringLiteral("10"));
    EXPECT_EQ(editor.address(), ip(10, 0, 0, 1));
    QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
    key(Qt::Key_Right);
    EXPECT_EQ(editor.address(), ip(224, 0, 0, 1));
    EXPECT_EQ(editor.text(), QStringLiteral("224.0.0.1"));
    // The owner learns of the forced octet.
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(IpEditTest, MulticastFirstSectionLeftByAClickComesBackInRange)
{
    editor.setFlag(IPAddressEdit::Multicast, true);
    editor.setAddress(ip(230, 1, 22, 3));
    focusEditor();
    type(QStringLiteral("10"));
    ASSERT_EQ(editor.address(), ip(10, 1, 22, 3));
    editor.setCursorPosition(editor.text().indexOf(QStringLiteral("22")) + 1);
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, editor.cursorRect().center());
    EXPECT_EQ(editor.currentSection(), 2);
    EXPECT_EQ(editor.address(), ip(224, 1, 22, 3));
    EXPECT_EQ(editor.text(), QStringLiteral("224.1.22.3"));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("22"));
}

TEST_F(IpEditTest, LastOctetsFixedEditsOnlyTheFirstTwoSections)
{
    editor.setAddress(ip(10, 1, 2, 3));
    editor.setFlag(IPAddressEdit::LastOctetsFixed, true);
    EXPECT_EQ(editor.text(), QStringLiteral("10.1.255.255"));
    focusEditor();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(editor.currentSection(), 1);
}

// Clearing or pasting a whole address can put other values into the fixed octets, whose
// sections cannot be entered; leaving the editor brings them back to 255.
TEST_F(IpEditTest, LeavingTheEditorRestoresTheFixedOctets)
{
    struct Case
    {
        const char* name;
        std::function<void(IPAddressEdit&)> edit;
        quint32 whileEditing;
        quint32 afterLeaving;
    };
    const Case cases[] = {
        {"clear",
         [](IPAddressEdit& e) {
             QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(&e, Qt::Key_Backspace);
         },
         0u, ip(0, 0, 255, 255)},
        {"paste",
         [](IPAddressEdit& e) {
             QApplication::clipboard()->setText(QStringLiteral("10.1.2.3"));
             QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
         },
         ip(10, 1, 2, 3), ip(10, 1, 255, 255)},
    };
    for (const Case& c : cases) {
        editor.setFlag(IPAddressEdit::LastOctetsFixed, true);
        editor.setAddress(ip(7, 8, 255, 255));
        other.setFocus();
        focusEditor();
        c.edit(editor);
        EXPECT_EQ(editor.address(), c.whileEditing) << c.name;
        QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
        other.setFocus();
        EXPECT_EQ(editor.address(), c.afterLeaving) << c.name;
        EXPECT_EQ(editor.text().section('.', 2), QStringLiteral("255.255")) << c.name;
        EXPECT_GE(edited.count(), 1) << c.name;
    }
}

TEST_F(IpEditTest, EmptyWhenZeroShowsNothingWithoutFocus)
{
    other.setFocus();
    editor.setFlag(IPAddressEdit::EmptyWhenZero, true);
    editor.setAddress(0);
    EXPECT_TRUE(editor.text().isEmpty());
    focusEditor();
    EXPECT_EQ(editor.text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("0"));
    EXPECT_EQ(editor.currentSection(), 0);
    other.setFocus();
    EXPECT_TRUE(editor.text().isEmpty());
}

TEST_F(IpEditTest, SetAddressIsSilentAndStartsANewHistory)
{
    focusEditor();
    type(QStringLiteral("5"));
    ASSERT_EQ(editor.undoStack()->count(), 1);
    QSignalSpy edited(&editor, &IPAddressEdit::addressEdited);
    editor.setAddress(ip(1, 2, 3, 4));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(editor.undoStack()->count(), 0);
    EXPECT_EQ(editor.text(), QStringLiteral("1.2.3.4"));
}

TEST_F(IpEditTest, AClickSelectsTheSectionUnderThePointer)
{
    editor.setAddress(ip(111, 222, 33, 44));
    focusEditor();
    // Somewhere inside "222": move the cursor there and release the mouse.
    editor.setCursorPosition(5);
    const QPoint inside = editor.cursorRect().center();
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(editor.currentSection(), 1);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("222"));
}

// Text that arrives other than by keys or a paste, dropped on the editor or committed by an
// input method, would go into the text unchecked; it is refused.
TEST_F(IpEditTest, DroppedOrComposedTextIsRefused)
{
    editor.setAddress(ip(1, 2, 3, 4));
    focusEditor();
    QMimeData mime;
    mime.setText(QStringLiteral("hello"));
    const QPoint at = editor.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &drop);
    EXPECT_EQ(editor.text(), QStringLiteral("1.2.3.4"));
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("999x"));
    QApplication::sendEvent(&editor, &composed);
    EXPECT_EQ(editor.text(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(editor.address(), ip(1, 2, 3, 4));
    EXPECT_EQ(editor.undoStack()->count(), 0);
}

TEST_F(IpEditTest, EscapeDoesNotReachTheDialog)
{
    QDialog dialog;
    auto* inner = new IPAddressEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    inner->setFocus();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(inner, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(IpEditTest, ContextMenuEntriesFollowTheState)
{
    editor.setAddress(ip(1, 2, 3, 4));
    QApplication::clipboard()->clear();
    focusEditor();
    editor.deselect();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), editor.mapToGlobal({2, 2}));
    QApplication::sendEvent(&editor, &event);
    auto* menu = editor.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    QList<bool> enabled;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        texts << action->text();
        enabled << action->isEnabled();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Undo"), QStringLiteral("&Redo"),
                                  QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                                  QStringLiteral("Select All")}));
    EXPECT_EQ(enabled, (QList<bool>{false, false, false, false, true}));
    menu->close();
    delete menu;
}

// Each entry's enable rule on its own: undo after an edit, redo after an undo, copy with a
// selection, paste with text on the clipboard, select all with text.
TEST_F(IpEditTest, ContextMenuEntriesEnableOneByOne)
{
    struct Case
    {
        const char* name;
        std::function<void(IPAddressEdit&)> prepare;
        QList<bool> enabled;
    };
    const Case cases[] = {
        {"typed",
         [](IPAddressEdit& e) {
             QTest::keyClicks(&e, QStringLiteral("5"));
             e.deselect();
         },
         {true, false, false, false, true}},
        {"undone",
         [](IPAddressEdit& e) {
             QTest::keyClicks(&e, QStringLiteral("5"));
             e.undo();
             e.deselect();
         },
         {false, true, false, false, true}},
        {"selected", [](IPAddressEdit& e) { e.selectAll(); }, {false, false, true, false, true}},
        {"clipboard",
         [](IPAddressEdit& e) {
             QApplication::clipboard()->setText(QStringLiteral("7"));
             e.deselect();
         },
         {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        editor.setAddress(ip(1, 2, 3, 4));
        QApplication::clipboard()->clear();
        // The previous case's menu took the activation with it.
        QApplication::setActiveWindow(&window);
        other.setFocus();
        focusEditor();
        c.prepare(editor);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), editor.mapToGlobal({2, 2}));
        QApplication::sendEvent(&editor, &event);
        auto* menu = editor.findChild<QMenu*>();
        ASSERT_NE(menu, nullptr) << c.name;
        QList<bool> enabled;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                enabled << action->isEnabled();
        }
        EXPECT_EQ(enabled, c.enabled) << c.name;
        menu->close();
        delete menu;
    }
}

// On a real X server (run under Xvfb by ctest) a middle click pastes the selection clipboard;
// that text passes the same rules as any other paste.
TEST(IpEditX11Test, MiddleClickPastesOnlyWhatAPasteTakes)
{
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no selection clipboard on this platform";
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editor = new ProbeEdit;
    auto* other = new QLineEdit;
    layout->addWidget(editor);
    layout->addWidget(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    struct Case
    {
        const char* selection;
        quint32 expected;
        int undoSteps;
    };
    const Case cases[] = {
        {"hello", ip(111, 222, 33, 44), 0},
        {"999", ip(111, 222, 33, 44), 0},
        {"17", ip(111, 17, 33, 44), 1},
        {"10.1.2.3", ip(10, 1, 2, 3), 1},
    };
    for (const Case& c : cases) {
        editor->setAddress(ip(111, 222, 33, 44));
        other->setFocus();
        editor->setFocus();
        QApplication::clipboard()->setText(QString::fromLatin1(c.selection), QClipboard::Selection);
        editor->setCursorPosition(5);
        QTest::mouseClick(editor, Qt::MiddleButton, Qt::NoModifier, editor->cursorRect().center());
        EXPECT_EQ(editor->address(), c.expected) << c.selection;
        EXPECT_EQ(editor->text(), QStringLiteral("%1.%2.%3.%4")
                                      .arg(c.expected >> 24)
                                      .arg((c.expected >> 16) & 0xff)
                                      .arg((c.expected >> 8) & 0xff)
                                      .arg(c.expected & 0xff))
            << c.selection;
        EXPECT_EQ(editor->undoStack()->count(), c.undoSteps) << c.selection;
    }
}

TEST(IpEditDeathTest, SectionIndexMustBeBelowFour)
{
    EXPECT_DEATH(
        {
            ProbeEdit probe;
            probe.probe(4);
        },
        "index < 4.*src/zelkor_widgets/input/ip_address_edit");
}

} // namespace ip_address_edit_test
