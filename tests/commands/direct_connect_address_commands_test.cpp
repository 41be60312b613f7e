// The direct-connect address commands over one table of addresses: which are added and which
// refused (the pattern, the port range, numeric names only as dotted quads, bad characters and
// lengths, an address already listed), with python3's re as a second reading of the pattern
// part; removal by exact, case-sensitive comparison; undo and redo each step exactly.
#include "device_commands_project_test.h"
#include "protocols/python_script.h"

#include "commands/add_direct_connect_address_command.h"
#include "commands/direct_connect_address_edits.h"
#include "commands/remove_direct_connect_address_command.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QProcess>

namespace {

struct AddressCase
{
    QString address;
    // Whether the whole text matches "^(ip|host name)(:\d+)?$" alone.
    bool matchesPattern;
    bool added;
};

const std::vector<AddressCase>& addressCases()
{
    static const std::vector<AddressCase> cases = {
        {"192.168.1.10", true, true},
        {"192.168.1.10:80", true, true},
        {"host.local", true, true},
        {"a.b:1234", true, true},
        {"host", false, false},
        {"-a.b", false, false},
        {"1.2.3.4:", false, false},
        // A host name of four numeric labels to the pattern, no IPv4 address.
        {"300.1.1.1", true, false},
        {"a.b:0", true, false},
        {"a.b:65536", true, false},
        {"a.b\n", true, false},
        {"a.b\nc.d", false, false},
        {"a .b", false, false},
        {" a.b", false, false},
        {QString(300, QLatin1Char('a')), false, false},
        {QStringLiteral("h\u00f6st.local"), false, false},
        {"", false, false},
    };
    return cases;
}

class DirectConnectAddressCommands : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    static DirectConnectAddresses::AddressSet addresses()
    {
        const auto list = DirectConnectAddressEdits::committed();
        return list ? list->addresses() : DirectConnectAddresses::AddressSet{QStringLiteral("?")};
    }

    bool add(const QString& address)
    {
        return push(std::make_unique<AddDirectConnectAddressCommand>(address));
    }
    bool remove(const QString& address)
    {
        return push(std::make_unique<RemoveDirectConnectAddressCommand>(address));
    }
};

TEST_F(DirectConnectAddressCommands, TheTableOfAddresses)
{
    ASSERT_TRUE(addresses().empty());
    for (const AddressCase& entry : addressCases()) {
        SCOPED_TRACE(entry.address.toStdString());
        const QRegularExpressionMatch match =
            DirectConnectAddresses::addressRegex().match(entry.address);
        EXPECT_EQ(match.hasMatch(), entry.matchesPattern);
        const auto before = addresses();
        const int steps = stack().count();
        EXPECT_EQ(add(entry.address), entry.added);
        EXPECT_EQ(stack().count(), steps + (entry.added ? 1 : 0));
        EXPECT_EQ(addresses().count(entry.address), entry.added ? 1u : 0u);
        if (!entry.added)
            EXPECT_EQ(addresses(), before);
    }
    // Listed once: a second add is refused.
    EXPECT_FALSE(add(QStringLiteral("host.local")));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Add Direct Connect Address"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(DirectConnectAddressCommands, PythonReadsThePatternAlike)
{
    // python3's re with the same two halves and the same anchors.
    QString program = QStringLiteral("import re, sys\n"
                                     "p = re.compile(r'^(%1|%2)(:\\d+)?$')\n"
                                     "for line in sys.stdin.read().split('\\0')[:-1]:\n"
                                     "    print(1 if p.search(line) else 0)\n")
                          .arg(QLatin1String(DirectConnectAddresses::ipRegex),
                               QLatin1String(DirectConnectAddresses::hostNameRegex));
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), program});
    ASSERT_TRUE(python.waitForStarted(10000));
    QByteArray input;
    for (const AddressCase& entry : addressCases())
        input += entry.address.toUtf8() + '\0';
    python.write(input);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(20000));
    const QList<QByteArray> answers = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(answers.size(), int(addressCases().size()));
    for (std::size_t at = 0; at < addressCases().size(); ++at) {
        const AddressCase& entry = addressCases()[at];
        SCOPED_TRACE(entry.address.toStdString());
        EXPECT_EQ(answers[int(at)] == "1", entry.matchesPattern);
    }
}

TEST_F(DirectConnectAddressCommands, AddAndRemoveStepExactly)
{
    ASSERT_TRUE(add(QStringLiteral("Host.Local")));
    ASSERT_TRUE(add(QStringLiteral("10.0.0.1:9000")));
    const DirectConnectAddresses::AddressSet both{QStringLiteral("Host.Local"),
                                                  QStringLiteral("10.0.0.1:9000")};
    ASSERT_EQ(addresses(), both);

    // Removal compares the text exactly.
    EXPECT_FALSE(remove(QStringLiteral("host.local")));
    EXPECT_FALSE(remove(QStringLiteral("10.0.0.1")));
    EXPECT_FALSE(remove(QStringLiteral("Host.Local ")));
    ASSERT_TRUE(remove(QStringLiteral("Host.Local")));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Remove Direct Connect Address"));
    EXPECT_EQ(addresses(), DirectConnectAddresses::AddressSet{QStringLiteral("10.0.0.1:9000")});

    stack().undo();
    EXPECT_EQ(addresses(), both);
    stack().undo();
    EXPECT_EQ(addresses(), DirectConnectAddresses::AddressSet{QStringLiteral("Host.Local")});
    stack().redo();
    stack().redo();
    EXPECT_EQ(addresses(), DirectConnectAddresses::AddressSet{QStringLiteral("10.0.0.1:9000")});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DirectConnectAddressCommands, AnAddressStoredBeforeValidationStillGoes)
{
    // Lists from older projects may hold texts the add command would refuse.
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<DirectConnectAddresses>::edit(DirectConnectAddresses::singletonId)
            ->add(QStringLiteral("300.1.1.1"));
        transaction.commit();
    }
    EXPECT_TRUE(remove(QStringLiteral("300.1.1.1")));
    EXPECT_TRUE(addresses().empty());
}

} // namespace
