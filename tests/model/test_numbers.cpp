#include "numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <limits>

namespace kurvix {
namespace {

struct ReadingCase {
    const char* Text;
    double Value;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << '"' << c.Text << '"'; }

class ValReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ValReadingTest, ReadsTheLeadingNumber) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(ValReading(QString::fromUtf8(c.Text)), c.Value) << c.Text;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ValReadingTest,
    testing::Values(ReadingCase{"", 0}, ReadingCase{"5", 5}, ReadingCase{" 5", 5},
                    ReadingCase{"-3", -3}, ReadingCase{"+2.5", 2.5}, ReadingCase{"1,5", 1},
                    ReadingCase{"1.5.3", 1.5}, ReadingCase{".5", 0.5}, ReadingCase{"5.", 5},
                    ReadingCase{"- 1 2 . 5", -12.5}, ReadingCase{"\t7\n8", 78},
                    ReadingCase{"1e3", 1000}, ReadingCase{"1E-2", 0.01},
                    ReadingCase{"2e", 2}, ReadingCase{"2e+", 2}, ReadingCase{"1 e 2", 100},
                    ReadingCase{"abc", 0}, ReadingCase{"12abc", 12}, ReadingCase{"-", 0},
                    ReadingCase{".", 0}, ReadingCase{"0.1", 0.1}, ReadingCase{"000123", 123},
                    ReadingCase{"&HFF", 255}, ReadingCase{"&hff", 255}, ReadingCase{"&O17", 15},
                    ReadingCase{"&H", 0}, ReadingCase{"&X1", 0}, ReadingCase{"\r5", 0},
                    ReadingCase{"1.00000001", 1.00000001}, ReadingCase{"1e999", Inf},
                    ReadingCase{"-1e999", -Inf}, ReadingCase{"1e-999", 0},
                    ReadingCase{"0.0001e400", Inf}, ReadingCase{"5%", 5},
                    ReadingCase{"1,5e3", 1}, ReadingCase{"３", 0}));

struct TextCase {
    double Value;
    const char* Text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.Value; }

class NumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesShortestFormWithSignPlace) {
    EXPECT_EQ(NumberText(GetParam().Value).toStdString(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest,
                         testing::Values(TextCase{5, " 5"}, TextCase{0, " 0"}, TextCase{-0.0, " 0"},
                                         TextCase{-3, "-3"}, TextCase{1, " 1"},
                                         TextCase{38400, " 38400"}, TextCase{1000000, " 1000000"},
                                         TextCase{13107200, " 13107200"}, TextCase{0.25, " 0.25"},
                                         TextCase{-1.5, "-1.5"}, TextCase{0.1, " 0.1"},
                                         TextCase{123.456, " 123.456"},
                                         TextCase{0.0001, " 0.0001"}, TextCase{1e-6, " 1E-06"},
                                         TextCase{1e16, " 1E+16"}, TextCase{-2.5e20, "-2.5E+20"},
                                         TextCase{999999999999999, " 999999999999999"}));

TEST(NumberTextTest, ReadsBackToTheSameNumber) {
    for (double v : {0.1, 1.0 / 3, -2.0 / 7, 1e-7, 123456.789, 6.02e23, 1e300})
        EXPECT_EQ(ValReading(NumberText(v)), v) << v;
}

struct WholeCase {
    double Value;
    long long Whole;
};

void PrintTo(const WholeCase& c, std::ostream* out) { *out << c.Value; }

class WholeNumberTest : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumberTest, RoundsHalvesToEven) {
    EXPECT_EQ(WholeNumber(GetParam().Value), GetParam().Whole) << GetParam().Value;
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberTest,
                         testing::Values(WholeCase{2.5, 2}, WholeCase{3.5, 4}, WholeCase{0.5, 0},
                                         WholeCase{1.5, 2}, WholeCase{-0.5, 0},
                                         WholeCase{-1.5, -2}, WholeCase{-2.5, -2},
                                         WholeCase{2.4999, 2}, WholeCase{2.5001, 3},
                                         WholeCase{std::nan(""), 0},
                                         WholeCase{1e300, std::numeric_limits<long long>::max()},
                                         WholeCase{-Inf, std::numeric_limits<long long>::min()}));

TEST(WholeNumberTest, BytesChecksAndColoursStayInRange) {
    EXPECT_EQ(ByteValue(20), 20);
    EXPECT_EQ(ByteValue(-5), 0);
    EXPECT_EQ(ByteValue(300), 255);
    EXPECT_EQ(ByteValue(254.5), 254);
    // Check boxes: 0, 1 and the third state 2 as stored; any other number is
    // neither 0 nor 1 to the readers of the table, and so the third state.
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> checks[] = {{0, 0},   {1, 1},   {2, 2},    {0.4, 2},
                                             {0.6, 2}, {1.5, 2}, {3, 2},    {255, 2},
                                             {-1, 2},  {inf, 2}, {-inf, 2}, {std::nan(""), 2}};
    for (const auto& [stored, state] : checks)
        EXPECT_EQ(CheckValue(stored), state) << stored;
    EXPECT_EQ(ColourValue(38400), 38400);
    EXPECT_EQ(ColourValue(-1), 0);
    EXPECT_EQ(ColourValue(1e12), 0xFFFFFF);
}

TEST(RoundToSingleTest, LosesWhatASingleCannotHold) {
    EXPECT_EQ(RoundToSingle(1.00000001), RoundToSingle(1.0));
    EXPECT_NE(RoundToSingle(1.0000001), RoundToSingle(1.0));
    EXPECT_EQ(double(RoundToSingle(0.1)), 0.100000001490116119384765625);
    EXPECT_TRUE(std::isinf(RoundToSingle(1e39)));
}

TEST(RowLimitTest, CountsRowsUpToTheCountWithinTheLimit) {
    EXPECT_EQ(RowLimit(0, 1000), 0);
    EXPECT_EQ(RowLimit(5, 1000), 5);
    EXPECT_EQ(RowLimit(2.5, 1000), 2);
    EXPECT_EQ(RowLimit(-1, 1000), 0);
    EXPECT_EQ(RowLimit(1001, 1000), 1000);
    EXPECT_EQ(RowLimit(Inf, 1000), 1000);
    EXPECT_EQ(RowLimit(std::nan(""), 1000), 0);
}

} // namespace
} // namespace kurvix

namespace kurvix {
namespace {

TEST(ValReadingTest, LongAndManyDigitTextsReadAsFromChars) {
    struct Case {
        const char* Text;
        double Value;
    };
    for (const Case& c : {Case{"0.1000000000000000055511151231257827", 0.1},
                          Case{"12345678901234567890123", 1.2345678901234568e22},
                          Case{"3.14159265358979323846264338327950288", 3.141592653589793},
                          Case{"0.000000000000000000000000000001", 1e-30},
                          Case{"9007199254740993", 9007199254740992.0},
                          Case{"1.7976931348623157e308", 1.7976931348623157e308}})
        EXPECT_EQ(ValReading(QString::fromLatin1(c.Text)), c.Value) << c.Text;
    const QString longText = QString(300, '1') + "e-299";
    EXPECT_DOUBLE_EQ(ValReading(longText), 1.1111111111111112);
}

} // namespace
} // namespace kurvix
