// The custom SSL certificate of the controller's web interface, which the project carries as
// "custom_certificate/certificate.pem" in its working folder. The editor holds the pending
// change (a file to import, or a removal) until the project-properties helper applies or drops
// it, and offers the set and clear actions that the web-interface page shows as cards.
// Property 0 is the pending path (empty for a pending removal), invalid while nothing is pending.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QString>

#include <optional>

class QAction;

class WebInterfacePropertiesEditor : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum PropertyId { PendingCertificate = 0 };
    enum ActionId { SetCertificateAction = 0, ClearCertificateAction = 1 };

    // Over the working folder of the project the running application has open.
    explicit WebInterfacePropertiesEditor(QObject* parent);
    // Over the given project working folder; an empty path means no project is open, and the
    // actions stay disabled.
    WebInterfacePropertiesEditor(const QString& workingFolder, QObject* parent);

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override { return {}; }
    void retranslate() override;

    // Applies the pending change; true when nothing was pending or the change took effect.
    // On failure the old certificate stays, the change stays pending and errorText says why.
    bool applyChanges();
    void discardChanges();
    // Turns a pending import into a pending removal, or records a removal of the present file.
    void clear();

    bool hasPendingChange() const { return m_pending.has_value(); }
    bool isCertificateInEffect() const;
    const QString& certificateFolder() const { return m_folder; }
    const QString& certificateFile() const { return m_file; }
    const QString& errorText() const { return m_error; }

private:
    bool install(const QString& source);
    bool fail(const QString& text);
    void updateActions();

    QString m_folder;
    QString m_file;
    bool m_exists = false;
    std::optional<QString> m_pending;
    QString m_error;
    QAction* m_setAction;
    QAction* m_clearAction;
};
