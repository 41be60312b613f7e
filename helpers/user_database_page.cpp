#include "helpers/user_database_page.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/node_user_item_delegate.h"

#include "models/node_user_database_model.h"

#include "network/editors/node_user_editor.h"
#include "network/node_editor.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_menu_page_entry.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "model/security_groups.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QVBoxLayout>

UserDatabasePage::UserDatabasePage(QWidget* helper, ConfigureControllerHelperModel& model)
    : HelperPage(helper), m_model(model), m_users(new NodeUserDatabaseModel(model.editor(), this)),
      m_title(new TovikTitleLabel(this)), m_view(ObjectViewWidget::createListView(this, this)),
      m_guestCard(new CardButton(this))
{
    setObjectName(QStringLiteral("UserDatabasePage"));
    m_guestCard->setObjectName(QStringLiteral("guestCard"));
    m_guestCard->cardStyle().options |= CardStyle::ShowDetailedText;
    m_view->setModel(m_users);
    m_view->setItemDelegate(new NodeUserItemDelegate(m_view->view()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_guestCard);

    connect(m_view->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UserDatabasePage::onSelectionChanged);
    connect(m_users, &QAbstractItemModel::rowsInserted, this, [this] { onUsersChanged(); });
    connect(m_users, &QAbstractItemModel::rowsRemoved, this, [this] { onUsersChanged(); });
    connect(m_users, &QAbstractItemModel::modelReset, this, [this] { onUsersChanged(); });
    connect(m_view, &ObjectViewWidget::addNewItem, this, &UserDatabasePage::addUser);
    connect(m_view, &ObjectViewWidget::editItems, this, &UserDatabasePage::editSelected);
    connect(m_view, &ObjectViewWidget::deleteItems, this, &UserDatabasePage::deleteSelected);
    connect(m_view->view(), &QAbstractItemView::doubleClicked, this,
            &UserDatabasePage::onDoubleClicked);
    connect(m_guestCard, &CardButton::clicked, this,
            [this] { m_model.userEditor().beginEditGuest(); });
    updateActions();
}

UserDatabasePage::~UserDatabasePage() = default;

QAction* UserDatabasePage::editAction() const
{
    return m_view->action(ObjectViewWidget::Edit);
}

QAction* UserDatabasePage::deleteAction() const
{
    return m_view->action(ObjectViewWidget::Delete);
}

void UserDatabasePage::retranslate()
{
    m_title->setText(tr("User database"));
    m_view->setEmptyDescription(tr("Security is disabled. Add a user to enable security."));
    m_guestCard->setText(tr("Edit guest user permissions"));
    onUsersChanged();
}

void UserDatabasePage::retranslateAddAction(QAction* action)
{
    setActionText(action, tr("Add"), tr("Create a new user"));
}

void UserDatabasePage::retranslateEditAction(QAction* action)
{
    setActionText(action, tr("Edit"), tr("Edit the selected user"));
}

void UserDatabasePage::retranslateDeleteAction(QAction* action)
{
    setActionText(action, tr("Delete"), tr("Remove the selected user"));
}

void UserDatabasePage::retranslateSettingsAction(QAction*) {}

void UserDatabasePage::updateActions()
{
    const bool any = m_users->rowCount() > 0;
    const bool one = m_selectedNames.size() == 1;
    editAction()->setVisible(any);
    deleteAction()->setVisible(any);
    editAction()->setEnabled(any && one);
    deleteAction()->setEnabled(any && one);
    m_guestCard->setVisible(any);
}

QString UserDatabasePage::guestDetail() const
{
    if (m_guestCard->isHidden())
        return QString();
    return m_guestCard->cardStyle().detail;
}

void UserDatabasePage::onSelectionChanged()
{
    m_selectedNames.clear();
    for (const QModelIndex& index : m_view->selectedIndexes())
        m_selectedNames << index.data(Qt::DisplayRole).toString();
    updateActions();
}

void UserDatabasePage::onUsersChanged()
{
    // A reload clears the view's selection without telling; the accounts selected before stay
    // selected when they are still listed.
    QItemSelection kept;
    for (int row = 0; row < m_users->rowCount(); ++row) {
        const QModelIndex index = m_users->index(row, 0);
        if (m_selectedNames.contains(index.data(Qt::DisplayRole).toString()))
            kept.select(index, index);
    }
    QItemSelectionModel* selection = m_view->view()->selectionModel();
    if (kept.isEmpty())
        selection->clearSelection();
    else
        selection->select(kept, QItemSelectionModel::ClearAndSelect);
    onSelectionChanged();
    m_guestCard->cardStyle().detail = permissionsText(
        SecurityGroups(QFlag(static_cast<int>(m_model.editor().guestPermissions()))));
    m_guestCard->updateGeometry();
    m_guestCard->update();
}

void UserDatabasePage::showMessage(const QString& title, const QString& text)
{
    // The previous message's handle goes with it.
    m_pendingMessage = showMessageAsync(title, text, tr("Ok"));
}

void UserDatabasePage::addUser()
{
    NodeUserEditor& users = m_model.userEditor();
    if (users.beginCreate() == 0)
        return;
    showMessage(tr("The user couldn't be created."),
                NodeUserEditor::tooManyUsersText(m_model.editor().nodeKey().serial,
                                                 NodeUserEditor::maximumUsers));
}

void UserDatabasePage::showCreateFailed()
{
    showMessage(NodeUserEditor::createFailedText(), QString());
}

void UserDatabasePage::editSelected()
{
    if (!m_selectedNames.isEmpty())
        m_model.userEditor().beginModify(m_selectedNames.first());
}

void UserDatabasePage::onDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_view->view()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    editSelected();
}

bool UserDatabasePage::confirmDeleteUser(const QString& name)
{
    m_pendingMessage.reset();
    const QVariant answer = execMessage(
        tr("Delete user %1 from %2?").arg(name, m_model.editor().displayNameWithSerial()),
        tr("This action cannot be undone."),
        {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
         HelperMenuPageEntry{tr("Delete user"), QString(), 4, true}});
    return answer.isValid() && answer.toBool();
}

void UserDatabasePage::deleteSelected()
{
    if (m_selectedNames.isEmpty())
        return;
    const QString name = m_selectedNames.first();
    if (!confirmDeleteUser(name))
        return;
    const int result = m_model.userEditor().deleteUser(name);
    if (result != 0)
        showDeleteError(result);
}

void UserDatabasePage::showDeleteError(int result)
{
    const QString text = result == 2   ? NodeUserEditor::lastAdminText()
                         : result == 3 ? NodeUserEditor::loggedInAccountText()
                                       : QString();
    if (!text.isEmpty())
        showMessage(tr("The user couldn't be deleted."), text);
}

void UserDatabasePage::hideEvent(QHideEvent* event)
{
    // The handle closes its message, a sibling of this page that the helper may be hiding or
    // deleting right now: it goes once that is over.
    if (m_pendingMessage)
        m_pendingMessage.release()->deleteLater();
    HelperPage::hideEvent(event);
}
