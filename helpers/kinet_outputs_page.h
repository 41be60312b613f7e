// The list of the project's KiNET power supplies inside the configure-outputs helper: a title
// naming the KiNET protocol and whether any outputs exist, one card per supply (address and
// type; clicking a selected card edits its address), and the list's add, delete and settings
// actions. Deleting asks first and removes the supplies with their universes in one undoable
// step; adding leads to the helper's page of the two ways to add.
#pragma once

#include "widgets/object_view_action_interface.h"
#include "widgets/util/helper/helper_page.h"

#include "zelkor_core/containers/bitvector.h"

class ObjectViewWidget;
class QAction;
class TovikAppEngine;
class TovikTitleLabel;

class KinetOutputsPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    // The capacity of the KiNET power-supply kind.
    static constexpr std::size_t supplyCapacity = 80;

    KinetOutputsPage(QWidget* helper, TovikAppEngine& engine);
    ~KinetOutputsPage() override;

    ObjectViewWidget* listWidget() const { return m_list; }
    TovikTitleLabel* titleLabel() const { return m_title; }
    QAction* addAction() const;
    QAction* deleteAction() const;
    QAction* settingsAction() const;
    const bitvector& selectedIds() const { return m_selectedIds; }

    void retranslate() override;
    void enter() override;

    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;
    void retranslateSettingsAction(QAction* action) override;

    void updateTitle();
    void updateSelection();
    void deleteSelected();

signals:
    void addPowerSupply();

private:
    void updateRows();

    TovikAppEngine& m_engine;
    TovikTitleLabel* m_title;
    ObjectViewWidget* m_list;
    bitvector m_selectedIds;
};
