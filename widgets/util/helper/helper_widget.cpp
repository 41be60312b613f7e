#include "widgets/util/helper/helper_widget.h"

#include "widgets/future_variant.h"
#include "widgets/overlay_dialog_variant_promise.h"
#include "widgets/style_painting.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_overlay_widget.h"
#include "widgets/tovik_style.h"
#include "widgets/util/helper/helper_checkpoint_widget.h"
#include "widgets/util/helper/helper_checkpoints.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/helper/hide_helper_event.h"
#include "widgets/util/helper/show_helper_event.h"
#include "zelkor_core/assertions.h"
#include "zelkor_widgets/center_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

QWidget* HelperWidget::defaultParent = nullptr;

namespace {

// The helper-close event: a close request of the parent window, turned into a Cancel.
const QEvent::Type helperCloseEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

QDialogButtonBox::ButtonRole overlayRole(int style)
{
    switch (style) {
    case 2:
        return QDialogButtonBox::AcceptRole;
    case 3:
        return QDialogButtonBox::RejectRole;
    case 4:
        return QDialogButtonBox::DestructiveRole;
    default:
        return QDialogButtonBox::YesRole;
    }
}

QWidget* realParent(QWidget* parent)
{
    return parent ? parent->window() : HelperWidget::defaultParent;
}

// Copies palette with Button/ButtonText from two style roles in every colour group, the disabled
// group taking the style's disabled colours.
QPalette rolePalette(const QStyle* style, QPalette palette, TovikStyle::ColourRole button,
                     TovikStyle::ColourRole buttonText)
{
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Button, TovikStyle::colourOf(style, group, button));
        palette.setBrush(group, QPalette::ButtonText,
                         TovikStyle::colourOf(style, group, buttonText));
    }
    return palette;
}

} // namespace

// Sets the navigating flag for the rest of a navigation step.
class HelperWidget::NavigationGuard
{
public:
    explicit NavigationGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~NavigationGuard() { m_flag = false; }
    NavigationGuard(const NavigationGuard&) = delete;
    NavigationGuard& operator=(const NavigationGuard&) = delete;

private:
    bool& m_flag;
};

HelperWidget::ContentWidget::ContentWidget(HelperWidget* helper) : QWidget(helper), m_helper(helper)
{
    setObjectName(QStringLiteral("helperWidgetContent"));
}

QSize HelperWidget::ContentWidget::sizeHint() const
{
    return m_helper->contentSizeHint();
}

void HelperWidget::ContentWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFrame(&painter, rect(), QPen(palette().color(QPalette::AlternateBase)),
               palette().brush(QPalette::Window), 6);
}

HelperWidget::HelperWidget(QWidget* parent)
    : TranslatableWidget<QDialog, Ui::NoForm>(realParent(parent))
{
    // A sub-window: a child of the window it covers, not a window of its own.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::SubWindow);
    buildTree();
    connect(this, &HelperWidget::validityChanged, this, &HelperWidget::updateNextFinishEnabled);
    if (QWidget* window = parentWidget()) {
        window->installEventFilter(this);
        move(0, 0);
        resize(window->size());
    }
}

HelperWidget::HelperWidget(QWidget* parent, std::unique_ptr<HelperUndoManager> undoManager)
    : HelperWidget(parent)
{
    m_undoManager = std::move(undoManager);
    if (m_undoManager)
        m_undoManager->addActionsTo(this);
}

HelperWidget::~HelperWidget()
{
    // A helper deleted while it shows gets no hide event of its own; the window's controls must
    // take input again all the same.
    if (isVisible())
        QCoreApplication::postEvent(qApp, new HideHelperEvent);
    for (const QMetaObject::Connection& connection : m_pageConnections)
        disconnect(connection);
    m_pageConnections.clear();
    m_pageHistory.clear();
    if (m_checkpoints)
        m_checkpoints->reset({});
    m_pages.clear();
    m_pageIds.clear();
    m_undoManager.reset();
}

