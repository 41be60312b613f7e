// One step of a helper: the texts and buttons the helper shows while the page is current, the
// handlers it consults on Next, Back, Finish and Cancel, an optional undo scope of the page's own
// and the virtual operations through which the page joins in navigation.
#pragma once

#include "widgets/future_variant.h"
#include "widgets/util/helper/helper_menu_page_entry.h"
#include "widgets/util/helper/helper_types.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class HelperUndoManager;
class QSpacerItem;

class HelperPage : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    // Read by the walkthroughs, which live below the helper framework.
    Q_PROPERTY(QString finishButtonText READ finishButtonText NOTIFY finishButtonTextChanged)

public:
    using NextHandler = std::function<void()>;
    using BackHandler = std::function<void()>;
    using FinishHandler = std::function<bool()>;
    using CancelHandler = std::function<bool()>;

    explicit HelperPage(QWidget* helper);
    HelperPage(QWidget* helper, std::unique_ptr<HelperUndoManager> undoManager);
    ~HelperPage() override;

    const QString& backButtonText() const { return m_backButtonText; }
    const QString& nextButtonText() const { return m_nextButtonText; }
    const QString& finishButtonText() const { return m_finishButtonText; }
    // Each emits its signal only when the text changes; an empty text means the helper's default.
    void setBackButtonText(const QString& text);
    void setNextButtonText(const QString& text);
    void setFinishButtonText(const QString& text);

    HelperNavigationMask buttonMask() const { return m_buttonMask; }
    // The extra buttons shown beside the default navigation.
    void setButtonMask(HelperNavigationMask mask);
    // The Back and Next bits of defaultNavigation combined with the extra mask.
    HelperNavigationMask navigationMask() const;

    // An empty function removes the handler.
    void setNextHandler(NextHandler handler);
    void setBackHandler(BackHandler handler);
    void setFinishHandler(FinishHandler handler);
    void setCancelHandler(CancelHandler handler);
    const NextHandler& nextHandler() const { return m_nextHandler; }
    const BackHandler& backHandler() const { return m_backHandler; }
    const FinishHandler& finishHandler() const { return m_finishHandler; }
    const CancelHandler& cancelHandler() const { return m_cancelHandler; }

    // The owning helper still exists and shows this page.
    bool isCurrent() const;
    QWidget* helper() const { return m_helper; }
    HelperUndoManager* undoManager() const { return m_undoManager.get(); }

    // The helper's message overlays with the owning helper as context; without the helper:
    // invalid value, nothing, no future, and true.
    QVariant execMessage(const QString& title, const QString& text,
                         const QList<HelperMenuPageEntry>& buttons) const;
    void execNotice(const QString& title, const QString& text, const QString& buttonText) const;
    std::unique_ptr<FutureVariant> showMessageAsync(const QString& title, const QString& text,
                                                    const QString& buttonText) const;
    bool confirmDiscardChanges() const;

    // Pauses or resumes the page's undo scope; nothing without one.
    void setUndoPaused(bool paused);

    // Run by the helper: the undo scope begins, then enter.
    void enterStep();
    // Run by the helper: leave with the reason and, when it agrees, the undo scope finishes with
    // the same reason.
    bool leaveStep(HelperLeaveReason reason);

    virtual bool isValid() const { return true; }
    virtual bool handlesNext() const { return false; }
    virtual bool handlesBack() const { return false; }
    virtual void next() {}
    // Must not navigate the helper.
    virtual void back() {}
    virtual bool showHelp() { return false; }
    virtual void updateStyle() {}
    virtual void enter() {}
    virtual bool leave(HelperLeaveReason reason);
    virtual HelperNavigationMask defaultNavigation() const { return {}; }

    // Set directly by the helper that creates the page.
    HelperPageFlags pageFlags;

signals:
    void buttonMaskChanged(HelperNavigationMask mask);
    void backButtonTextChanged(const QString& text);
    void nextButtonTextChanged(const QString& text);
    void finishButtonTextChanged(const QString& text);
    void validityChanged();
    void historyChanged();

private:
    QString m_backButtonText;
    QString m_nextButtonText;
    QString m_finishButtonText;
    NextHandler m_nextHandler;
    BackHandler m_backHandler;
    FinishHandler m_finishHandler;
    CancelHandler m_cancelHandler;
    std::unique_ptr<HelperUndoManager> m_undoManager;
    HelperNavigationMask m_buttonMask;
    QPointer<QWidget> m_helper;
};

// The standard vertical gap between the header and the body of a page: 0 wide, 10 px high.
QSpacerItem* createHelperSpacer();
