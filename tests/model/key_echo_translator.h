// A translator for tests that answers every lookup with "[context|source|disambiguation]", so
// that a test sees under which keys a translation file would have to hold each text.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace ModelTest {

class KeyEchoTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override
    {
        return QStringLiteral("[%1|%2|%3]")
            .arg(QString::fromUtf8(context), QString::fromUtf8(source),
                 QString::fromUtf8(disambiguation ? disambiguation : ""));
    }
    bool isEmpty() const override { return false; }
};

// Installs the translator for the life of one test.
class EchoedTranslations
{
public:
    EchoedTranslations() { QCoreApplication::installTranslator(&translator); }
    ~EchoedTranslations() { QCoreApplication::removeTranslator(&translator); }
    EchoedTranslations(const EchoedTranslations&) = delete;
    EchoedTranslations& operator=(const EchoedTranslations&) = delete;

private:
    KeyEchoTranslator translator;
};

} // namespace ModelTest