void HelperWidget::buildTree()
{
    m_titleLabel = new QLabel(this);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(12);
    m_titleLabel->setFont(titleFont);
    m_pageStack = new QStackedWidget(this);
    m_content = new ContentWidget(this);

    const auto makeButton = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        // Return and Enter belong to the helper (Finish), not to a focused button.
        button->setAutoDefault(false);
        return button;
    };
    m_backButton = makeButton("backButton");
    m_cancelButton = makeButton("cancelButton");
    m_finishButton = makeButton("finishButton");
    m_homeButton = makeButton("homeButton");
    m_nextButton = makeButton("nextButton");
    QSizePolicy backPolicy = m_backButton->sizePolicy();
    backPolicy.setRetainSizeWhenHidden(true);
    m_backButton->setSizePolicy(backPolicy);

    m_checkpoints = new HelperCheckpoints(this);
    m_checkpointWidget = new HelperCheckpointWidget(m_checkpoints, this);
    m_checkpointWidget->hide();

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_homeButton);
    buttonRow->addWidget(m_backButton);
    buttonRow->addStretch();
    buttonRow->addWidget(m_nextButton);
    buttonRow->addWidget(m_finishButton);

    auto* pageColumn = new QVBoxLayout;
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(m_pageStack, 1);
    pageColumn->addLayout(buttonRow);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_checkpointWidget);
    body->addLayout(pageColumn, 1);

    auto* cardLayout = new QVBoxLayout(m_content);
    cardLayout->addWidget(m_titleLabel);
    cardLayout->addLayout(body, 1);

    m_content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_centerLayout = new CenterLayout(this);
    m_centerLayout->setContentsMargins(50, 50, 50, 50);
    m_centerLayout->setWidthRatio(0.5);
    m_centerLayout->addWidget(m_content);

    connect(m_backButton, &QPushButton::clicked, this, &HelperWidget::back);
    connect(m_nextButton, &QPushButton::clicked, this, &HelperWidget::next);
    connect(m_homeButton, &QPushButton::clicked, this, &HelperWidget::home);
    connect(m_finishButton, &QPushButton::clicked, this, &HelperWidget::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &HelperWidget::reject);
    connect(m_checkpointWidget, &HelperCheckpointWidget::checkpointClicked, this,
            &HelperWidget::onCheckpointClicked);

    updateButtonVisibility({});
    applyPalettes();
}

void HelperWidget::applyPalettes()
{
    const QStyle* currentStyle = style();
    m_finishButton->setPalette(
        rolePalette(currentStyle, palette(), TovikStyle::Positive, TovikStyle::PositiveText));
    m_cancelButton->setPalette(
        rolePalette(currentStyle, palette(), TovikStyle::Negative, TovikStyle::NegativeText));
    QPalette backPalette = palette();
    backPalette.setBrush(QPalette::Active, QPalette::Button,
                         TovikStyle::colourOf(currentStyle, QPalette::Active, TovikStyle::Back));
    backPalette.setBrush(
        QPalette::Active, QPalette::ButtonText,
        TovikStyle::colourOf(currentStyle, QPalette::Active, TovikStyle::BackText));
    m_backButton->setPalette(backPalette);
}

void HelperWidget::addPage(HelperPageId id, HelperPage* page)
{
    if (!page)
        return;
    // Re-pointing: drop the stale halves of both maps first.
    const auto oldPage = m_pages.find(id);
    if (oldPage != m_pages.end())
        m_pageIds.erase(oldPage->second);
    const auto oldId = m_pageIds.find(page);
    if (oldId != m_pageIds.end())
        m_pages.erase(oldId->second);
    m_pages[id] = page;
    m_pageIds[page] = id;
    m_pageStack->addWidget(page);
}

bool HelperWidget::hasPage(HelperPageId id) const
{
    return m_pages.count(id) != 0;
}

HelperPage* HelperWidget::page(HelperPageId id) const
{
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : found->second;
}

std::optional<HelperPageId> HelperWidget::pageId(const HelperPage* page) const
{
    const auto found = m_pageIds.find(page);
    if (found == m_pageIds.end())
        return std::nullopt;
    return found->second;
}

HelperPage* HelperWidget::getCurrentPage() const
{
    return m_pageHistory.empty() ? nullptr : page(m_pageHistory.back().id);
}

HelperPage* HelperWidget::backTargetPage() const
{
    if (m_pageHistory.size() < 2)
        return nullptr;
    auto entry = std::prev(m_pageHistory.end());
    while (entry != m_pageHistory.begin()) {
        --entry;
        if (!entry->entered)
            continue;
        HelperPage* candidate = page(entry->id);
        if (candidate && !(candidate->pageFlags & HelperPageFlag::SkipOnBack))
            return candidate;
    }
    return nullptr;
}

