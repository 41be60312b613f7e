// Points every QSettings store of the test process at a temporary folder, so that tests never
// read or write the real user configuration. Call useTemporarySettings() before the first
// QSettings (or VersionedSettings::instance()) is made; calling it again returns the same folder.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

inline QString useTemporarySettings()
{
    static QTemporaryDir folder;
    static const bool configured = [] {
        const QString path = folder.path();
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, path + QStringLiteral("/user"));
            QSettings::setPath(format, QSettings::SystemScope, path + QStringLiteral("/system"));
        }
        qputenv("XDG_CONFIG_HOME", (path + QStringLiteral("/xdg")).toLocal8Bit());
        return true;
    }();
    (void)configured;
    return folder.path();
}

// Empties the default store of the running application (the one VersionedSettings::instance
// uses); other QSettings objects of this process over the same file see the change at once.
inline void clearDefaultSettings()
{
    useTemporarySettings();
    QSettings settings;
    settings.clear();
    settings.sync();
}

// A test with a settings store of its own, named by the organisation given and the running
// test's name, empty at the start. `raw` reads and writes that store directly.
class SettingsSandboxTest : public ::testing::Test
{
protected:
    explicit SettingsSandboxTest(const QString& organisationName)
        : organisationName(organisationName)
    {
    }

    void SetUp() override
    {
        useTemporarySettings();
        application =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        raw = std::make_unique<QSettings>(organisationName, application);
        raw->clear();
    }

    const QString organisationName;
    QString application;
    std::unique_ptr<QSettings> raw;
};
