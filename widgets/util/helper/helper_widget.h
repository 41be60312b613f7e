// The dialog every guided task runs in: a sub-window over the main window that darkens it and
// shows, centred, a card with the title, an optional checkpoint strip, the current page and the
// navigation buttons. Concrete helpers register pages under ids and drive the flow through a few
// virtual operations; the dialog keeps the page history, asks the current page whether it may be
// left, shows message overlays for pages and folds the project edits of its run into one undo
// step through its undo scope.
#pragma once

#include "widgets/future_variant.h"
#include "widgets/util/helper/helper_menu_page_entry.h"
#include "widgets/util/helper/helper_types.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CenterLayout;
class HelperCheckpointWidget;
class HelperCheckpoints;
class HelperPage;
class HelperUndoManager;
class QLabel;
class QPushButton;
class QStackedWidget;
struct HelperCheckpoint;

class HelperWidget : public TranslatableWidget<QDialog, Ui::NoForm>
{
    Q_OBJECT

public:
    // The card in the middle of the helper; its size hint is the helper's contentSizeHint.
    class ContentWidget : public QWidget
    {
    public:
        explicit ContentWidget(HelperWidget* helper);
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        HelperWidget* m_helper;
    };

    // One page of the history; entered is false while the entry was pushed without being shown.
    struct HistoryEntry
    {
        HelperPageId id;
        bool entered;
    };

    // The widget parentless helpers and overlays cover; the main window sets it to itself.
    static QWidget* defaultParent;

    explicit HelperWidget(QWidget* parent);
    HelperWidget(QWidget* parent, std::unique_ptr<HelperUndoManager> undoManager);
    ~HelperWidget() override;

    // Registers the page under id (re-pointing an id or page already registered) and adds it to
    // the page stack. Pages are never removed.
    void addPage(HelperPageId id, HelperPage* page);
    bool hasPage(HelperPageId id) const;
    HelperPage* page(HelperPageId id) const;
    std::optional<HelperPageId> pageId(const HelperPage* page) const;
    HelperPage* getCurrentPage() const;
    // The page Back returns to, or null.
    HelperPage* backTargetPage() const;
    const std::list<HistoryEntry>& history() const { return m_pageHistory; }
    HelperUndoManager* undoManager() const { return m_undoManager.get(); }
    // The id for the next page a module registers: -1, -2, -3, ...
    HelperPageId takeModulePageId() { return m_nextModulePageId--; }

    void setTitle(const QString& title);
    QString title() const;
    // Clamped to 0..1; initially 0.5.
    void setContentWidthRatio(double ratio);
    void setContentSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);

    // Replaces the checkpoints; a non-empty list shows the strip and the first checkpoint's page.
    void setCheckpoints(const std::vector<HelperCheckpoint>& checkpoints);
    HelperCheckpoints* checkpoints() const { return m_checkpoints; }

    // Navigation; each answers whether the move happened.
    bool showPage(HelperPageId id);
    bool showPages(const QList<HelperPageId>& ids);
    bool goBackToPage(HelperPageId id);
    bool showFirstPage();
    // A checkpoint's page: ahead shows it, behind goes back to it; nothing while the current
    // page locks the checkpoints, for the current page and for pages that are not checkpoints.
    bool goToPage(HelperPageHandle page);

    // Modal message overlay over the context's window (or defaultParent); the clicked button's
    // value, invalid when it closed without a button.
    static QVariant execMessage(QWidget* context, const QString& title, const QString& text,
                                const QList<HelperMenuPageEntry>& buttons);
    static void execNotice(QWidget* context, const QString& title, const QString& text,
                           const QString& buttonText);
    // Shows the overlay without waiting; the future delivers the clicked value.
    static std::unique_ptr<FutureVariant> showMessageAsync(QWidget* context, const QString& title,
                                                           const QString& text,
                                                           const QString& buttonText);
    // "Discard all changes made?": true only for Discard.
    static bool confirmDiscardChanges(QWidget* context);

    void open() override;
    int exec() override;
    void accept() override;
    void reject() override;
    void retranslate() override;

    virtual QSize contentSizeHint() const;
    virtual QString finishButtonText() const;
    virtual QString cancelButtonText() const;
    virtual bool start();
    virtual void onNext(HelperPageId current);
    virtual HelperNavigationMask enabledNavigation() const;
    virtual bool canFinish();
    virtual bool canCancel();
    virtual bool showHelp();
    virtual void styleChanged();

    QPushButton* backButton() const { return m_backButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* finishButton() const { return m_finishButton; }
    QPushButton* homeButton() const { return m_homeButton; }
    QPushButton* nextButton() const { return m_nextButton; }

public slots:
    void next();
    void back();
    void home();

signals:
    void pageChanged(HelperPageId id);
    void validityChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class NavigationGuard;

    void buildTree();
    void beginUndoScope();
    void applyPalettes();
    bool leaveCurrent(HelperLeaveReason reason);
    void enterCurrent();
    void updateNavigation(HelperPage* page);
    void updateButtonVisibility(HelperNavigationMask mask);
    void updateBackEnabled();
    void updateTexts();
    void updateNextFinishEnabled();
    void setTabOrder(HelperPage* page);
    void restoreFocus();
    // Queues giving the focus back to the widget that had it when the helper showed.
    void restoreFocusLater();
    HelperLeaveReason backReason() const;
    bool closeWith(HelperLeaveReason reason);
    void onCheckpointClicked(HelperPageHandle page);
    static QWidget* overlayParent(QWidget* context);

    QLabel* m_titleLabel;
    QStackedWidget* m_pageStack;
    ContentWidget* m_content;
    QPushButton* m_backButton;
    QPushButton* m_cancelButton;
    QPushButton* m_finishButton;
    QPushButton* m_homeButton;
    QPushButton* m_nextButton;
    HelperCheckpointWidget* m_checkpointWidget = nullptr;
    CenterLayout* m_centerLayout;
    std::unique_ptr<HelperUndoManager> m_undoManager;
    std::map<HelperPageId, HelperPage*> m_pages;
    std::map<const HelperPage*, HelperPageId> m_pageIds;
    int m_nextModulePageId = -1;
    HelperCheckpoints* m_checkpoints = nullptr;
    std::list<HistoryEntry> m_pageHistory;
    std::vector<QMetaObject::Connection> m_pageConnections;
    std::optional<HelperLeaveReason> m_pendingCloseReason;
    // The window's focus widget when the helper showed, outside the helper.
    QPointer<QWidget> m_focusBefore;
    bool m_navigating = false;
};
