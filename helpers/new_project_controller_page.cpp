#include "helpers/new_project_controller_page.h"

#include <QAbstractItemModel>
#include <QListView>

namespace {

NodeKey nodeKeyOf(const QVariant& value)
{
    return value.canConvert<NodeKey>() ? value.value<NodeKey>() : NodeKey();
}

} // namespace

NewProjectControllerPage::NewProjectControllerPage(QWidget* helper, QAbstractItemModel* devices)
    : HelperListPage(helper), m_devices(devices)
{
    dataRole = KeyRole;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(m_devices);
    connect(this, &HelperListPage::activated, this,
            [this](const QVariant& key) { setCurrentDevice(nodeKeyOf(key)); });
    if (m_devices) {
        connect(m_devices, &QAbstractItemModel::modelReset, this,
                &NewProjectControllerPage::updateDescription);
        connect(m_devices, &QAbstractItemModel::rowsInserted, this,
                &NewProjectControllerPage::updateDescription);
        connect(m_devices, &QAbstractItemModel::rowsRemoved, this,
                &NewProjectControllerPage::updateDescription);
    }
    updateDescription();
}

void NewProjectControllerPage::setCurrentDevice(const NodeKey& key)
{
    if (key == m_currentDevice)
        return;
    m_currentDevice = key;
    emit deviceChanged(m_currentDevice);
}

void NewProjectControllerPage::enter()
{
    if (m_currentDevice.isEmpty())
        selectSoleController();
}

void NewProjectControllerPage::selectSoleController()
{
    if (!m_devices || m_devices->rowCount() != 1)
        return;
    const QModelIndex row = m_devices->index(0, 0);
    for (const int role : {ThirdReadyRole, FirstReadyRole, SecondReadyRole}) {
        if (!row.data(role).toBool())
            return;
    }
    view()->setCurrentIndex(row);
    setCurrentDevice(nodeKeyOf(row.data(KeyRole)));
}

void NewProjectControllerPage::updateDescription()
{
    const bool listed = m_devices && m_devices->rowCount() > 0;
    m_description = listed ? tr("Other devices can be added to the project later.") : QString();
    setDescription(m_description);
}

void NewProjectControllerPage::retranslate()
{
    setTitle(tr("Select the output device"));
    updateDescription();
}
