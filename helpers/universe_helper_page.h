// The list of the project's output universes of one protocol inside the configure-outputs
// helper: a title naming the protocol and whether any outputs exist, one card per universe with
// its address and the channels the patch uses, and the list's add, delete and settings actions.
// Art-Net and sACN universes are added and deleted here (after a confirmation); DMX universes
// are only listed.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/object_view_action_interface.h"
#include "widgets/util/helper/helper_page.h"

#include "model/output_driver_type.h"

#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>

class ObjectViewWidget;
class QAction;
class QItemSelection;
class TovikAppEngine;
class TovikTitleLabel;
class UniverseFilterModel;

class UniverseHelperPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    UniverseHelperPage(QWidget* helper, TovikAppEngine& engine, OutputDriverType protocol);
    ~UniverseHelperPage() override;

    OutputDriverType protocol() const { return m_protocol; }
    ObjectViewWidget* listWidget() const { return m_list; }
    UniverseFilterModel* filterModel() const { return m_filter; }
    TovikTitleLabel* titleLabel() const { return m_title; }
    QAction* addAction() const;
    QAction* deleteAction() const;
    QAction* settingsAction() const;
    // The ids of the selected universes.
    const bitvector& selectedIds() const { return m_selectedIds; }

    void retranslate() override;
    void enter() override;

    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;
    void retranslateSettingsAction(QAction* action) override;

signals:
    void addUniverses();

private:
    bool isEditable() const;
    void updateRows();
    void updateTitle();
    void updateSelection();
    void confirmDelete();

    TovikAppEngine& m_engine;
    OutputDriverType m_protocol;
    UniverseFilterModel* m_filter;
    TovikTitleLabel* m_title;
    ObjectViewWidget* m_list;
    bitvector m_selectedIds;
};

class DmxUniverseHelperPage : public UniverseHelperPage
{
    Q_OBJECT
public:
    DmxUniverseHelperPage(QWidget* helper, TovikAppEngine& engine);
};

class ArtNetUniverseHelperPage : public UniverseHelperPage
{
    Q_OBJECT
public:
    ArtNetUniverseHelperPage(QWidget* helper, TovikAppEngine& engine);
};

class SacnUniverseHelperPage : public UniverseHelperPage
{
    Q_OBJECT
public:
    SacnUniverseHelperPage(QWidget* helper, TovikAppEngine& engine);
};

// Draws a universe card: the Art-Net port address as net, sub-net and universe (other protocols
// their display number), and below it how many channels the patch uses.
class UniverseItemDelegate : public AbstractTovikItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(UniverseItemDelegate)
public:
    explicit UniverseItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
