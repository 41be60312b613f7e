// An item view of project objects under a small tool bar (a title, then add, edit, delete and
// settings buttons). While the model has no rows under the view's root an empty-state page
// replaces the view. The widget edits nothing itself: its buttons become signals that carry the
// current selection, and its owner decides which buttons exist and when they are enabled.
#pragma once

#include "widgets/object_view_action_interface.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;
class TovikHeaderLabel;

class ObjectViewWidget : public TranslatableWidget<QWidget, Ui::NoForm>,
                         public ObjectViewActionInterface
{
    Q_OBJECT
public:
    enum Action { Add = 0, Delete = 1, Edit = 2, Settings = 3 };

    // Takes ownership of the view; a null action interface means the widget itself.
    ObjectViewWidget(QAbstractItemView* view, ObjectViewActionInterface* actionInterface,
                     QWidget* parent = nullptr);
    // An empty view is a programming error that ends the program.
    static ObjectViewWidget* create(std::unique_ptr<QAbstractItemView> view,
                                    ObjectViewActionInterface* actionInterface,
                                    QWidget* parent = nullptr);
    static ObjectViewWidget* createListView(ObjectViewActionInterface* actionInterface,
                                            QWidget* parent = nullptr);

    // A null model shows the empty page.
    void setModel(QAbstractItemModel* model, const QModelIndex& root = QModelIndex());
    // An index of another model than the view's counts as the invalid index.
    void setRootIndex(const QModelIndex& index);
    QModelIndex rootIndex() const;
    void setItemDelegate(QAbstractItemDelegate* delegate);
    QModelIndexList selectedIndexes() const;
    void clearSelection();
    // Null for a value that names no action. Invokable: the walkthroughs below the widget
    // layer ask for the add button through the meta-object.
    Q_INVOKABLE QAction* action(int kind) const;
    void setTitle(const QString& text);
    void setEmptyTitle(const QString& text);
    void setEmptyDescription(const QString& text);
    QAbstractItemView* view() const { return m_view; }

    void retranslate() override;
    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;
    void retranslateSettingsAction(QAction* action) override;

signals:
    void addNewItem();
    void deleteItems(const QModelIndexList& selection);
    void editItems(const QModelIndexList& selection);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectModel(QAbstractItemModel* model);
    void showRightPage();
    void updateSeparator();
    void updateViewFocus(bool shown);
    void updateViewFocusProxy();
    void loadIcons();

    QLabel* m_titleLabel;
    TovikHeaderLabel* m_emptyHeader;
    QWidget* m_emptyPage;
    QToolBar* m_toolBar;
    QStackedWidget* m_pages;
    QAbstractItemView* m_view;
    QAction* m_addAction;
    QAction* m_deleteAction;
    QAction* m_editAction;
    QAction* m_settingsAction;
    QAction* m_separator;
    ObjectViewActionInterface* m_actionInterface;
    Qt::FocusPolicy m_viewFocusPolicy = Qt::StrongFocus;
    QPointer<QWidget> m_viewFocusProxy;
    bool m_viewFocusHeld = false;
    bool m_viewFocusProxyHeld = false;
};
