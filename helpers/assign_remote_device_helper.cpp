#include "helpers/assign_remote_device_helper.h"

#include "helpers/assign_remote_device_helper_model.h"
#include "helpers/assign_remote_device_helper_page.h"
#include "helpers/find_device_page.h"

#include "network/node_watcher.h"

#include "protocols/device_types.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include <QCoreApplication>
#include <QUndoStack>

namespace {

// Whether a device type name is spoken with a vowel first, so that it takes "an": a word by its
// first letter (an Orvest ..., a Tessaro ...), an initialism such as "MUV D4" or "WKQ" by the
// name of its first letter (an MUV D4, a WKQ).
bool takesAn(const QString& name)
{
    const QString word = name.section(QLatin1Char(' '), 0, 0);
    if (word.isEmpty())
        return false;
    const QChar first = word.at(0).toUpper();
    const bool initialism = word.toUpper() == word;
    return QString::fromLatin1(initialism ? "AEFHILMNORSX" : "AEIOU").contains(first);
}

} // namespace

AssignRemoteDeviceHelper::AssignRemoteDeviceHelper(TovikAppEngine& engine,
                                                   std::uint32_t remoteDeviceId, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_model(std::make_unique<AssignRemoteDeviceHelperModel>(engine, remoteDeviceId))
{
    createPages();
    if (HelperUndoManager* scope = undoManager())
        connect(&scope->undoStack(), &QUndoStack::indexChanged, this,
                &HelperWidget::validityChanged);
    connect(&m_model->watcher(), &NodeWatcher::nodeKeyChanged, this,
            &HelperWidget::validityChanged);
}

AssignRemoteDeviceHelper::~AssignRemoteDeviceHelper() = default;

void AssignRemoteDeviceHelper::createPages()
{
    const HelperNavigationMask finishOrCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
    m_selectPage = new AssignRemoteDeviceHelperPage(this, m_engine, *m_model);
    m_selectPage->setButtonMask(finishOrCancel);
    addPage(SelectPage, m_selectPage);
    m_selectPage->enableFindDevice();
    connect(m_selectPage, &DiscoveredDeviceHelperPage::findDeviceRequested, this,
            [this] { showPage(FindPage); });

    m_findPage = new FindDevicePage(this, m_engine);
    m_findPage->setButtonMask(finishOrCancel);
    m_findPage->setFinishHandler([this] {
        goBackToPage(SelectPage);
        return false;
    });
    m_findPage->setCancelHandler([this] {
        if (!m_findPage->hasEdits() || confirmDiscardChanges(this))
            goBackToPage(SelectPage);
        return false;
    });
    addPage(FindPage, m_findPage);
}

HelperNavigationMask AssignRemoteDeviceHelper::enabledNavigation() const
{
    const HelperNavigationMask nextOrFinish = HelperNavigation::Next | HelperNavigation::Finish;
    if (getCurrentPage() != m_selectPage)
        return nextOrFinish;
    const HelperUndoManager* scope = undoManager();
    if ((scope && scope->canUndo()) || m_model->isModified())
        return nextOrFinish;
    return {};
}

bool AssignRemoteDeviceHelper::canFinish()
{
    if (m_model->commit())
        return true;
    const HelperUndoManager* scope = undoManager();
    return scope && scope->canUndo();
}

void AssignRemoteDeviceHelper::retranslate()
{
    const QString typeName = deviceTypeName(m_model->deviceType(), 0, false);
    setTitle(takesAn(typeName) ? tr("Select an %1").arg(typeName)
                               : tr("Select a %1").arg(typeName));
    if (HelperUndoManager* scope = undoManager())
        scope->setText(QCoreApplication::translate("QObject", "Set device serial number"));
    m_selectPage->setFinishButtonText(tr("Commit"));
    HelperWidget::retranslate();
}