void HelperWidget::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
}

QString HelperWidget::title() const
{
    return m_titleLabel->text();
}

void HelperWidget::setContentWidthRatio(double ratio)
{
    m_centerLayout->setWidthRatio(ratio);
}

void HelperWidget::setContentSizePolicy(QSizePolicy::Policy horizontal,
                                        QSizePolicy::Policy vertical)
{
    m_content->setSizePolicy(horizontal, vertical);
}

void HelperWidget::setCheckpoints(const std::vector<HelperCheckpoint>& checkpoints)
{
    m_checkpoints->reset(checkpoints);
    m_checkpointWidget->setVisible(!checkpoints.empty());
    if (!checkpoints.empty()) {
        if (const std::optional<HelperPageId> id = pageId(checkpoints.front().page))
            showPage(*id);
    }
}

bool HelperWidget::leaveCurrent(HelperLeaveReason reason)
{
    HelperPage* current = getCurrentPage();
    if (!current)
        return true;
    if (!current->leaveStep(reason))
        return false;
    for (const QMetaObject::Connection& connection : m_pageConnections)
        disconnect(connection);
    m_pageConnections.clear();
    return true;
}

void HelperWidget::enterCurrent()
{
    std::vector<HelperPageHandle> pages;
    pages.reserve(m_pageHistory.size());
    for (const HistoryEntry& entry : m_pageHistory)
        pages.push_back(page(entry.id));
    m_checkpoints->updateProgress(pages);

    if (m_pageHistory.empty())
        return;
    HistoryEntry& last = m_pageHistory.back();
    HelperPage* current = page(last.id);
    if (!current)
        return;
    last.entered = true;
    current->enterStep();
    updateNavigation(current);
    emit pageChanged(last.id);
}

bool HelperWidget::showPage(HelperPageId id)
{
    if (m_navigating)
        return false;
    HelperPage* target = page(id);
    if (!target)
        return false;
    const std::optional<HelperCheckpoints::State> state = m_checkpoints->state(target);
    if (state && *state != HelperCheckpoints::Unreached)
        return false;
    if (!m_pageHistory.empty() && m_pageHistory.back().id == id)
        return false;

    const NavigationGuard guard(m_navigating);
    if (!leaveCurrent(HelperLeaveReason::Next))
        return false;
    if (state) {
        for (const HelperPageHandle passed : m_checkpoints->pagesToReach(target)) {
            if (const std::optional<HelperPageId> passedId = pageId(passed))
                m_pageHistory.push_back({*passedId, false});
        }
    }
    m_pageHistory.push_back({id, true});
    enterCurrent();
    return true;
}

bool HelperWidget::showPages(const QList<HelperPageId>& ids)
{
    if (m_navigating || ids.isEmpty())
        return false;
    QList<HelperPageId> kept;
    int index = 0;
    if (!m_pageHistory.empty()) {
        while (index < ids.size() && ids.at(index) == m_pageHistory.back().id)
            ++index;
    }
    for (; index < ids.size(); ++index) {
        if (!kept.isEmpty() && kept.back() == ids.at(index))
            continue;
        kept.push_back(ids.at(index));
    }
    if (kept.isEmpty())
        return false;
    // Every id must name a page: the history never points at nothing.
    if (std::any_of(kept.cbegin(), kept.cend(), [this](HelperPageId id) { return !hasPage(id); }))
        return false;

    const NavigationGuard guard(m_navigating);
    if (!leaveCurrent(HelperLeaveReason::Next))
        return false;
    for (const HelperPageId id : kept)
        m_pageHistory.push_back({id, false});
    enterCurrent();
    return true;
}

HelperLeaveReason HelperWidget::backReason() const
{
    return m_pendingCloseReason.value_or(HelperLeaveReason::Back);
}

bool HelperWidget::goBackToPage(HelperPageId id)
{
    if (m_navigating || m_pageHistory.empty())
        return false;
    auto found = m_pageHistory.end();
    for (auto entry = m_pageHistory.end(); entry != m_pageHistory.begin();) {
        --entry;
        if (entry->id == id) {
            found = entry;
            break;
        }
    }
    if (found == m_pageHistory.end() || std::next(found) == m_pageHistory.end())
        return false;

    const NavigationGuard guard(m_navigating);
    if (!leaveCurrent(backReason()))
        return false;
    m_pageHistory.erase(std::next(found), m_pageHistory.end());
    enterCurrent();
    return true;
}

