// A small IO-module folder written by the tests: a description, a configuration with one
// trigger and a module icon, two scripts, a read-me and an unlisted script, every file plain
// unless a test scrambles or replaces it.
#pragma once

#include "io_m_script_files.h"

#include "io_modules/io_module_folder.h"

#include <QDir>
#include <QTemporaryDir>

inline QByteArray modulePackageJson(const QByteArray& config = "config.json",
                                    const QByteArray& sources = "[\"util.lua\"]")
{
    return "{\n  \"uuid\": \"6f1c2b8e-1d2a-4b7c-9e3f-0a1b2c3d4e5f\",\n  \"version\": \"1.0\",\n"
           "  \"ioModuleApiVersion\": \"2.7\",\n  \"controllerApiVersion\": 12,\n"
           "  \"name\": \"Relays\",\n  \"author\": \"Ann\",\n  \"config\": \"" +
           config +
           "\",\n  \"instanceMain\": \"main.lua\",\n  \"moduleMain\": \"module.lua\",\n"
           "  \"sources\": " +
           sources + "\n}\n";
}

inline QByteArray
moduleConfigJson(const QByteArray& triggers = "[{\"name\": \"On\", \"icon\": \"icons/on.svg\"}]",
                 const QByteArray& conditions = "[]", const QByteArray& icon = "module.png")
{
    return "{\n  \"shortName\": \"Relays\",\n  \"icon\": \"" + icon +
           "\",\n  \"triggers\": " + triggers + ",\n  \"conditions\": " + conditions +
           ",\n  \"actions\": []\n}\n";
}

class ModuleFolderFixture
{
public:
    ModuleFolderFixture()
    {
        write("package.json", modulePackageJson());
        write("config.json", moduleConfigJson());
        write("main.lua", "local x = 1\nreturn x\n");
        write("module.lua", "return {}\n");
        write("util.lua", "return 'util'\n");
        write("readme.md", "# Relays\n");
        write("icons/on.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
        write("module.png", "not really a picture");
        write("unlisted.lua", "return 0\n");
    }

    QString path() const { return root.path() + QStringLiteral("/module"); }
    QString file(const QString& name) const { return path() + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& text) const
    {
        writeScriptFile(file(name), text);
    }
    // Replaces the plain file by its ".dat" form.
    void scramble(const QString& name) const
    {
        QFile plain(file(name));
        ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
        const QByteArray text = plain.readAll();
        plain.close();
        plain.remove();
        writeScrambledFile(file(name) + QStringLiteral(".dat"), text);
    }
    void remove(const QString& name) const { QFile::remove(file(name)); }

    IoModuleFolder load(const QString& libraryPath = QString()) const
    {
        IoModuleFolder folder;
        folder.path = path();
        folder.libraryPath = libraryPath;
        folder.load();
        return folder;
    }

    QTemporaryDir root;
};
