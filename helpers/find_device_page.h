// The page on which the user lists the addresses (IP address or host name, optionally with a
// port) at which the application looks for devices that discovery on the local network does not
// find. Each add or remove is one undo step of the page's own undo scope; the engine hands the
// project's usable addresses to the node controller. Reached from the "Find ... using IP address
// or hostname" card of the device list pages.
#pragma once

#include "widgets/util/helper/helper_page.h"
#include "widgets/validated_input_dialog.h"

class ObjectViewWidget;
class QSortFilterProxyModel;
class TovikAppEngine;
class TovikHeaderLabel;
class TovikItemDelegate;

class FindDevicePage : public HelperPage
{
    Q_OBJECT

public:
    // Asks for one address; refuses what is no usable direct-connect address with "The IP
    // address or hostname is not valid.".
    class AddressInputDialog : public ValidatedInputDialog
    {
    public:
        explicit AddressInputDialog(QWidget* parent);

        void accept() override;

        QString titleText() const override;
        QString descriptionText() const override;
        QString labelText() const override;
        QString errorText() const override;
        QString placeholderText() const override;
    };

    FindDevicePage(QWidget* helper, TovikAppEngine& engine);
    ~FindDevicePage() override;

    // The user added or removed an address on this page.
    bool hasEdits() const;

    void retranslate() override;

    // Opens the address dialog and adds what it gives.
    void addAddress();
    // Removes the first selected address.
    void removeSelectedAddress();

    ObjectViewWidget* addressView() const { return m_view; }
    AddressInputDialog* addressDialog() const { return m_dialog; }
    const QString& descriptionText() const { return m_description; }

private:
    void updateDescription();
    void updateDeleteAction();

    TovikAppEngine& m_engine;
    TovikHeaderLabel* m_header;
    ObjectViewWidget* m_view;
    QSortFilterProxyModel* m_addresses;
    TovikItemDelegate* m_delegate;
    AddressInputDialog* m_dialog;
    QString m_description;
};