bool HelperWidget::showFirstPage()
{
    if (!m_pageHistory.empty() || m_pages.empty())
        return false;
    return showPage(m_pages.begin()->first);
}

bool HelperWidget::goToPage(HelperPageHandle target)
{
    const HelperPage* current = getCurrentPage();
    if (current && (current->pageFlags & HelperPageFlag::LockCheckpoints))
        return false;
    const std::optional<HelperCheckpoints::State> state = m_checkpoints->state(target);
    const std::optional<HelperPageId> id = pageId(target);
    if (!state || !id)
        return false;
    switch (*state) {
    case HelperCheckpoints::Unreached:
        return showPage(*id);
    case HelperCheckpoints::Passed:
        return goBackToPage(*id);
    case HelperCheckpoints::Current:
        break;
    }
    return false;
}

void HelperWidget::onCheckpointClicked(HelperPageHandle page)
{
    goToPage(page);
}

void HelperWidget::next()
{
    HelperPage* current = getCurrentPage();
    if (!current)
        return;
    if (current->handlesNext()) {
        current->next();
        return;
    }
    if (!current->isValid())
        return;
    if (current->nextHandler())
        current->nextHandler()();
    else
        onNext(m_pageHistory.back().id);
}

void HelperWidget::back()
{
    HelperPage* current = getCurrentPage();
    if (current && current->handlesBack()) {
        std::vector<std::pair<HelperPageId, bool>> before;
        for (const HistoryEntry& entry : m_pageHistory)
            before.emplace_back(entry.id, entry.entered);
        current->back();
        std::vector<std::pair<HelperPageId, bool>> after;
        for (const HistoryEntry& entry : m_pageHistory)
            after.emplace_back(entry.id, entry.entered);
        // A page's own back step must never navigate the helper.
        ZELKOR_ASSERT(before == after && getCurrentPage() == current);
        return;
    }
    if (m_navigating)
        return;
    HelperPage* target = backTargetPage();
    if (!target)
        return;

    const NavigationGuard guard(m_navigating);
    if (!leaveCurrent(backReason()))
        return;
    if (current && current->backHandler())
        current->backHandler()();
    while (m_pageHistory.size() > 1 && page(m_pageHistory.back().id) != target)
        m_pageHistory.pop_back();
    enterCurrent();
}

void HelperWidget::home()
{
    if (m_pageHistory.empty() || m_navigating)
        return;
    const NavigationGuard guard(m_navigating);
    HelperPage* leaving = getCurrentPage();
    if (!leaveCurrent(HelperLeaveReason::Home))
        return;
    m_pageHistory.erase(std::next(m_pageHistory.begin()), m_pageHistory.end());
    // Home restarted the left page's scope; a page that is no longer shown must not keep it on
    // top of the helper's, where it would swallow the first page's edits.
    if (leaving && leaving != getCurrentPage()) {
        HelperUndoManager* scope = leaving->undoManager();
        if (scope && scope->isCurrentStack())
            scope->cancel();
    }
    enterCurrent();
}

bool HelperWidget::closeWith(HelperLeaveReason reason)
{
    if (m_navigating)
        return false;
    const bool finishing = reason == HelperLeaveReason::Finish;
    m_pendingCloseReason = reason;
    struct ClearPending
    {
        std::optional<HelperLeaveReason>& pending;
        ~ClearPending() { pending.reset(); }
    } clearPending{m_pendingCloseReason};

    HelperPage* current = getCurrentPage();
    if (current) {
        if (finishing && current->finishHandler() && !current->finishHandler()())
            return false;
        if (!finishing && current->cancelHandler() && !current->cancelHandler()())
            return false;
    }
    if (finishing ? !canFinish() : !canCancel())
        return false;
    {
        const NavigationGuard guard(m_navigating);
        if (!leaveCurrent(reason))
            return false;
        // Only exec and open begin the scope; a helper merely shown has none to end.
        if (m_undoManager && m_undoManager->isActive())
            m_undoManager->finish(reason);
    }
    if (finishing)
        QDialog::accept();
    else
        QDialog::reject();
    return true;
}

