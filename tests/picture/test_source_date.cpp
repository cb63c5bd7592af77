// The PDF's creation date from SOURCE_DATE_EPOCH.
#include "source_date.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(SourceDate, OnlyADateOfTheExpectedFormIsSetAndOnlyFromANumber) {
    const QByteArray pdf = "%PDF-1.4\n<<\n/CreationDate (D:20261221203330Z)\n>>\nxref";
    EXPECT_EQ(WithSourceDate(pdf, "0"),
              "%PDF-1.4\n<<\n/CreationDate (D:19700101000000Z)\n>>\nxref");
    for (const char* epoch :
         {"", "abc", "-5", "1e9", " 17", "253402300800"}) // the last: year 10000
        EXPECT_EQ(WithSourceDate(pdf, epoch), pdf) << epoch;
    const QByteArray local = "/CreationDate (D:20261221203330+01'00')";
    EXPECT_EQ(WithSourceDate(local, "0"), local);
}

} // namespace
} // namespace kurvix
