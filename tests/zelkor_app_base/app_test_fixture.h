// A fresh TestApp per test, launched, with its working folders and files in a temporary folder
// and an empty settings store.
#pragma once

#include "test_app.h"

#include "support/settings_sandbox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        app = std::make_unique<TestApp>(argc, argv, temp.path() + QStringLiteral("/work"));
    }
    void TearDown() override
    {
        if (app && app->isProjectOpen()) {
            ProgressHandler progress;
            app->unloadProject(progress);
        }
        app.reset();
    }
    void launch()
    {
        ProgressHandler progress;
        app->launch(progress);
    }
    QString file(const QString& name) const { return temp.path() + QLatin1Char('/') + name; }

    static inline int argc = 1;
    static inline char name[] = "zelkor_app_base_tests";
    static inline char* argv[] = {name, nullptr};
    QTemporaryDir temp;
    std::unique_ptr<TestApp> app;
};
