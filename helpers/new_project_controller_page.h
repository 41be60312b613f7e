// The last page of the new-project helper: the controllers the application knows, from which the
// user may pick the one the new project will run on. Picking is optional; when exactly one ready
// controller is listed on entry it is picked for the user. The page only lists and reports the
// choice (deviceChanged); the helper keeps the chosen serial and value.
//
// The list model's rows carry the controller's NodeKey under role 2 and three readiness flags
// under the roles 258, 259 and 260 (each true when the controller does not need that step).
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "model/node_key.h"

#include <QString>

class QAbstractItemModel;

class NewProjectControllerPage : public HelperListPage
{
    Q_OBJECT

public:
    enum Role { KeyRole = 2, FirstReadyRole = 258, SecondReadyRole = 259, ThirdReadyRole = 260 };

    // The device list is the caller's and must outlive the page.
    NewProjectControllerPage(QWidget* helper, QAbstractItemModel* devices);

    QAbstractItemModel* deviceModel() const { return m_devices; }
    const NodeKey& currentDevice() const { return m_currentDevice; }
    // Emits deviceChanged when the key differs from the current one.
    void setCurrentDevice(const NodeKey& key);
    // The header's description line as last set.
    const QString& description() const { return m_description; }

    // When no controller is chosen yet, picks the sole listed controller if it is ready.
    void enter() override;
    void selectSoleController();
    // "Other devices can be added to the project later." while the list has a row, else empty.
    void updateDescription();
    void retranslate() override;

signals:
    void deviceChanged(const NodeKey& nodeKey);

private:
    QAbstractItemModel* m_devices;
    NodeKey m_currentDevice;
    QString m_description;
};
