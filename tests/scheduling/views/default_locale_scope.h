// Sets QLocale's default for one test and restores the previous default afterwards.
#pragma once

#include <QLocale>

class DefaultLocaleScope
{
public:
    explicit DefaultLocaleScope(const char* name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocaleScope() { QLocale::setDefault(m_previous); }
    DefaultLocaleScope(const DefaultLocaleScope&) = delete;
    DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;

private:
    QLocale m_previous;
};
