// The IP configuration form: its layout and tab order, the prefix and mask combo boxes kept in
// step, unset and broken masks, DHCP switching, the silent setters and the options. The 31 masks
// and the prefix of every tried mask are checked against Python's ipaddress module.
#include "protocols/python_script.h"
#include "widgets/ip_configuration_widget.h"

#include "zelkor_widgets/input/ip_address_edit.h"
#include "zelkor_widgets/input/show_more_combo_box.h"
#include "zelkor_widgets/input/show_more_combo_box_popup.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

namespace ip_configuration_widget_test {

template <class T = QWidget> T* child(const IpConfigurationWidget& form, const char* name)
{
    T* found = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

ShowMoreComboBox* prefixCombo(const IpConfigurationWidget& form)
{
    return child<ShowMoreComboBox>(form, "cidrPrefixEdit");
}

ShowMoreComboBox* maskCombo(const IpConfigurationWidget& form)
{
    return child<ShowMoreComboBox>(form, "subnetMaskEdit");
}

QString maskText(const IpConfigurationWidget& form)
{
    return child<QLabel>(form, "subnetMaskDisplay")->text();
}

const char* const editorNames[] = {"ipAddressEdit", "cidrPrefixEdit", "subnetMaskEdit",
                                   "subnetMaskDisplay", "defaultGatewayEdit"};

// The form shown in an active window, so that focus moves can be checked.
class IpConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Opens a combo box's popup, which lists the common rows, and clicks its row'th entry.
    QStringList chooseCommonRow(ShowMoreComboBox* combo, int row)
    {
        combo->showPopup();
        ShowMoreComboBoxPopup* popup = combo->popup();
        QAbstractItemModel* shown = popup->list()->model();
        QStringList texts;
        for (int r = 0; r < shown->rowCount(); ++r)
            texts << shown->index(r, 0).data().toString();
        const QModelIndex index = shown->index(row, 0);
        popup->list()->setCurrentIndex(index);
        QTest::mouseRelease(popup->list()->viewport(), Qt::LeftButton, {},
                            popup->list()->visualRect(index).center());
        EXPECT_FALSE(popup->isVisible());
        return texts;
    }

    IpConfigurationWidget form;
};

TEST(IpConfigurationWidget, NewFormIsStaticWithEveryRowAndItsSize)
{
    IpConfigurationWidget form;
    EXPECT_EQ(form.objectName(), QStringLiteral("IpConfigurationWidget"));
    EXPECT_EQ(form.size(), QSize(331, 140));
    EXPECT_EQ(form.layout()->objectName(), QStringLiteral("gridLayout"));
    EXPECT_EQ(form.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_FALSE(child<QRadioButton>(form, "dhcpEdit")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "staticEdit")->isChecked());
    for (const char* name : editorNames)
        EXPECT_TRUE(child(form, name)->isEnabled()) << name;
    for (const char* name : {"dhcpEdit", "staticEdit", "ipAddressLabel", "ipAddressEdit",
                             "slashLabel", "cidrPrefixEdit", "subnetMaskLabel", "subnetMaskEdit",
                             "defaultGatewayLabel", "defaultGatewayEdit"})
        EXPECT_TRUE(child(form, name)->isVisibleTo(&form)) << name;
    EXPECT_EQ(child<QStackedWidget>(form, "subnetStackedWidget")->currentWidget(), maskCombo(form));
    EXPECT_EQ(form.focusProxy(), child(form, "dhcpEdit"));
    // An unset subnet selects no prefix.
    EXPECT_EQ(prefixCombo(form)->currentIndex(), -1);
    EXPECT_EQ(maskCombo(form)->currentIndex(), -1);
    EXPECT_EQ(prefixCombo(form)->count(), 31);
    EXPECT_EQ(maskCombo(form)->count(), 31);
}

TEST(IpConfigurationWidget, GridCellsSizePoliciesAndTexts)
{
    IpConfigurationWidget form;
    form.show();
    auto* grid = qobject_cast<QGridLayout*>(form.layout());
    ASSERT_NE(grid, nullptr);
    struct Cell
    {
        const char* name;
        int row, column, columnSpan;
    };
    const Cell cells[] = {
        {"dhcpEdit", 0, 0, 4},
        {"staticEdit", 1, 0, 4},
        {"ipAddressLabel", 2, 0, 1},
        {"ipAddressEdit", 2, 1, 1},
        {"subnetMaskLabel", 3, 0, 1},
        {"subnetStackedWidget", 3, 1, 1},
        {"defaultGatewayLabel", 4, 0, 1},
        {"defaultGatewayEdit", 4, 1, 1},
    };
    for (const Cell& c : cells) {
        const int index = grid->indexOf(child(form, c.name));
        ASSERT_GE(index, 0) << c.name;
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(column, c.column) << c.name;
        EXPECT_EQ(columnSpan, c.columnSpan) << c.name;
    }
    struct Policy
    {
        const char* name;
        QSizePolicy::Policy horizontal, vertical;
    };
    const Policy policies[] = {
        {"ipAddressEdit", QSizePolicy::Preferred, QSizePolicy::Fixed},
        {"slashLabel", QSizePolicy::Maximum, QSizePolicy::Preferred},
        {"cidrPrefixEdit", QSizePolicy::Maximum, QSizePolicy::Fixed},
        {"subnetStackedWidget", QSizePolicy::Preferred, QSizePolicy::Fixed},
        {"subnetMaskDisplay", QSizePolicy::MinimumExpanding, QSizePolicy::Preferred},
    };
    for (const Policy& p : policies) {
        const QSizePolicy policy = child(form, p.name)->sizePolicy();
        EXPECT_EQ(policy.horizontalPolicy(), p.horizontal) << p.name;
        EXPECT_EQ(policy.verticalPolicy(), p.vertical) << p.name;
    }
    EXPECT_EQ(prefixCombo(form)->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    for (const char* name : {"ipAddressLabel", "subnetMaskLabel", "defaultGatewayLabel"})
        EXPECT_TRUE(child<QLabel>(form, name)->alignment() & Qt::AlignRight) << name;
    // The prefix sits right of the address cell, an expanding spacer after it.
    EXPECT_GT(prefixCombo(form)->x(), child(form, "ipAddressEdit")->geometry().right());
    QLayoutItem* spacer = grid->itemAtPosition(2, 3);
    ASSERT_NE(spacer, nullptr);
    ASSERT_NE(spacer->spacerItem(), nullptr);
    EXPECT_TRUE(spacer->expandingDirections() & Qt::Horizontal);

    struct Text
    {
        const char* name;
        const char* text;
    };
    for (const Text& t :
         {Text{"dhcpEdit", "Use DHCP to obtain IP address"},
          Text{"staticEdit", "Use static IP address"}, Text{"ipAddressLabel", "IP address"},
          Text{"slashLabel", "/"}, Text{"subnetMaskLabel", "Subnet mask"},
          Text{"defaultGatewayLabel", "Default gateway"}}) {
        QWidget* widget = child(form, t.name);
        const QString text = qobject_cast<QLabel*>(widget)
                                 ? qobject_cast<QLabel*>(widget)->text()
                                 : qobject_cast<QRadioButton*>(widget)->text();
        EXPECT_EQ(text, QLatin1String(t.text)) << t.name;
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form"));
    // The tool tip comes with the polish before showing.
    EXPECT_EQ(prefixCombo(form)->toolTip(), QStringLiteral("Routing prefix"));
}

TEST_F(IpConfigurationTest, TabOrderFollowsTheRows)
{
    const QStringList order = {"dhcpEdit",       "staticEdit",     "ipAddressEdit",
                               "cidrPrefixEdit", "subnetMaskEdit", "defaultGatewayEdit"};
    // The focus chain from the first field round to it again, keeping the fields only.
    QWidget* first = child(form, "dhcpEdit");
    QStringList chain{first->objectName()};
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (order.contains(w->objectName()))
            chain << w->objectName();
    }
    EXPECT_EQ(chain, order);
}

TEST_F(IpConfigurationTest, ChoosingSlash24EmitsOnceAndKeepsTheMaskInStep)
{
    QSignalSpy subnet(&form, &IpConfigurationWidget::subnetChanged);
    const QStringList listed = chooseCommonRow(prefixCombo(form), 2);
    EXPECT_EQ(listed, (QStringList{"8", "16", "24"}));
    ASSERT_EQ(subnet.count(), 1);
    EXPECT_EQ(subnet.at(0).at(0).value<QHostAddress>(),
              QHostAddress(QStringLiteral("255.255.255.0")));
    EXPECT_EQ(prefixCombo(form)->currentText(), QStringLiteral("24"));
    EXPECT_EQ(maskCombo(form)->currentText(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(maskText(form), QStringLiteral("255.255.255.0"));

    // The other way round: the mask combo box moves the prefix.
    subnet.clear();
    EXPECT_EQ(chooseCommonRow(maskCombo(form), 1),
              (QStringList{"255.0.0.0", "255.255.0.0", "255.255.255.0"}));
    ASSERT_EQ(subnet.count(), 1);
    EXPECT_EQ(subnet.at(0).at(0).value<QHostAddress>(),
              QHostAddress(QStringLiteral("255.255.0.0")));
    EXPECT_EQ(prefixCombo(form)->currentText(), QStringLiteral("16"));
}

TEST_F(IpConfigurationTest, BothComboBoxesCollapseToTheCommonPrefixesWithMore)
{
    for (ShowMoreComboBox* combo : {prefixCombo(form), maskCombo(form)}) {
        combo->showPopup();
        ShowMoreComboBoxPopup* popup = combo->popup();
        EXPECT_EQ(popup->list()->model()->rowCount(), 3);
        EXPECT_TRUE(popup->moreButton()->isVisible());
        QTest::mouseClick(popup->moreButton(), Qt::LeftButton);
        EXPECT_EQ(popup->list()->model()->rowCount(), 31);
        combo->hidePopup();
    }
}

TEST_F(IpConfigurationTest, BrokenAndZeroMasks)
{
    QSignalSpy subnet(&form, &IpConfigurationWidget::subnetChanged);
    form.setSubnet(QHostAddress(QStringLiteral("255.255.0.0")));
    EXPECT_EQ(prefixCombo(form)->currentText(), QStringLiteral("16"));

    form.setSubnet(QHostAddress(QStringLiteral("255.0.255.0")));
    EXPECT_EQ(prefixCombo(form)->currentIndex(), -1);
    EXPECT_EQ(maskCombo(form)->currentIndex(), -1);
    EXPECT_EQ(maskText(form), QStringLiteral("-"));
    EXPECT_FALSE(prefixCombo(form)->isEnabled());
    EXPECT_FALSE(maskCombo(form)->isEnabled());

    form.setSubnet(QHostAddress(QStringLiteral("0.0.0.0")));
    EXPECT_EQ(prefixCombo(form)->currentIndex(), -1);
    EXPECT_EQ(maskCombo(form)->currentIndex(), -1);
    EXPECT_EQ(maskText(form), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(prefixCombo(form)->isEnabled());
    EXPECT_TRUE(maskCombo(form)->isEnabled());

    // An unset subnet again: nothing to edit.
    form.setSubnet(QHostAddress());
    EXPECT_EQ(maskText(form), QStringLiteral("-"));
    EXPECT_FALSE(prefixCombo(form)->isEnabled());
    EXPECT_EQ(subnet.count(), 0);
}

TEST_F(IpConfigurationTest, DhcpToggledOnceAndStaticMovesTheFocus)
{
    QSignalSpy dhcp(&form, &IpConfigurationWidget::dhcpToggled);
    auto* dhcpEdit = child<QRadioButton>(form, "dhcpEdit");
    QTest::mouseClick(dhcpEdit, Qt::LeftButton);
    ASSERT_EQ(dhcp.count(), 1);
    EXPECT_TRUE(dhcp.at(0).at(0).toBool());
    for (const char* name : editorNames)
        EXPECT_FALSE(child(form, name)->isEnabled()) << name;

    dhcp.clear();
    QTest::mouseClick(child<QRadioButton>(form, "staticEdit"), Qt::LeftButton);
    ASSERT_EQ(dhcp.count(), 1);
    EXPECT_FALSE(dhcp.at(0).at(0).toBool());
    for (const char* name : editorNames)
        EXPECT_TRUE(child(form, name)->isEnabled()) << name;
    EXPECT_EQ(QApplication::focusWidget(), child(form, "ipAddressEdit"));
}

TEST_F(IpConfigurationTest, SettersEmitNothingAndShowTheValues)
{
    QSignalSpy dhcp(&form, &IpConfigurationWidget::dhcpToggled);
    QSignalSpy address(&form, &IpConfigurationWidget::ipAddressChanged);
    QSignalSpy subnet(&form, &IpConfigurationWidget::subnetChanged);
    QSignalSpy gateway(&form, &IpConfigurationWidget::defaultGatewayChanged);
    auto* addressEdit = child<IPAddressEdit>(form, "ipAddressEdit");
    auto* gatewayEdit = child<IPAddressEdit>(form, "defaultGatewayEdit");

    form.setIpAddress(QHostAddress(QStringLiteral("10.1.2.3")));
    form.setSubnet(QHostAddress(QStringLiteral("255.255.255.0")));
    form.setDefaultGateway(QHostAddress(QStringLiteral("10.1.2.254")));
    EXPECT_EQ(addressEdit->address(), 0x0A010203u);
    EXPECT_EQ(gatewayEdit->address(), 0x0A0102FEu);
    EXPECT_EQ(prefixCombo(form)->currentText(), QStringLiteral("24"));
    EXPECT_EQ(maskCombo(form)->currentText(), QStringLiteral("255.255.255.0"));
    EXPECT_TRUE(addressEdit->isEnabled());

    form.setDhcpEnabled(true);
    EXPECT_TRUE(child<QRadioButton>(form, "dhcpEdit")->isChecked());
    for (const char* name : editorNames)
        EXPECT_FALSE(child(form, name)->isEnabled()) << name;
    // Under DHCP the stored addresses stay and are shown; the editors stay disabled.
    form.setIpAddress(QHostAddress(QStringLiteral("10.1.2.4")));
    EXPECT_EQ(addressEdit->address(), 0x0A010204u);
    EXPECT_FALSE(addressEdit->isEnabled());

    form.setDhcpEnabled(false);
    EXPECT_TRUE(child<QRadioButton>(form, "staticEdit")->isChecked());
    // A null address shows 0.0.0.0 and cannot be edited.
    form.setDefaultGateway(QHostAddress());
    EXPECT_EQ(gatewayEdit->address(), 0u);
    EXPECT_FALSE(gatewayEdit->isEnabled());

    EXPECT_EQ(dhcp.count(), 0);
    EXPECT_EQ(address.count(), 0);
    EXPECT_EQ(subnet.count(), 0);
    EXPECT_EQ(gateway.count(), 0);
}

TEST_F(IpConfigurationTest, TypedAddressesAreReported)
{
    form.setIpAddress(QHostAddress(QStringLiteral("10.0.0.1")));
    form.setDefaultGateway(QHostAddress(QStringLiteral("10.0.0.1")));
    QSignalSpy address(&form, &IpConfigurationWidget::ipAddressChanged);
    QSignalSpy gateway(&form, &IpConfigurationWidget::defaultGatewayChanged);
    for (const char* name : {"ipAddressEdit", "defaultGatewayEdit"}) {
        auto* editor = child<IPAddressEdit>(form, name);
        editor->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("192"));
        EXPECT_EQ(editor->address(), 0xC0000001u) << name;
    }
    ASSERT_GE(address.count(), 1);
    EXPECT_EQ(address.last().at(0).value<QHostAddress>(),
              QHostAddress(QStringLiteral("192.0.0.1")));
    ASSERT_GE(gateway.count(), 1);
    EXPECT_EQ(gateway.last().at(0).value<QHostAddress>(),
              QHostAddress(QStringLiteral("192.0.0.1")));
}

// Whether the form holds whole addresses: an unfinished editable field makes it not, an
// editor the user cannot edit (DHCP on, gateway row hidden) does not count, and the change is
// reported by the field's signal.
TEST_F(IpConfigurationTest, UnfinishedAddressesAreReportedAndCount)
{
    struct Case
    {
        const char* name;
        const char* field;
        bool dhcp;
        bool gatewayShown;
        bool whole;
    };
    const Case cases[] = {
        {"address unfinished", "ipAddressEdit", false, true, false},
        {"gateway unfinished", "defaultGatewayEdit", false, true, false},
        {"gateway unfinished but hidden", "defaultGatewayEdit", false, false, true},
        {"address unfinished under DHCP", "ipAddressEdit", true, true, true},
    };
    for (const Case& c : cases) {
        form.setOptions(IpConfigurationWidget::ShowDefaultGateway, true);
        form.setDhcpEnabled(false);
        form.setIpAddress(QHostAddress(QStringLiteral("10.0.0.1")));
        form.setDefaultGateway(QHostAddress(QStringLiteral("10.0.0.254")));
        ASSERT_TRUE(form.hasWholeAddresses()) << c.name;
        QSignalSpy address(&form, &IpConfigurationWidget::ipAddressChanged);
        QSignalSpy gateway(&form, &IpConfigurationWidget::defaultGatewayChanged);
        auto* editor = child<IPAddressEdit>(form, c.field);
        editor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("10.78"));
        EXPECT_GT(address.count() + gateway.count(), 0) << c.name;
        form.setOptions(IpConfigurationWidget::ShowDefaultGateway, c.gatewayShown);
        form.setDhcpEnabled(c.dhcp);
        EXPECT_EQ(form.hasWholeAddresses(), c.whole) << c.name;
        // Typed on to a whole address, the form holds whole addresses again.
        form.setDhcpEnabled(false);
        form.setOptions(IpConfigurationWidget::ShowDefaultGateway, true);
        editor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("10.78.0.9"));
        EXPECT_TRUE(form.hasWholeAddresses()) << c.name;
    }
}

TEST_F(IpConfigurationTest, StaticOnlyFormWithoutGateway)
{
    form.setDhcpEnabled(true);
    QSignalSpy dhcp(&form, &IpConfigurationWidget::dhcpToggled);
    form.setOptions(IpConfigurationWidget::ShowDhcp | IpConfigurationWidget::ShowDefaultGateway,
                    false);
    EXPECT_EQ(dhcp.count(), 0);
    for (const char* name : {"dhcpEdit", "staticEdit", "defaultGatewayLabel", "defaultGatewayEdit"})
        EXPECT_FALSE(child(form, name)->isVisible()) << name;
    for (const char* name : {"ipAddressEdit", "cidrPrefixEdit", "subnetMaskEdit"}) {
        EXPECT_TRUE(child(form, name)->isVisible()) << name;
        EXPECT_TRUE(child(form, name)->isEnabled()) << name;
    }
    EXPECT_EQ(form.focusProxy(), child(form, "ipAddressEdit"));
    form.setOptions(IpConfigurationWidget::ShowDhcp, true);
    EXPECT_TRUE(child(form, "dhcpEdit")->isVisible());
    EXPECT_TRUE(child<QRadioButton>(form, "staticEdit")->isChecked());
    EXPECT_EQ(form.focusProxy(), child(form, "dhcpEdit"));
}

TEST_F(IpConfigurationTest, MaskRowShowsTextOnlyWithAReadOnlyMaskBesideThePrefix)
{
    auto* stack = child<QStackedWidget>(form, "subnetStackedWidget");
    form.setSubnet(QHostAddress(QStringLiteral("255.255.240.0")));
    form.setOptions(IpConfigurationWidget::EditableSubnetMask, false);
    EXPECT_EQ(stack->currentWidget(), child(form, "subnetMaskDisplay"));
    EXPECT_EQ(maskText(form), QStringLiteral("255.255.240.0"));
    // A language change leaves the mask shown.
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(&form, &languageChange);
    EXPECT_EQ(maskText(form), QStringLiteral("255.255.240.0"));

    form.setOptions(IpConfigurationWidget::ShowPrefix, false);
    EXPECT_FALSE(child(form, "slashLabel")->isVisible());
    EXPECT_FALSE(prefixCombo(form)->isVisible());
    EXPECT_EQ(stack->currentWidget(), maskCombo(form));
    form.setOptions(IpConfigurationWidget::ShowPrefix, true);
    EXPECT_EQ(stack->currentWidget(), child(form, "subnetMaskDisplay"));
    form.setOptions(IpConfigurationWidget::EditableSubnetMask, true);
    EXPECT_EQ(stack->currentWidget(), maskCombo(form));
}

TEST_F(IpConfigurationTest, GatewayEmptyWhenZeroOption)
{
    auto* gatewayEdit = child<IPAddressEdit>(form, "defaultGatewayEdit");
    EXPECT_FALSE(gatewayEdit->flags() & IPAddressEdit::EmptyWhenZero);
    form.setOptions(IpConfigurationWidget::GatewayEmptyWhenZero, true);
    EXPECT_TRUE(gatewayEdit->flags() & IPAddressEdit::EmptyWhenZero);
    EXPECT_TRUE(gatewayEdit->text().isEmpty());
    form.setOptions(IpConfigurationWidget::GatewayEmptyWhenZero, false);
    EXPECT_FALSE(gatewayEdit->flags() & IPAddressEdit::EmptyWhenZero);
}

TEST_F(IpConfigurationTest, FocusFieldByNumber)
{
    const char* const fields[] = {"dhcpEdit",       "staticEdit",     "ipAddressEdit",
                                  "cidrPrefixEdit", "subnetMaskEdit", "defaultGatewayEdit"};
    for (int field = 0; field < int(std::size(fields)); ++field) {
        form.focusField(field);
        EXPECT_EQ(QApplication::focusWidget(), child(form, fields[field])) << field;
    }
    for (int field : {-1, 6}) {
        form.focusField(field);
        EXPECT_EQ(QApplication::focusWidget(), child(form, "defaultGatewayEdit")) << field;
    }
}

TEST_F(IpConfigurationTest, LabelColumnWidthAndMinimum)
{
    EXPECT_EQ(form.labelColumnWidth(), child(form, "ipAddressLabel")->width());
    form.setLabelColumnMinimumWidth(150);
    form.layout()->activate();
    EXPECT_GE(form.labelColumnWidth(), 150);
    EXPECT_GE(child(form, "ipAddressEdit")->x(), 150);
}

// Python's answer for each mask: its prefix length, or -1 when it is no contiguous netmask.
// ipaddress also reads host masks, so a mask counts only when the network's netmask is itself.
std::vector<int> pythonPrefixes(const QString& python, const QStringList& masks)
{
    const QString script =
        QStringLiteral("import ipaddress, sys\n"
                       "for m in sys.argv[1:]:\n"
                       "    try:\n"
                       "        n = ipaddress.IPv4Network('0.0.0.0/' + m)\n"
                       "        print(n.prefixlen if str(n.netmask) == m else -1)\n"
                       "    except ValueError:\n"
                       "        print(-1)\n");
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script} + masks);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<int> prefixes;
    for (const QString& line : QString::fromLatin1(process.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        prefixes.push_back(line.toInt());
    return prefixes;
}

QString pythonExecutable()
{
    return systemPython();
}

TEST(IpConfigurationWidgetPeer, ThirtyOneMasksAgreeWithPython)
{
    const QString python = pythonExecutable();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    IpConfigurationWidget form;
    QStringList masks;
    for (int row = 0; row < 31; ++row)
        masks << maskCombo(form)->itemText(row);
    const std::vector<int> prefixes = pythonPrefixes(python, masks);
    ASSERT_EQ(prefixes.size(), 31u);
    for (int row = 0; row < 31; ++row) {
        EXPECT_EQ(prefixes[row], row + 1) << masks[row].toStdString();
        EXPECT_EQ(prefixCombo(form)->itemText(row), QString::number(row + 1));
        EXPECT_EQ(maskCombo(form)->itemData(row, Qt::UserRole).toUInt(), uint(row + 1));
        EXPECT_EQ(prefixCombo(form)->itemData(row, Qt::UserRole).toUInt(), uint(row + 1));
    }
}

TEST(IpConfigurationWidgetPeer, SetSubnetAgreesWithPythonOnEveryMaskTried)
{
    const QString python = pythonExecutable();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QStringList masks = {"0.0.0.0",         "255.255.255.255", "255.0.255.0", "0.255.255.255",
                         "255.255.255.253", "254.255.255.255", "0.0.0.1",     "255.255.0.255",
                         "128.0.0.1",       "255.255.255.252", "255.254.0.0", "192.0.0.0"};
    const std::vector<int> prefixes = pythonPrefixes(python, masks);
    ASSERT_EQ(prefixes.size(), std::size_t(masks.size()));
    for (int i = 0; i < masks.size(); ++i) {
        IpConfigurationWidget form;
        form.setSubnet(QHostAddress(masks[i]));
        const int prefix = prefixes[i];
        SCOPED_TRACE(masks[i].toStdString());
        const int row = prefix >= 1 && prefix <= 31 ? prefix - 1 : -1;
        EXPECT_EQ(prefixCombo(form)->currentIndex(), row);
        EXPECT_EQ(maskCombo(form)->currentIndex(), row);
        if (row >= 0)
            EXPECT_EQ(maskCombo(form)->currentText(), masks[i]);
        EXPECT_EQ(maskText(form), prefix < 0 ? QStringLiteral("-") : masks[i]);
        EXPECT_EQ(prefixCombo(form)->isEnabled(), prefix >= 0);
        EXPECT_EQ(maskCombo(form)->isEnabled(), prefix >= 0);
    }
}

} // namespace ip_configuration_widget_test
