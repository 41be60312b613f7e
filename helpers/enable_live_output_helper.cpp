#include "helpers/enable_live_output_helper.h"

#include "helpers/node_login_page.h"

#include "network/node_watcher.h"

#include "output/live_output_manager.h"

#include "widgets/tovik_header_label.h"

#include "archive/database.h"

#include <QCoreApplication>
#include <QUuid>
#include <QVBoxLayout>

namespace {

QString liveModeText(const char* text)
{
    return QCoreApplication::translate("EnableLiveModeHelper", text);
}

TovikHeaderLabel* addLiveModeHeader(QWidget* page)
{
    auto* header = new TovikHeaderLabel(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addStretch(1);
    return header;
}

} // namespace

// ---- Start pages ----

EnableLiveModeStartPage::EnableLiveModeStartPage(QWidget* helper, NodeWatcher& watcher,
                                                 const DeviceReadinessChain::Page& texts)
    : HelperPage(helper), m_watcher(watcher), m_chain(texts), m_header(addLiveModeHeader(this))
{
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        update();
        emit validityChanged();
    });
}

EnableLiveModeStartPage::~EnableLiveModeStartPage() = default;

bool EnableLiveModeStartPage::isControllerReady() const
{
    return m_watcher.isLocal() && m_watcher.isUsable() && m_watcher.isOnCorrectNetwork() &&
           m_watcher.hasMatchingFirmware() && isRunningThisProject(m_watcher);
}

bool EnableLiveModeStartPage::isRunningThisProject(const NodeWatcher& watcher)
{
    if (!Archive::Database::exists(0))
        return false;
    const QUuid running = watcher.projectUuid();
    return !running.isNull() && running == Archive::Database::uuid(0);
}

void EnableLiveModeStartPage::update()
{
    m_chain.updateStatus(m_watcher, *m_header);
    if (isControllerReady())
        m_header->setTitle(QString());
}

void EnableLiveModeStartPage::retranslate()
{
    update();
}

EnableLiveOutputStartPage::EnableLiveOutputStartPage(QWidget* helper, NodeWatcher& watcher)
    : EnableLiveModeStartPage(helper, watcher, DeviceReadinessChain::EnableLiveOutput)
{
}

EnablePatchHighlightStartPage::EnablePatchHighlightStartPage(QWidget* helper,
                                                             NodeWatcher& watcher)
    : EnableLiveModeStartPage(helper, watcher, DeviceReadinessChain::EnablePatchHighlight)
{
}

// ---- Finish pages ----

EnableLiveModeFinishPage::EnableLiveModeFinishPage(QWidget* helper, const char* title,
                                                   const char* description)
    : HelperPage(helper), m_title(title), m_description(description), m_header(addLiveModeHeader(this))
{
}

void EnableLiveModeFinishPage::retranslate()
{
    m_header->setTitle(liveModeText(m_title));
    m_header->setDescription(liveModeText(m_description));
}

EnableLiveOutputFinishPage::EnableLiveOutputFinishPage(QWidget* helper)
    : EnableLiveModeFinishPage(
          helper, QT_TRANSLATE_NOOP("EnableLiveModeHelper", "Live output is now available."),
          QT_TRANSLATE_NOOP("EnableLiveModeHelper", "Press Finish to enable live output."))
{
}

EnablePatchHighlightFinishPage::EnablePatchHighlightFinishPage(QWidget* helper)
    : EnableLiveModeFinishPage(
          helper, QT_TRANSLATE_NOOP("EnableLiveModeHelper", "Highlight is now available."),
          QT_TRANSLATE_NOOP("EnableLiveModeHelper", "Press Finish to enable highlight."))
{
}

// ---- Helpers ----

EnableLiveModeHelper::EnableLiveModeHelper(NodeController& controller, LiveOutputManager& manager,
                                           const NodeKey& key, QWidget* parent,
                                           const Texts& texts)
    : HelperWidget(parent), m_controller(controller), m_manager(manager), m_texts(texts),
      m_watcher(std::make_unique<NodeWatcher>(&controller))
{
    m_watcher->setNodeKey(key);
}

EnableLiveModeHelper::~EnableLiveModeHelper() = default;

void EnableLiveModeHelper::buildPages(EnableLiveModeStartPage* start,
                                      EnableLiveModeFinishPage* finish)
{
    m_startPage = start;
    m_startPage->setButtonMask(HelperNavigationMask(8));
    addPage(StartPage, m_startPage);

    m_loginPage = new NodeLoginPage(this, m_controller);
    m_loginPage->setButtonMask(HelperNavigationMask(10));
    m_loginPage->watcher().setNodeKey(m_watcher->nodeKey());
    connect(m_loginPage, &NodeLoginPage::authenticated, this, [this] { showPage(FinishPage); });
    addPage(LoginPage, m_loginPage);

    m_finishPage = finish;
    m_finishPage->setButtonMask(HelperNavigationMask(12));
    addPage(FinishPage, m_finishPage);

    connect(m_watcher.get(), &NodeWatcher::nodeChanged, this, &EnableLiveModeHelper::onNodeChanged);
}

HelperPageId EnableLiveModeHelper::pageAfterStart() const
{
    return m_watcher->isAuthenticated() ? FinishPage : LoginPage;
}

bool EnableLiveModeHelper::start()
{
    if (m_manager.availability() == LiveOutputManager::Unavailable)
        showPage(StartPage);
    else
        showPage(pageAfterStart());
    return true;
}

void EnableLiveModeHelper::onNodeChanged()
{
    HelperPage* current = getCurrentPage();
    if (m_manager.availability() == LiveOutputManager::Unavailable) {
        if (current && current != m_startPage && !goBackToPage(StartPage))
            showPage(StartPage);
        return;
    }
    if (current == m_startPage)
        showPage(pageAfterStart());
}

void EnableLiveModeHelper::retranslate()
{
    setTitle(liveModeText(m_texts.title));
    m_loginPage->setMessage(liveModeText(m_texts.loginMessage));
    HelperWidget::retranslate();
}

EnableLiveOutputHelper::EnableLiveOutputHelper(NodeController& controller,
                                               LiveOutputManager& manager, const NodeKey& key,
                                               QWidget* parent)
    : EnableLiveModeHelper(
          controller, manager, key, parent,
          {QT_TRANSLATE_NOOP("EnableLiveModeHelper", "Live Output"),
           QT_TRANSLATE_NOOP("EnableLiveModeHelper", "You must log in to enable the live output.")})
{
    buildPages(new EnableLiveOutputStartPage(this, watcher()), new EnableLiveOutputFinishPage(this));
}

EnablePatchHighlightHelper::EnablePatchHighlightHelper(NodeController& controller,
                                                       LiveOutputManager& manager,
                                                       const NodeKey& key, QWidget* parent)
    : EnableLiveModeHelper(
          controller, manager, key, parent,
          {QT_TRANSLATE_NOOP("EnableLiveModeHelper", "Highlight"),
           QT_TRANSLATE_NOOP("EnableLiveModeHelper", "You must log in to enable the highlighting.")})
{
    buildPages(new EnablePatchHighlightStartPage(this, watcher()),
               new EnablePatchHighlightFinishPage(this));
}
