// A default database with the arrays of the touch interface model (configurations, pages, page
// switchers, controls, themes), destroyed after the test.
#pragma once

#include "model/model_database_fixture.h"

namespace ModelTest {

class InterfaceDatabaseTest : public ModelDatabaseTest
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {22, 0xBFFFFFFFu, QStringLiteral("interface_configuration"), 100},
            {24, 0xBFFFFFFFu, QStringLiteral("interface_page"), 1000},
            {25, 0xBFFFFFFFu, QStringLiteral("interface_page_switcher"), 100},
            {26, 0xBFFFFFFFu, QStringLiteral("interface_control"), 10000},
            {27, 0xBFFFFFFFu, QStringLiteral("interface_theme"), 100},
            {-1, 0, QString(), 0}};
        createDefaultDatabase(definitions);
    }
};

} // namespace ModelTest