void HelperWidget::accept()
{
    closeWith(HelperLeaveReason::Finish);
}

void HelperWidget::reject()
{
    closeWith(HelperLeaveReason::Cancel);
}

void HelperWidget::beginUndoScope()
{
    if (!m_undoManager || m_undoManager->isActive())
        return;
    // A page entered before the helper runs (the first checkpoint's, shown while the helper is
    // built) opened its scope first; it reopens on top of the helper's so that the scopes nest.
    HelperPage* current = getCurrentPage();
    HelperUndoManager* pageScope = current ? current->undoManager() : nullptr;
    const bool reopen = pageScope && pageScope->isCurrentStack();
    if (reopen)
        pageScope->finish(HelperLeaveReason::Next);
    m_undoManager->begin();
    if (reopen)
        pageScope->begin();
}

void HelperWidget::open()
{
    beginUndoScope();
    if (!start()) {
        setResult(0);
        return;
    }
    QDialog::open();
}

int HelperWidget::exec()
{
    beginUndoScope();
    if (!start())
        return 0;
    return QDialog::exec();
}

void HelperWidget::updateNavigation(HelperPage* current)
{
    m_pageStack->setCurrentWidget(current);
    updateButtonVisibility(current->navigationMask());
    updateBackEnabled();
    updateTexts();
    updateNextFinishEnabled();
    m_checkpointWidget->setEnabled(!(current->pageFlags & HelperPageFlag::LockCheckpoints));

    m_pageConnections.reserve(4);
    m_pageConnections.push_back(connect(current, &HelperPage::buttonMaskChanged, this,
                                        &HelperWidget::updateButtonVisibility));
    const auto texts = [this] { updateTexts(); };
    m_pageConnections.push_back(connect(current, &HelperPage::backButtonTextChanged, this, texts));
    m_pageConnections.push_back(connect(current, &HelperPage::nextButtonTextChanged, this, texts));
    m_pageConnections.push_back(
        connect(current, &HelperPage::finishButtonTextChanged, this, texts));
    m_pageConnections.push_back(connect(current, &HelperPage::validityChanged, this,
                                        &HelperWidget::updateNextFinishEnabled));
    m_pageConnections.push_back(connect(current, &HelperPage::historyChanged, this, [this] {
        if (HelperPage* page = getCurrentPage())
            updateButtonVisibility(page->navigationMask());
        updateBackEnabled();
        updateNextFinishEnabled();
    }));

    setTabOrder(current);
    restoreFocus();
}

void HelperWidget::updateButtonVisibility(HelperNavigationMask mask)
{
    m_backButton->setVisible(mask & HelperNavigation::Back);
    m_nextButton->setVisible(mask & HelperNavigation::Next);
    m_finishButton->setVisible(mask & HelperNavigation::Finish);
    m_cancelButton->setVisible(mask & HelperNavigation::Cancel);
    m_homeButton->setVisible(mask & HelperNavigation::Home);
}

void HelperWidget::updateBackEnabled()
{
    HelperPage* current = getCurrentPage();
    bool enabled = false;
    if (!m_pageHistory.empty())
        enabled = backTargetPage() || (current && current->handlesBack());
    m_backButton->setEnabled(enabled);
}

void HelperWidget::updateTexts()
{
    m_cancelButton->setText(cancelButtonText());
    m_homeButton->setText(tr("Home"));
    const HelperPage* current = getCurrentPage();
    const QString back = current ? current->backButtonText() : QString();
    const QString next = current ? current->nextButtonText() : QString();
    const QString finish = current ? current->finishButtonText() : QString();
    m_backButton->setText(back.isEmpty() ? tr("Back") : back);
    m_nextButton->setText(next.isEmpty() ? tr("Next") : next);
    m_finishButton->setText(finish.isEmpty() ? finishButtonText() : finish);
}

void HelperWidget::updateNextFinishEnabled()
{
    const HelperPage* current = getCurrentPage();
    const HelperNavigationMask allowed = enabledNavigation();
    const bool valid = current && current->isValid();
    const bool handlesNext = current && current->handlesNext();
    m_nextButton->setEnabled((allowed & HelperNavigation::Next) && (valid || handlesNext));
    m_finishButton->setEnabled((allowed & HelperNavigation::Finish) && valid);
}

