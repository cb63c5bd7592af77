#include "numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace kurvix {
namespace {

struct ReadingCase {
    const char* Text;
    double Value;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing parameter
// would be shown as raw bytes. The quotes make leading and trailing blanks visible.
void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << '"' << c.Text << '"';
}

class ValReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ValReadingTest, ReadsTheLeadingNumber) {
    const ReadingCase& c = GetParam();
    const double value = ValReading(QString::fromUtf8(c.Text));
    EXPECT_EQ(value, c.Value) << c.Text;
    // 0.0 and -0.0 compare equal, so the check above cannot tell them apart. For "-abc" only the
    // sign bit shows that the minus sign was kept.
    EXPECT_EQ(std::signbit(value), std::signbit(c.Value)) << c.Text;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// Blanks, tabs and line feeds are skipped wherever they stand, so "- 1 2 . 5" is -12.5, but a
// carriage return ends the reading and "\r5" is 0. An exponent mark counts only with digits after
// it: "2e+" is 2, while "1 e 2" is 100. After "&H" and "&O" the digits have base 16 and 8: "&HFF"
// is 15 * 16 + 15 = 255, "&O17" is 8 + 7 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValReadingTest,
    testing::Values(ReadingCase{"", 0}, ReadingCase{"5", 5}, ReadingCase{" 5", 5},
                    ReadingCase{"-3", -3}, ReadingCase{"+2.5", 2.5}, ReadingCase{"1,5", 1},
                    ReadingCase{"1.5.3", 1.5}, ReadingCase{".5", 0.5}, ReadingCase{"5.", 5},
                    ReadingCase{"- 1 2 . 5", -12.5}, ReadingCase{"\t7\n8", 78},
                    ReadingCase{"1e3", 1000}, ReadingCase{"1E-2", 0.01}, ReadingCase{"2e", 2},
                    ReadingCase{"2e+", 2}, ReadingCase{"1 e 2", 100}, ReadingCase{"abc", 0},
                    ReadingCase{"12abc", 12}, ReadingCase{".", 0}, ReadingCase{"0.1", 0.1},
                    ReadingCase{"000123", 123}, ReadingCase{"&HFF", 255}, ReadingCase{"&hff", 255},
                    ReadingCase{"&O17", 15}, ReadingCase{"&H", 0}, ReadingCase{"&X1", 0},
                    ReadingCase{"\r5", 0}, ReadingCase{"1.00000001", 1.00000001},
                    ReadingCase{"1e999", Inf}, ReadingCase{"-1e999", -Inf},
                    ReadingCase{"1e-999", 0}, ReadingCase{"0.0001e400", Inf}, ReadingCase{"5%", 5},
                    ReadingCase{"1,5e3", 1}, ReadingCase{"３", 0}, ReadingCase{"   ", 0},
                    // Whole numbers after "&H" and "&O", blanks anywhere, up to the first
                    // character that is no digit of the base; a sign before "&" is no number.
                    ReadingCase{"& H F F", 255}, ReadingCase{"&HFFG", 255}, ReadingCase{"&O78", 7},
                    ReadingCase{"&O8", 0}, ReadingCase{"&", 0}, ReadingCase{"-&H5", -0.0},
                    ReadingCase{"&H10000000000000000", 18446744073709551616.0},
                    // A sign without digits keeps its sign on the zero.
                    ReadingCase{"-", -0.0}, ReadingCase{"-0", -0.0}, ReadingCase{"-abc", -0.0},
                    ReadingCase{"-.5", -0.5}, ReadingCase{"-1e-400", -0.0},
                    ReadingCase{"1e+2", 100}, ReadingCase{"1e-", 1}, ReadingCase{"1e2.5", 100},
                    ReadingCase{"1E0005", 1e5}, ReadingCase{"1.5e3x", 1500},
                    ReadingCase{"0e999", 0}, ReadingCase{"1e22", 1e22}, ReadingCase{"1e23", 1e23},
                    ReadingCase{"1e-23", 1e-23}, ReadingCase{"123456789012345", 123456789012345},
                    ReadingCase{"1234567890123456", 1234567890123456},
                    ReadingCase{"1e100000000000", Inf}, ReadingCase{"1e-100000000000", 0},
                    ReadingCase{"1.8e308", Inf}, ReadingCase{"-1.8e308", -Inf},
                    ReadingCase{"4.9e-324", 4.9e-324}, ReadingCase{"1e-400", 0},
                    // More than 15 digits, read again without their blanks.
                    ReadingCase{"1 234 567 890 123 456 789 0", 12345678901234567890.0},
                    ReadingCase{"12345678901234567890abc", 12345678901234567890.0},
                    ReadingCase{"1.2345678901234567890.5", 1.234567890123456789},
                    ReadingCase{"1234567890123456789 e 2", 1234567890123456789e2},
                    ReadingCase{"-12345678901234567890123", -1.2345678901234568e22}));

