#include "helpers/controller_log_viewer_pages.h"

#include "helpers/controller_log_viewer_helper_model.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_title_label.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

ControllerLogViewerStartPage::ControllerLogViewerStartPage(QWidget* helper,
                                                           ControllerLogViewerHelperModel& model)
    : HelperPage(helper), m_model(model), m_chain(DeviceReadinessChain::ControllerLogViewer),
      m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&model.watcher(), &NodeWatcher::nodeChanged, this, [this] {
        updateStatus();
        emit validityChanged();
    });
}

ControllerLogViewerStartPage::~ControllerLogViewerStartPage() = default;

bool ControllerLogViewerStartPage::isValid() const
{
    const NodeWatcher& watcher = m_model.watcher();
    return watcher.isLocal() && watcher.isUsable() && watcher.hasMatchingFirmware() &&
           watcher.isOnCorrectNetwork();
}

void ControllerLogViewerStartPage::retranslate()
{
    updateStatus();
}

void ControllerLogViewerStartPage::updateStatus()
{
    m_chain.updateStatus(m_model.watcher(), *m_header);
}

ControllerLogViewerPage::ControllerLogViewerPage(QWidget* helper,
                                                 ControllerLogViewerHelperModel& model)
    : HelperPage(helper), m_model(model), m_title(new TovikTitleLabel(this)),
      m_toolBar(new QToolBar(this)), m_view(new QPlainTextEdit(this))
{
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(model.clearAction());
    m_view->setReadOnly(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setDocument(model.document());
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_view->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title, 0, Qt::AlignTop);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    connect(&model, &ControllerLogViewerHelperModel::stateChanged, this,
            &ControllerLogViewerPage::updateTitle);
    connect(model.document(), &QTextDocument::contentsChanged, this, [this] {
        updateTitle();
        updateVisibility();
    });
    updateVisibility();
}

ControllerLogViewerPage::~ControllerLogViewerPage() = default;

void ControllerLogViewerPage::enter()
{
    m_model.setStreaming(true);
    updateTitle();
    updateVisibility();
}

bool ControllerLogViewerPage::leave(HelperLeaveReason)
{
    m_model.setStreaming(false);
    return true;
}

void ControllerLogViewerPage::retranslate()
{
    updateTitle();
    setFinishButtonText(tr("Close"));
}

QString ControllerLogViewerPage::titleText() const
{
    const QString name = m_model.watcher().displayNameWithSerial();
    if (m_model.state() == ControllerLogViewerHelperModel::Receiving)
        return tr("Receiving log from %1...").arg(name);
    if (m_model.isEmpty())
        return tr("%1's log is empty").arg(name);
    return tr("%1's log").arg(name);
}

void ControllerLogViewerPage::updateTitle()
{
    m_title->setText(titleText());
}

void ControllerLogViewerPage::updateVisibility()
{
    const bool shown = !m_model.isEmpty();
    m_toolBar->setVisible(shown);
    m_view->setVisible(shown);
}
