#include "helpers/find_device_page.h"

#include "models/direct_connect_addresses_model.h"
#include "models/item_model_engine_services.h"

#include "commands/add_direct_connect_address_command.h"
#include "commands/remove_direct_connect_address_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/tovik_overlay_widget.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/product_constants.h"

#include "model/direct_connect_addresses.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr const char* dialogContext = "ValidatedInputDialog";

} // namespace

FindDevicePage::AddressInputDialog::AddressInputDialog(QWidget* parent)
    : ValidatedInputDialog(parent)
{
    setValidator(DirectConnectAddresses::addressRegex());
}

void FindDevicePage::AddressInputDialog::accept()
{
    // The pattern alone lets through ports outside 1 to 65535 and all-digit names that are no
    // IPv4 address, which the project's list would then refuse without a word.
    if (isValid(text()) && !DirectConnectAddresses::isValidAddress(text())) {
        setErrorVisible(true);
        if (auto* edit = qobject_cast<QLineEdit*>(focusProxy())) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return;
    }
    ValidatedInputDialog::accept();
}

QString FindDevicePage::AddressInputDialog::titleText() const
{
    return QCoreApplication::translate(dialogContext, "Enter the address of your device");
}

QString FindDevicePage::AddressInputDialog::descriptionText() const
{
    return QCoreApplication::translate(
        dialogContext, "The address can be an IP address or hostname, with an optional port.");
}

QString FindDevicePage::AddressInputDialog::labelText() const
{
    return QCoreApplication::translate(dialogContext, "Address");
}

QString FindDevicePage::AddressInputDialog::errorText() const
{
    return QCoreApplication::translate(dialogContext, "The IP address or hostname is not valid.");
}

QString FindDevicePage::AddressInputDialog::placeholderText() const
{
    return QCoreApplication::translate(dialogContext, "IP/Hostname(:Port)");
}

FindDevicePage::FindDevicePage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_header(new TovikHeaderLabel(this)), m_view(ObjectViewWidget::createListView(nullptr, this)),
      m_addresses(new QSortFilterProxyModel(this)), m_delegate(new TovikItemDelegate(this)),
      m_dialog(new AddressInputDialog(TovikOverlayWidget::widgetOrTopLevelWindow(helper)))
{
    m_dialog->hide();
    m_addresses->setSortRole(DirectConnectAddressesModel::AddressRole);
    if (DirectConnectAddressesModel* source = engineDirectConnectAddressesModel(engine))
        m_addresses->setSourceModel(source);
    m_addresses->sort(0);
    m_delegate->titleRole = DirectConnectAddressesModel::AddressRole;
    m_view->setModel(m_addresses);
    m_view->setItemDelegate(m_delegate);
    m_view->view()->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_view, 1);

    connect(m_view, &ObjectViewWidget::addNewItem, this, &FindDevicePage::addAddress);
    connect(m_view, &ObjectViewWidget::deleteItems, this, &FindDevicePage::removeSelectedAddress);
    connect(m_view->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FindDevicePage::updateDeleteAction);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_addresses, signal, this, &FindDevicePage::updateDescription);
    connect(m_addresses, &QAbstractItemModel::modelReset, this, &FindDevicePage::updateDescription);
    updateDescription();
}

FindDevicePage::~FindDevicePage() = default;

bool FindDevicePage::hasEdits() const
{
    return undoManager() && undoManager()->canUndo();
}

void FindDevicePage::retranslate()
{
    m_header->setTitle(tr("Find a device"));
    if (undoManager())
        undoManager()->setText(tr("Edit direct connection addresses"));
    updateDescription();
}

void FindDevicePage::addAddress()
{
    const QVariant answer = m_dialog->exec();
    if (!answer.isValid())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    auto command = std::make_unique<AddDirectConnectAddressCommand>(answer.toString());
    if (undo)
        undo->push(command);
}

void FindDevicePage::removeSelectedAddress()
{
    const QModelIndexList selected = m_view->selectedIndexes();
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (selected.isEmpty() || !undo)
        return;
    const QString address =
        selected.first().data(DirectConnectAddressesModel::AddressRole).toString();
    auto command = std::make_unique<RemoveDirectConnectAddressCommand>(address);
    undo->push(command);
}

void FindDevicePage::updateDescription()
{
    const QString application = ProductConstants::applicationName;
    m_description =
        m_addresses->rowCount() > 0
            ? tr("%1 will continue to look for devices at these addresses while the project is "
                 "open.")
                  .arg(application)
            : tr("Add an address at which %1 should look for devices.").arg(application);
    m_header->setDescription(m_description);
    updateDeleteAction();
}

void FindDevicePage::updateDeleteAction()
{
    QItemSelectionModel* selection = m_view->view()->selectionModel();
    const bool selected = selection && selection->hasSelection();
    QAction* remove = m_view->action(ObjectViewWidget::Delete);
    remove->setVisible(selected);
    remove->setEnabled(selected);
}
