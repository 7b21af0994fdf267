// One demo database per test suite, created in a temporary folder and only read.
#pragma once

#include "db/BaseEmpresa.h"
#include "BaseSqlite.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Builds the demo database once for the whole suite in a temporary folder. All tests in the suite
// share the one BaseSqlite connection and only read from it, so their order does not matter.
class BaseDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        const QString archivo = dir_->filePath(QStringLiteral("EMPRESA_DEMO.db"));
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(archivo, &error)) << error.toStdString();
        db_ = std::make_unique<BaseSqlite>(archivo);
    }
    // db_ is reset first so the database is closed before its temporary folder is removed.
    static void TearDownTestSuite() {
        db_.reset();
        dir_.reset();
    }
    static BaseSqlite& db() { return *db_; }

private:
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline std::unique_ptr<BaseSqlite> db_;
};
