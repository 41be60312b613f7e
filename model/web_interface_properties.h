// The project's settings for the controllers' web interface: chiefly the custom SSL certificate
// installed on the controller's web server, and a persisted switch that nothing here reads.
//
// Stored as the switch and the certificate text. Archives before version 369 also carried the
// pages of a custom web interface; reading drops them and records in the load's legacy data
// whether there were any.
#pragma once

#include "archive/object_base.h"

#include <QString>

class WebInterfaceProperties : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 177; }

    bool webInterfaceFlag() const { return m_webInterfaceFlag; }
    void setWebInterfaceFlag(bool flag) { m_webInterfaceFlag = flag; }
    // The certificate as imported; empty means none.
    const QString& certificate() const { return m_certificate; }
    void setCertificate(const QString& certificate) { m_certificate = certificate; }
    bool hasCertificate() const { return !m_certificate.isEmpty(); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    WebInterfaceProperties* clone() const override;

private:
    // The old web files before the switch; answers whether there were any.
    static bool skipLegacyFileMap(InStream& in);
    static bool skipLegacyFileList(InStream& in);

    bool m_webInterfaceFlag = false;
    QString m_certificate;
};
