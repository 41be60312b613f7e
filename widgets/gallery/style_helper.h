// The developer widget gallery ("Widget Gallery"): a helper whose menu leads to seven pages that
// show the application's own and Qt's standard widgets in their states, drawn by the style of the
// current theme; several pages change options live. Offered as "Style Helper" on the main
// window's tool bar in developer mode. Main thread only.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <QList>

class CardTestItemDelegate;
class QButtonGroup;
class QLabel;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeView;
class StyleHelperPage;
class TestNonBlockingOverlayDialog;
class TovikMessageOverlayDialog;
class TovikProgressBar;
class TovikSegmentedControl;

class StyleHelper : public HelperWidget
{
    Q_OBJECT
public:
    enum PageId { MenuPage = 0, ButtonsPage, InputsPage, ItemViewsPage, BarsPage, ContainersPage,
                  WalkthroughPage, OverlaysPage };

    explicit StyleHelper(QWidget* parent);
    ~StyleHelper() override;

    QSize contentSizeHint() const override;
    QString finishButtonText() const override;
    void styleChanged() override;

    // A new item with the text, the detailed text (with its extra line), the colour and the on
    // flag cleared; appended under parent when given.
    static QStandardItem* createCardItem(const QString& text, const QString& detailedText,
                                         const QColor& colour, QStandardItem* parent = nullptr);
    // New random gradients for every item but the first of each view.
    void refreshDecorations();

    // The ten colours of the items and of the combo box model.
    static QList<QColor> colourTable();

    StyleHelperPage* demoPage(int id) const;
    QStandardItemModel* listModel() const { return m_listModel; }
    QStandardItemModel* treeModel() const { return m_treeModel; }
    QListView* listView() const { return m_listView; }
    QTreeView* treeView() const { return m_treeView; }
    CardTestItemDelegate* cardDelegate() const { return m_cardDelegate; }
    const QList<QStandardItem*>& listItems() const { return m_listItems; }
    const QList<QStandardItem*>& treeItems() const { return m_treeItems; }
    TovikSegmentedControl* iconSegments() const { return m_iconSegments; }
    TovikSegmentedControl* disabledIconSegments() const { return m_disabledIconSegments; }
    TovikSegmentedControl* textAndIconSegments() const { return m_textAndIconSegments; }
    const QList<TovikProgressBar*>& progressBars() const { return m_progressBars; }
    TestNonBlockingOverlayDialog* nonBlockingDialog() const { return m_nonBlockingDialog; }
    TovikMessageOverlayDialog* messageBox() const { return m_messageBox; }
    TovikMessageOverlayDialog* customMessageBox() const { return m_customMessageBox; }
    QLabel* messageBoxResult() const { return m_messageBoxResult; }
    QLabel* customMessageBoxResult() const { return m_customMessageBoxResult; }

private:
    void createMenuPage();
    void createButtonsPage();
    void createInputsPage();
    void createItemViewsPage();
    void createBarsPage();
    void createContainersPage();
    void createWalkthroughPage();
    void createOverlaysPage();
    StyleHelperPage* newDemoPage(int id, const QString& title);
    void refreshCardSizeHints();
    void repaintViews();
    void showMessageBox();
    void showCustomMessageBox();
    void showFutureDialog();

    TovikSegmentedControl* m_iconSegments = nullptr;
    TovikSegmentedControl* m_disabledIconSegments = nullptr;
    TovikSegmentedControl* m_textAndIconSegments = nullptr;
    QStandardItemModel* m_listModel = nullptr;
    QStandardItemModel* m_treeModel = nullptr;
    QListView* m_listView = nullptr;
    QTreeView* m_treeView = nullptr;
    QList<QStandardItem*> m_listItems;
    QList<QStandardItem*> m_treeItems;
    CardTestItemDelegate* m_cardDelegate = nullptr;
    QButtonGroup* m_radioGroup = nullptr;
    QStandardItemModel* m_colourModel = nullptr;
    QTimer* m_progressTimer = nullptr;
    int m_progressCount = 0;
    QList<TovikProgressBar*> m_progressBars;
    TestNonBlockingOverlayDialog* m_nonBlockingDialog = nullptr;
    TovikMessageOverlayDialog* m_messageBox = nullptr;
    TovikMessageOverlayDialog* m_customMessageBox = nullptr;
    QLabel* m_messageBoxResult = nullptr;
    QLabel* m_customMessageBoxResult = nullptr;
    QList<StyleHelperPage*> m_pages;
};
