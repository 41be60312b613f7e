#include "helpers/web_interface_properties_editor.h"

#include "appengine/style_hooks.h"
#include "widgets/set_project_modified_event.h"
#include "zelkor_core/app/zelkor_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString runningProjectFolder()
{
    const auto* application = qobject_cast<const ZelkorApp*>(QCoreApplication::instance());
    return application ? application->currentProjectPath() : QString();
}

// The certificate holds a private key: only its owner may read it.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

WebInterfacePropertiesEditor::WebInterfacePropertiesEditor(QObject* parent)
    : WebInterfacePropertiesEditor(runningProjectFolder(), parent)
{
}

WebInterfacePropertiesEditor::WebInterfacePropertiesEditor(const QString& workingFolder,
                                                           QObject* parent)
    : AbstractPropertyModel(parent), m_setAction(new QAction(this)),
      m_clearAction(new QAction(this))
{
    if (!workingFolder.isEmpty()) {
        m_folder = workingFolder + QLatin1Char('/') + QStringLiteral("custom_certificate") +
                   QLatin1Char('/');
        m_file = m_folder + QStringLiteral("certificate.pem");
        m_exists = QFileInfo(m_file).isFile();
    }
    m_setAction->setEnabled(!m_folder.isEmpty());
    m_clearAction->setEnabled(!m_folder.isEmpty());
    connect(m_clearAction, &QAction::triggered, this, [this] { clear(); });
    // Sets the texts and the clear action's visibility.
    retranslate();
}

QVariant WebInterfacePropertiesEditor::value(int propertyId) const
{
    if (propertyId != PendingCertificate || !m_pending)
        return QVariant();
    return *m_pending;
}

bool WebInterfacePropertiesEditor::setValue(int propertyId, const QVariant& value)
{
    if (propertyId != PendingCertificate)
        return false;
    m_pending = value.toString();
    updateActions();
    emit valueChanged(PendingCertificate, *m_pending);
    return true;
}

QAction* WebInterfacePropertiesEditor::action(int actionId) const
{
    if (actionId == SetCertificateAction)
        return m_setAction;
    if (actionId == ClearCertificateAction)
        return m_clearAction;
    return nullptr;
}

void WebInterfacePropertiesEditor::retranslate()
{
    StyleHooks::setActionText(m_clearAction, tr("Clear certificate"),
                              tr("Remove the custom SSL certificate"));
    updateActions();
}

bool WebInterfacePropertiesEditor::applyChanges()
{
    m_error.clear();
    if (!m_pending)
        return true;
    if (m_folder.isEmpty())
        return fail(tr("No project is open."));
    const bool importing = !m_pending->isEmpty();
    if (importing) {
        // The new file replaces the old one in one step, so a failed copy keeps the old one.
        if (!install(*m_pending))
            return false;
    } else if (QFileInfo::exists(m_file) && !QFile::remove(m_file)) {
        return fail(tr("The certificate could not be removed from the project folder."));
    }
    m_exists = importing;
    m_pending.reset();
    updateActions();
    emit valueChanged(PendingCertificate, QVariant());
    postSetProjectModified();
    return true;
}

void WebInterfacePropertiesEditor::discardChanges()
{
    m_exists = !m_file.isEmpty() && QFileInfo(m_file).isFile();
    m_pending.reset();
    m_error.clear();
    updateActions();
    emit valueChanged(PendingCertificate, QVariant());
}

void WebInterfacePropertiesEditor::clear()
{
    if (m_pending || m_exists) {
        m_pending = QString();
        emit valueChanged(PendingCertificate, *m_pending);
    }
    updateActions();
}

bool WebInterfacePropertiesEditor::isCertificateInEffect() const
{
    return m_pending ? !m_pending->isEmpty() : m_exists;
}

bool WebInterfacePropertiesEditor::install(const QString& source)
{
    const QFileInfo info(source);
    if (!info.exists())
        return fail(tr("The certificate file \"%1\" does not exist.").arg(source));
    if (!info.isFile())
        return fail(tr("\"%1\" is not a file.").arg(source));
    if (info.size() == 0)
        return fail(tr("The certificate file \"%1\" is empty.").arg(source));
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return fail(tr("The certificate file \"%1\" cannot be read.").arg(source));
    if (!QDir().mkpath(m_folder))
        return fail(tr("The folder for the certificate could not be created."));

    QSaveFile output(m_file);
    if (!output.open(QIODevice::WriteOnly) || !output.setPermissions(ownerOnly))
        return fail(tr("The certificate could not be written to the project folder."));
    qint64 copied = 0;
    char buffer[16384];
    for (;;) {
        const qint64 read = input.read(buffer, sizeof buffer);
        if (read < 0) {
            output.cancelWriting();
            return fail(tr("The certificate file \"%1\" cannot be read.").arg(source));
        }
        if (read == 0)
            break;
        if (output.write(buffer, read) != read) {
            output.cancelWriting();
            return fail(tr("The certificate could not be written to the project folder."));
        }
        copied += read;
    }
    if (copied == 0) {
        output.cancelWriting();
        return fail(tr("The certificate file \"%1\" is empty.").arg(source));
    }
    if (!output.commit())
        return fail(tr("The certificate could not be written to the project folder."));
    QFile::setPermissions(m_file, ownerOnly);
    return true;
}

bool WebInterfacePropertiesEditor::fail(const QString& text)
{
    m_error = text;
    return false;
}

void WebInterfacePropertiesEditor::updateActions()
{
    const bool inEffect = isCertificateInEffect();
    StyleHooks::setActionText(m_setAction,
                              inEffect ? tr("Edit certificate") : tr("Set certificate"),
                              tr("Import a custom SSL certificate"));
    m_clearAction->setVisible(inEffect);
}