struct TextCase {
    double Value;
    const char* Text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.Value;
}

class NumberTextTest : public testing::TestWithParam<TextCase> {};

// A blank stands where a minus sign would go, and negative zero is treated as plain zero: 5 gives
// " 5" and -0.0 gives " 0".
TEST_P(NumberTextTest, WritesShortestFormWithSignPlace) {
    EXPECT_EQ(NumberText(GetParam().Value).toStdString(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    testing::Values(TextCase{5, " 5"}, TextCase{0, " 0"}, TextCase{-0.0, " 0"}, TextCase{-3, "-3"},
                    TextCase{1, " 1"}, TextCase{38400, " 38400"}, TextCase{1000000, " 1000000"},
                    TextCase{13107200, " 13107200"}, TextCase{0.25, " 0.25"},
                    TextCase{-1.5, "-1.5"}, TextCase{0.1, " 0.1"}, TextCase{123.456, " 123.456"},
                    TextCase{0.0001, " 0.0001"}, TextCase{1e-6, " 1E-06"}, TextCase{1e16, " 1E+16"},
                    TextCase{-2.5e20, "-2.5E+20"}, TextCase{999999999999999, " 999999999999999"},
                    // Seventeen digits, and an exponent of three.
                    TextCase{0.1 + 0.2, " 0.30000000000000004"},
                    TextCase{-1.7976931348623157e308, "-1.7976931348623157E+308"},
                    TextCase{5e-324, " 5E-324"}));

TEST(DecimalNumberShapeTest, AcceptsOnlyADecimalNumberBetweenBlanks) {
    struct Case {
        const char* Text;
        int Significant; // -1: not a number
        bool Exponent;
    };
    // Leading zeros are not significant but later ones are: in "-0.00120E+5" the digits 1, 2 and 0
    // count, which makes 3. "000" is a number with 0 significant digits, so 0 cannot mark text
    // that is no number and -1 does. Unlike ValReading, this accepts no blank inside the number
    // and nothing but blanks after it.
    for (const Case& c :
         {Case{"5", 1, false}, Case{" \t-0.00120E+5\t ", 3, true}, Case{"+1.", 1, false},
          Case{".5e-7", 1, true}, Case{"000", 0, false}, Case{"1002003004005006007", 19, false},
          Case{"", -1, false}, Case{".", -1, false}, Case{"-", -1, false}, Case{"1e", -1, false},
          Case{"1e+", -1, false}, Case{"1 2", -1, false}, Case{"1,5", -1, false},
          Case{"1.2.3", -1, false}, Case{"\n1", -1, false}, Case{"&H10", -1, false},
          Case{"1x", -1, false}}) {
        const QString text = QString::fromLatin1(c.Text);
        const std::optional<DecimalShape> shape = DecimalNumberShape(text);
        EXPECT_EQ(IsNumberText(text), c.Significant >= 0) << c.Text;
        // A mismatch ends the test here, so after the next line the optional is known to hold a
        // shape and can be dereferenced.
        ASSERT_EQ(shape.has_value(), c.Significant >= 0) << c.Text;
        if (!shape) continue;
        EXPECT_EQ(shape->SignificantDigits, c.Significant) << c.Text;
        EXPECT_EQ(shape->Exponent, c.Exponent) << c.Text;
    }
}

// At most fifteen significant digits are written, so 0.1 + 0.2 becomes "0.3". The form depends on
// the rounded value: 999999999999999.9 has fifteen digits before the point but rounds up to 1e15,
// and so gets an exponent. At the small end 1e-5 is still plain and 1e-6 is not.
TEST(GeneralNumberTextTest, WritesFifteenDigitsWithoutSignPlace) {
    const std::pair<double, const char*> cases[] = {
        {std::nan(""), "NaN"},
        {Inf, "Inf"},
        {-Inf, "-Inf"},
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {-3, "-3"},
        {100, "100"},
        {0.25, "0.25"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {1234567.8901234567, "1234567.89012346"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        {1e-5, "0.00001"},
        {-1.25e-5, "-0.0000125"},
        {1e-6, "1E-06"},
        {-2.5e-7, "-2.5E-07"},
        {1e-300, "1E-300"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GeneralNumberText(value).toStdString(), text) << value;
}

TEST(NumberTextTest, TakesTheDecimalSeparatorInPlaceOfItsPoint) {
    const struct {
        QString Text, Separator, Expected;
    } cases[] = {
        {" 0.25", ",", " 0,25"},
        {"1.5E+20", ",", "1,5E+20"},
        {"-3", ",", "-3"},
        {" 1E+16", ",", " 1E+16"},
        {"-0.666666666666667", QString(QChar(0x066B)),
         QString("-0") + QChar(0x066B) + "666666666666667"},
        {" 0.25", ".", " 0.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDecimalSeparator(c.Text, c.Separator), c.Expected) << c.Text.toStdString();
}

// ValReading skips the leading blank that NumberText writes, and the digits must suffice to find
// the same double again. Fifteen would be too few for 1.0 / 3.
TEST(NumberTextTest, ReadsBackToTheSameNumber) {
    for (double v : {0.1, 1.0 / 3, -2.0 / 7, 1e-7, 123456.789, 6.02e23, 1e300})
        EXPECT_EQ(ValReading(NumberText(v)), v) << v;
}

struct WholeCase {
    double Value;
    long long Whole;
};

void PrintTo(const WholeCase& c, std::ostream* out) {
    *out << c.Value;
}

class WholeNumberTest : public testing::TestWithParam<WholeCase> {};

// A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. Values beyond long long stop at its
// limits and NaN gives 0, cases in which a plain C++ conversion is undefined.
TEST_P(WholeNumberTest, RoundsHalvesToEven) {
    EXPECT_EQ(WholeNumber(GetParam().Value), GetParam().Whole) << GetParam().Value;
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberTest,
                         testing::Values(WholeCase{2.5, 2}, WholeCase{3.5, 4}, WholeCase{0.5, 0},
                                         WholeCase{1.5, 2}, WholeCase{-0.5, 0}, WholeCase{-1.5, -2},
                                         WholeCase{-2.5, -2}, WholeCase{2.4999, 2},
                                         WholeCase{2.5001, 3}, WholeCase{std::nan(""), 0},
                                         WholeCase{1e300, std::numeric_limits<long long>::max()},
                                         WholeCase{-Inf, std::numeric_limits<long long>::min()}));

// A plain TEST can share the name of the parameterised class, because the instantiated suite is
// registered as Cases/WholeNumberTest.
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

// Just above 1, singles lie about 1.2e-7 apart. An excess of 1e-8 is less than half a step and
// vanishes; 1e-7 is more than half and rounds up to the next single. The largest single is about
// 3.4e38, so 1e39 becomes infinite.
TEST(RoundToSingleTest, LosesWhatASingleCannotHold) {
    EXPECT_EQ(RoundToSingle(1.00000001), RoundToSingle(1.0));
    EXPECT_NE(RoundToSingle(1.0000001), RoundToSingle(1.0));
    EXPECT_EQ(double(RoundToSingle(0.1)), 0.100000001490116119384765625);
    EXPECT_TRUE(std::isinf(RoundToSingle(1e39)));
}

// The result can bound a loop over rows whatever the count says: 2.5 covers rows 1 and 2, a
// negative count or NaN covers none, and infinity stops at the limit.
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

// 9007199254740993 is 2^53 + 1, which no double holds. It lies halfway between two doubles and
// goes to the one with an even last bit, 2^53.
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
    // Beyond the range by its digits alone: the decimal magnitude decides.
    EXPECT_EQ(ValReading("1" + QString(400, '0')), Inf);
    EXPECT_EQ(ValReading("-1" + QString(400, '0')), -Inf);
    EXPECT_EQ(ValReading("0." + QString(400, '0') + "1"), 0);
    // The 1 stands at decimal place 401, and 1e-401 times 1e400 is 0.1. Digits and exponent must
    // be combined before the number is judged too small.
    EXPECT_EQ(ValReading("0." + QString(400, '0') + "1e400"), 0.1);
}

} // namespace
} // namespace kurvix