void HelperWidget::setTabOrder(HelperPage* current)
{
    // The page's own focus handling would put its proxy into the chain instead of the page.
    QWidget* proxy = current->focusProxy();
    const Qt::FocusPolicy policy = current->focusPolicy();
    current->setFocusProxy(nullptr);
    current->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_cancelButton, m_homeButton);
    QWidget::setTabOrder(m_homeButton, m_backButton);
    QWidget::setTabOrder(m_backButton, current);
    QWidget::setTabOrder(current, m_nextButton);
    QWidget::setTabOrder(m_nextButton, m_finishButton);
    current->setFocusPolicy(policy);
    current->setFocusProxy(proxy);
    // Next and Finish now follow the page widget itself, ahead of its fields, and Tab would
    // enter the page (and its proxy) again before reaching them: they follow its last field.
    QWidget* lastField = nullptr;
    for (QWidget* widget = m_finishButton->nextInFocusChain(); widget != m_finishButton;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() != Qt::NoFocus && current->isAncestorOf(widget))
            lastField = widget;
    }
    if (lastField) {
        QWidget::setTabOrder(lastField, m_nextButton);
        QWidget::setTabOrder(m_nextButton, m_finishButton);
    }
}

void HelperWidget::restoreFocus()
{
    HelperPage* current = getCurrentPage();
    if (current && (current->focusProxy() || current->focusPolicy() != Qt::NoFocus)) {
        current->setFocus(Qt::TabFocusReason);
        return;
    }
    for (QPushButton* button : {m_nextButton, m_finishButton, m_cancelButton, m_homeButton}) {
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (m_backButton->isVisibleTo(this) && m_backButton->isEnabled())
        m_backButton->setFocus(Qt::TabFocusReason);
}

QWidget* HelperWidget::overlayParent(QWidget* context)
{
    return context ? context->window() : defaultParent;
}

QVariant HelperWidget::execMessage(QWidget* context, const QString& title, const QString& text,
                                   const QList<HelperMenuPageEntry>& buttons)
{
    QPointer<QWidget> guardedContext(context);
    auto* overlay = new TovikMessageOverlayDialog(overlayParent(context));
    QPointer<TovikMessageOverlayDialog> guardedOverlay(overlay);
    overlay->hide();
    overlay->setTitle(title);
    overlay->setText(text);
    // Buttons without a value of their own would answer with the button itself.
    QList<QAbstractButton*> valueless;
    for (const HelperMenuPageEntry& entry : buttons) {
        QPushButton* button = overlay->addButton(entry.text, overlayRole(entry.style), entry.value);
        if (!entry.value.isValid())
            valueless.push_back(button);
    }
    QVariant result = overlay->exec();
    if (result.canConvert<QAbstractButton*>() &&
        valueless.contains(result.value<QAbstractButton*>()))
        result = QVariant();
    delete guardedOverlay.data();
    if (auto* helper = qobject_cast<HelperWidget*>(guardedContext.data()))
        helper->restoreFocus();
    return result;
}

void HelperWidget::execNotice(QWidget* context, const QString& title, const QString& text,
                              const QString& buttonText)
{
    execMessage(context, title, text, {HelperMenuPageEntry{buttonText, QString(), 2, QVariant()}});
}

std::unique_ptr<FutureVariant> HelperWidget::showMessageAsync(QWidget* context,
                                                              const QString& title,
                                                              const QString& text,
                                                              const QString& buttonText)
{
    auto* overlay = new TovikMessageOverlayDialog(overlayParent(context));
    overlay->hide();
    overlay->setTitle(title);
    overlay->setText(text);
    overlay->addButton(buttonText, overlayRole(2));
    auto promise = std::make_shared<OverlayDialogVariantPromise>(overlay);
    std::unique_ptr<FutureVariant> future(promise->future());
    overlay->show();
    return future;
}

bool HelperWidget::confirmDiscardChanges(QWidget* context)
{
    const QVariant answer =
        execMessage(context, tr("Discard all changes made?"), tr("This cannot be undone."),
                    {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                     HelperMenuPageEntry{tr("Discard"), QString(), 4, true}});
    return answer.isValid() && answer.toBool();
}

QSize HelperWidget::contentSizeHint() const
{
    return QSize();
}

QString HelperWidget::finishButtonText() const
{
    return tr("Finish");
}

QString HelperWidget::cancelButtonText() const
{
    return tr("Cancel");
}

bool HelperWidget::start()
{
    return true;
}

void HelperWidget::onNext(HelperPageId) {}

HelperNavigationMask HelperWidget::enabledNavigation() const
{
    return HelperNavigation::Next | HelperNavigation::Finish;
}

bool HelperWidget::canFinish()
{
    return true;
}

bool HelperWidget::canCancel()
{
    return true;
}

bool HelperWidget::showHelp()
{
    return false;
}

void HelperWidget::styleChanged() {}

void HelperWidget::retranslate()
{
    updateTexts();
}

bool HelperWidget::event(QEvent* event)
{
    if (event->type() == helperCloseEventType) {
        // The request may arrive after the helper was closed by other means.
        if (isVisible())
            reject();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->matches(QKeySequence::HelpContents)) {
            HelperPage* current = getCurrentPage();
            if ((current && current->showHelp()) || showHelp()) {
                event->accept();
                return true;
            }
        }
    }
    return TranslatableWidget<QDialog, Ui::NoForm>::event(event);
}

