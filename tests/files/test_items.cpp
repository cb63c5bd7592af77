/*
 * Checks the comma-separated format from both ends: ItemReader splits bytes into items marked
 * quoted or bare, ItemWriter produces such bytes, and NumberItem and CountText turn item texts
 * into numbers. The two ends share one rule: a text the writer accepts must come back whole
 * through the reader, so quotes and characters outside Windows-1251 are refused. A writer that has
 * refused one text stays failed.
 */
#include "items.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace kurvix {
namespace {

struct ReadCase {
    const char* Name;
    QString Text;
    std::vector<Item> Items; // then the end
};

std::vector<ReadCase> ReadCases() {
    using S = QString;
    // A comma and a line end both close an item, and CR LF counts as one line end. So a comma, CR
    // LF and a comma give three empty items and not four, because nothing follows the last comma.
    return {
        {"CrLf", S("\"a\",1\r\n\"b\"\r\n"), {{"a", true}, {"1", false}, {"b", true}}},
        {"LfOnly", S("\"a\",1\n\"b\"\n"), {{"a", true}, {"1", false}, {"b", true}}},
        {"CrOnly", S("\"a\",1\r\"b\"\r"), {{"a", true}, {"1", false}, {"b", true}}},
        {"NoFinalLineEnd", S("\"a\",1\r\n2"), {{"a", true}, {"1", false}, {"2", false}}},
        {"SpreadOverLines", S("1\r\n2,3"), {{"1", false}, {"2", false}, {"3", false}}},
        {"LeadingBlanksSkippedInsideQuotesKept",
         S("  \" a \", \t 7  ,\"\""),
         {{" a ", true}, {"7", false}, {"", true}}},
        {"CommaAndLineEndInsideQuotes", S("\"a,b\r\nc\",x"), {{"a,b\r\nc", true}, {"x", false}}},
        {"TextAfterClosingQuotePassedOver",
         S("\"a\"zz,\"b\"q\r\n1"),
         {{"a", true}, {"b", true}, {"1", false}}},
        {"EmptyItems", S(",\r\n,"), {{"", false}, {"", false}, {"", false}}},
        {"QuoteInsideBareItem", S("ab\"c,d"), {{"ab\"c", false}, {"d", false}}},
        {"UnterminatedQuoteEnds", S("1,\"abc\r\n"), {{"1", false}}},
        {"Empty", S(""), {}},
        {"BlanksOnly", S("   "), {}},
    };
}

// A failing case reads as its name in ctest's log.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.Name;
}

class ItemReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ItemReaderTest, ReadsTheItems) {
    const QByteArray bytes = GetParam().Text.toLatin1();
    ItemReader reader(bytes);
    for (const Item& expected : GetParam().Items) {
        const auto item = reader.Next();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Text, expected.Text);
        EXPECT_EQ(item->Quoted, expected.Quoted) << item->Text.toStdString();
    }
    // The second call checks that the end stays the end.
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Next());
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemReaderTest, testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ItemWriterTest, WritesQuotedTextsBareNumbersAndCrLf) {
    ItemWriter out;
    out.Number(2);
    out.Text(QStringLiteral("a,b"));
    out.Text(QStringLiteral(" с"));
    out.Number(-38400);
    out.EndLine();
    out.Text(QString());
    out.EndLine();
    EXPECT_TRUE(out.Ok());
    // Commas go between items only, and an empty text is still written as two quotes, so that it
    // reads back as an item. The Cyrillic с becomes the single byte F1.
    EXPECT_EQ(out.Bytes(), QByteArray("2,\"a,b\",\" \xF1\",-38400\r\n\"\"\r\n"));
}

TEST(ItemWriterTest, RefusesTextsThatWouldNotReadBack) {
    for (const QString& text :
         {QStringLiteral("5\" screen"), QStringLiteral("м²"), QStringLiteral("\"")}) {
        // The good text after the bad one must not bring Ok back to true.
        ItemWriter out;
        out.Text(QStringLiteral("fine"));
        out.Text(text);
        out.Text(QStringLiteral("fine"));
        EXPECT_FALSE(out.Ok()) << text.toStdString();
        EXPECT_FALSE(IsSavableText(text));
    }
    // The check takes U+0098, which the typing filter leaves out: the filter is the stricter of
    // the two.
    EXPECT_TRUE(IsSavableText(QStringLiteral("Кривая №1, ' \u0098")));
}

TEST(ItemWriterTest, TypedTextFilterKeepsOnlySavableCharacters) {
    EXPECT_EQ(FilterTypedText(QStringLiteral("5\" м² λ\tКривая №1")), "5 м Кривая №1");
    EXPECT_EQ(FilterTypedText(QStringLiteral("a,b €")), "a,b €");
    // Whatever the filter lets through is savable.
    QString all;
    for (int c = 1; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.append(QChar(char16_t(c)));
    const QString kept = FilterTypedText(all);
    EXPECT_TRUE(IsSavableText(kept));
    EXPECT_EQ(kept.size(), 256 - 32 - 1 - 1 - 1); // less C0, DEL, the quote and 0x98
}

TEST(NumberItemTest, AcceptsOnlyBareDecimalNumbers) {
    struct Case {
        const char* Text;
        bool Quoted;
        std::optional<double> Value;
    };
    // Blanks around a number are allowed, but quotes make it a text: a bare 2 gives 2 and a quoted
    // 2 nothing. The whole item must be used up, so 2x and 1 2 fail, and a decimal comma is
    // refused.
    const Case cases[] = {
        {"2", false, 2},   {" -1 ", false, -1},  {"2.5", false, 2.5},   {".5", false, 0.5},
        {"5.", false, 5},  {"1E3", false, 1000}, {"1e-2", false, 0.01}, {"+3", false, 3},
        {"2", true, {}},   {"", false, {}},      {"abc", false, {}},    {"1,5", false, {}},
        {"2x", false, {}}, {"1 2", false, {}},   {"1E", false, {}},     {"&H10", false, {}},
        {".", false, {}},  {"-", false, {}},     {"1.2.3", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberItem({QString::fromUtf8(c.Text), c.Quoted}), c.Value) << c.Text;
}

TEST(NumberItemTest, CountsAreWholeNumbersUpToMaxPoints) {
    struct Case {
        const char* Text;
        std::optional<int> Count;
        std::optional<int> CountOrEmpty;
    };
    // The value is judged, not the spelling: 2.0 and 1E2 are whole and give 2 and 100, while 2.5
    // is refused and 1001 is over MaxPoints. The two columns differ only for blank text, which is
    // 0 when empty is allowed.
    const Case cases[] = {
        {" 5", 5, 5},      {"0", 0, 0},         {"1000", 1000, 1000}, {"-0", 0, 0},
        {"2.0", 2, 2},     {"1E2", 100, 100},   {"", {}, 0},          {"  ", {}, 0},
        {"1001", {}, {}},  {"-1", {}, {}},      {"2.5", {}, {}},      {"abc", {}, {}},
        {"1E400", {}, {}}, {"5 точек", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountText(QString::fromUtf8(c.Text), false), c.Count) << c.Text;
        EXPECT_EQ(CountText(QString::fromUtf8(c.Text), true), c.CountOrEmpty) << c.Text;
    }
}

} // namespace
} // namespace kurvix
