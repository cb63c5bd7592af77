#include "recording_office.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

using testing::RecordingOffice;

TEST(RecordingOfficeTest, KeepsValuesPerWorkbookAndReadsThemBack) {
    auto office = std::make_shared<RecordingOffice>();
    auto first = office->CreateSpreadsheet();
    auto second = office->CreateSpreadsheet();
    CellTable values(2, 2);
    values(0, 0) = 1.5;
    values(1, 1) = QString("x");
    first->Range("B2:C3")->SetValue(values);
    second->Range("A1")->SetValue(values);

    const CellTable read = first->Range("A1:C4")->Value();
    ASSERT_EQ(read.Rows(), 4);
    ASSERT_EQ(read.Columns(), 3);
    EXPECT_EQ(read(1, 1), QVariant(1.5));
    EXPECT_EQ(read(2, 2), QVariant(QString("x")));
    EXPECT_FALSE(read(0, 0).isValid());
    EXPECT_FALSE(read(3, 2).isValid());
    EXPECT_EQ(second->Range("A1:B1")->Value()(0, 0), QVariant(1.5));
    EXPECT_FALSE(second->Range("A1:B1")->Value()(0, 1).isValid());
    // Calls 0 and 1 are the two creations, so the writes are 2 and 3.
    EXPECT_EQ(office->Calls[2].Object, 1);
    EXPECT_EQ(office->Calls[3].Object, 2);
}

TEST(RecordingOfficeTest, RefusesBadAddressesAndFailsFromTheGivenCall) {
    auto office = std::make_shared<RecordingOffice>();
    auto sheet = office->CreateSpreadsheet();
    for (const char* bad : {"", "A0", "a1", "B2:A1", "A1:", "AA1", "A1:B2:C3"})
        EXPECT_THROW(sheet->Range(bad), OfficeError) << bad;

    // The refused addresses took no index: SetVisible(true) is call 1 and passes,
    // SetScreenUpdating is call 2 and fails, and the failed calls are logged all the same.
    office->FailFrom = 2;
    sheet->SetVisible(true);
    EXPECT_THROW(sheet->SetScreenUpdating(false), OfficeError);
    EXPECT_THROW(sheet->SetVisible(false), OfficeError);
    EXPECT_EQ(office->Texts(1),
              (QStringList{"CreateObject(excel.sheet)", "Application.Visible = true",
                           "Application.screenupdating = false", "Application.Visible = false"}));
}

} // namespace
} // namespace kurvix