bool HelperWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        // Only an open helper holds the window: one that was closed but not yet deleted lets
        // the window close.
        if (event->type() == QEvent::Close && isVisible()) {
            // The window stays; the helper is cancelled instead (and may refuse).
            event->ignore();
            QCoreApplication::postEvent(this, new QEvent(helperCloseEventType));
            return true;
        }
        if (event->type() == QEvent::Resize)
            resize(parentWidget()->size());
    }
    return QDialog::eventFilter(watched, event);
}

void HelperWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_finishButton->isVisibleTo(this) && m_finishButton->isEnabled())
            accept();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (m_cancelButton->isVisibleTo(this) && m_cancelButton->isEnabled())
            reject();
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

void HelperWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 64));
}

void HelperWidget::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        m_focusBefore = TovikOverlayWidget::focusToRemember(this);
    QCoreApplication::postEvent(qApp, new ShowHelperEvent);
    if (m_pageHistory.empty())
        showFirstPage();
    QDialog::showEvent(event);
}

void HelperWidget::hideEvent(QHideEvent* event)
{
    QCoreApplication::postEvent(qApp, new HideHelperEvent);
    if (!event->spontaneous())
        restoreFocusLater();
    QDialog::hideEvent(event);
}

void HelperWidget::restoreFocusLater()
{
    // As a modal dialog does, the widget of the window that had the focus before the helper
    // showed has it again; Qt would leave it on the hidden helper, where keys go nowhere. A
    // widget focused meanwhile keeps it.
    const QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    // A helper run from inside this one that ended just now has not given the focus back into
    // this one yet: this helper takes its give-back over.
    if (!before || (!TovikOverlayWidget::holdsWindowFocus(this) &&
                    !TovikOverlayWidget::awaitsFocusBackInto(this)))
        return;
    // The window's controls take input again only once the hide event posted above is handled:
    // the focus goes back after it, when the helper may already be deleted by its caller (which
    // leaves the window without a focus widget). A question or helper shown over the window
    // before then takes the widget over and gives the focus back to it when it ends.
    QWidget* window = this->window();
    TovikOverlayWidget::setPendingFocusBack(window, before);
    const QPointer<QWidget> guardedWindow = window;
    QMetaObject::invokeMethod(
        qApp,
        [before, guardedWindow] {
            if (!guardedWindow)
                return;
            QWidget* pending = TovikOverlayWidget::takePendingFocusBack(guardedWindow);
            if (pending != before) {
                // The give-back of a helper that took this one over stays noted for its turn.
                if (pending)
                    TovikOverlayWidget::setPendingFocusBack(guardedWindow, pending);
                return;
            }
            // The focus still rests where keys go nowhere: on this hidden helper (or nowhere,
            // once it was deleted), or on a hidden cover that handed this give-back on.
            const QWidget* focus = guardedWindow->focusWidget();
            const bool untouched = !focus || !focus->isVisible();
            if (untouched && TovikOverlayWidget::canTakeFocusBack(before, guardedWindow))
                before->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void HelperWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        applyPalettes();
        styleChanged();
        for (const auto& entry : m_pages)
            entry.second->updateStyle();
    }
    QDialog::changeEvent(event);
}
