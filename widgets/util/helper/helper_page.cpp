#include "widgets/util/helper/helper_page.h"

#include "widgets/future_variant.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/helper/helper_widget.h"

#include "zelkor_core/painting_helpers.h"

#include <QSpacerItem>

HelperPage::HelperPage(QWidget* helper)
    : TranslatableWidget<QWidget, Ui::NoForm>(helper), m_helper(helper)
{
}

HelperPage::HelperPage(QWidget* helper, std::unique_ptr<HelperUndoManager> undoManager)
    : HelperPage(helper)
{
    m_undoManager = std::move(undoManager);
    if (m_undoManager)
        m_undoManager->addActionsTo(this);
}

HelperPage::~HelperPage() = default;

void HelperPage::setBackButtonText(const QString& text)
{
    if (text == m_backButtonText)
        return;
    m_backButtonText = text;
    emit backButtonTextChanged(text);
}

void HelperPage::setNextButtonText(const QString& text)
{
    if (text == m_nextButtonText)
        return;
    m_nextButtonText = text;
    emit nextButtonTextChanged(text);
}

void HelperPage::setFinishButtonText(const QString& text)
{
    if (text == m_finishButtonText)
        return;
    m_finishButtonText = text;
    emit finishButtonTextChanged(text);
}

void HelperPage::setButtonMask(HelperNavigationMask mask)
{
    if (mask == m_buttonMask)
        return;
    m_buttonMask = mask;
    emit buttonMaskChanged(mask);
}

HelperNavigationMask HelperPage::navigationMask() const
{
    const HelperNavigationMask defaults =
        defaultNavigation() & (HelperNavigation::Back | HelperNavigation::Next);
    return defaults | m_buttonMask;
}

void HelperPage::setNextHandler(NextHandler handler)
{
    m_nextHandler = std::move(handler);
}

void HelperPage::setBackHandler(BackHandler handler)
{
    m_backHandler = std::move(handler);
}

void HelperPage::setFinishHandler(FinishHandler handler)
{
    m_finishHandler = std::move(handler);
}

void HelperPage::setCancelHandler(CancelHandler handler)
{
    m_cancelHandler = std::move(handler);
}

bool HelperPage::isCurrent() const
{
    const auto* helper = qobject_cast<const HelperWidget*>(m_helper.data());
    return helper && helper->getCurrentPage() == this;
}

QVariant HelperPage::execMessage(const QString& title, const QString& text,
                                 const QList<HelperMenuPageEntry>& buttons) const
{
    if (!m_helper)
        return QVariant();
    return HelperWidget::execMessage(m_helper, title, text, buttons);
}

void HelperPage::execNotice(const QString& title, const QString& text,
                            const QString& buttonText) const
{
    if (m_helper)
        HelperWidget::execNotice(m_helper, title, text, buttonText);
}

std::unique_ptr<FutureVariant> HelperPage::showMessageAsync(const QString& title,
                                                            const QString& text,
                                                            const QString& buttonText) const
{
    if (!m_helper)
        return nullptr;
    return HelperWidget::showMessageAsync(m_helper, title, text, buttonText);
}

bool HelperPage::confirmDiscardChanges() const
{
    if (!m_helper)
        return true;
    return HelperWidget::confirmDiscardChanges(m_helper);
}

void HelperPage::setUndoPaused(bool paused)
{
    if (m_undoManager)
        m_undoManager->setPaused(paused);
}

void HelperPage::enterStep()
{
    // A scope still open was restarted by Home on this very page and already records.
    if (m_undoManager && !m_undoManager->isActive())
        m_undoManager->begin();
    enter();
}

bool HelperPage::leaveStep(HelperLeaveReason reason)
{
    if (!leave(reason))
        return false;
    if (m_undoManager)
        m_undoManager->finish(reason);
    return true;
}

bool HelperPage::leave(HelperLeaveReason)
{
    return true;
}

QSpacerItem* createHelperSpacer()
{
    return new QSpacerItem(0, scaledPixels(10), QSizePolicy::Preferred, QSizePolicy::Fixed);
}
