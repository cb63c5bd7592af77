// The program's suite without a usable plugin: every office command fails
// quietly, and nothing is loaded before the first office call.
#include "curves.h"
#include "exports.h"
#include "libreoffice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(OfficePluginTest, AnUnusablePluginFailsEveryCreationQuietly) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.so");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    const struct {
        const char* What;
        QString Path;
    } cases[] = {
        {"missing", dir.filePath("kurvix_office.so")},
        {"not a library", garbage},
        {"no entry point", ENOSPC_SHIM},
    };
    CurveTable table;
    testing::StoreCurve(table, 1, 5);
    const QImage picture = testing::PatternPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        OfficeObjects office;
        office.Suite = LoadLibreOfficeSuite(DefaultLibreOfficeOptions(), c.Path);
        EXPECT_THROW(office.Suite->CreateSpreadsheet(), OfficeError);
        EXPECT_THROW(office.Suite->CreateWordProcessor(), OfficeError); // and again
        EXPECT_THROW(ExportToSpreadsheet(table, {picture, 794, 516}, office), OfficeError);
        EXPECT_THROW(ExportToWordProcessor(table, {picture, 794, 516}, office), OfficeError);
        EXPECT_FALSE(office.ExportSheet);
        EndOfficeObjects(office);
    }
}

bool PluginLoaded() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(OfficePluginFile);
}

TEST(OfficePluginTest, NothingIsLoadedBeforeTheFirstOfficeCall) {
#ifndef KURVIX_OFFICE_PLUGIN
    GTEST_SKIP() << "built without the LibreOffice SDK";
#else
    // Asked only what needs no office: the plugin and the office's libraries
    // stay out of the process.
    auto suite = LoadLibreOfficeSuite(DefaultLibreOfficeOptions(), KURVIX_OFFICE_PLUGIN);
    EXPECT_TRUE(suite->OfficeProcessIds().empty());
    suite->EndWhenUnseen();
    suite->Shutdown();
    OfficeObjects office;
    office.Suite = suite;
    EndOfficeObjects(office);
    EXPECT_FALSE(PluginLoaded());
#endif
}

} // namespace
} // namespace kurvix
