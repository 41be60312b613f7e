// The user list of the configure-controller helper: the controller's accounts with their
// permissions, Add, Edit and Delete over them, and the guest card that opens the guest
// permissions. Edits are started on the helper's user editor, whose editStarted makes the helper
// show the account or guest page; the list follows what the controller reports. Refusals are
// shown as messages that do not wait.
#pragma once

#include "widgets/object_view_action_interface.h"
#include "widgets/util/helper/helper_page.h"

#include <QStringList>

#include <memory>

class CardButton;
class ConfigureControllerHelperModel;
class FutureVariant;
class NodeUserDatabaseModel;
class ObjectViewWidget;
class QAction;
class QModelIndex;
class TovikTitleLabel;

class UserDatabasePage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    UserDatabasePage(QWidget* helper, ConfigureControllerHelperModel& model);
    ~UserDatabasePage() override;

    void retranslate() override;
    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;
    void retranslateSettingsAction(QAction* action) override;

    // Edit and Delete shown while the controller has accounts and enabled for exactly one
    // selected; the guest card shown while it has accounts.
    void updateActions();
    // "Delete user %1 from %2?": true for "Delete user".
    bool confirmDeleteUser(const QString& name);
    // The refusal of a deletion (2 the last admin, 3 the logged-in account), without waiting.
    void showDeleteError(int result);
    // A new account the controller refused, without waiting.
    void showCreateFailed();

    ObjectViewWidget* view() const { return m_view; }
    CardButton* guestCard() const { return m_guestCard; }
    NodeUserDatabaseModel* users() const { return m_users; }
    const QStringList& selectedNames() const { return m_selectedNames; }
    // The card's detail line as drawn; empty while hidden.
    QString guestDetail() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void addUser();
    void editSelected();
    void deleteSelected();
    void onDoubleClicked(const QModelIndex& index);
    void onSelectionChanged();
    // After the list reloads: the same accounts selected again, the card's detail refreshed.
    void onUsersChanged();
    void showMessage(const QString& title, const QString& text);
    QAction* editAction() const;
    QAction* deleteAction() const;

    ConfigureControllerHelperModel& m_model;
    NodeUserDatabaseModel* m_users;
    TovikTitleLabel* m_title;
    ObjectViewWidget* m_view;
    CardButton* m_guestCard;
    QStringList m_selectedNames;
    std::unique_ptr<FutureVariant> m_pendingMessage;
};
