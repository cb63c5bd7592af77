#include "cell_html.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

constexpr const char* FourSides = "border-top: 1px solid #000000; border-bottom: 1px solid "
                                  "#000000; border-left: 1px solid #000000; border-right: 1px "
                                  "solid #000000";

struct HtmlCase {
    const char* Name;
    QByteArray In;
    QByteArray Out;
};

TEST(WordTableHtml, DropsCellValuesAndMergesEqualBordersInCellTagsOnly) {
    const QByteArray style = QByteArray("style=\"") + FourSides + "\"";
    const HtmlCase cases[] = {
        {"number cell as the spreadsheet writes it",
         "<td " + style +
             " align=\"right\" sdval=\"2.5\" sdnum=\"1033;\"><font size=1>2.5</font></td>",
         "<td style=\"border: 1px solid #000000\" align=\"right\"><font size=1>2.5</font></td>"},
        {"other declarations kept around the border",
         QByteArray("<td style=\"color: red; ") + FourSides + "; height: 3px\">x</td>",
         "<td style=\"color: red; border: 1px solid #000000; height: 3px\">x</td>"},
        {"sides that differ stay",
         "<td style=\"border-top: 1px solid #000000; border-bottom: 2px solid #000000; "
         "border-left: 1px solid #000000; border-right: 1px solid #000000\">",
         "<td style=\"border-top: 1px solid #000000; border-bottom: 2px solid #000000; "
         "border-left: 1px solid #000000; border-right: 1px solid #000000\">"},
        {"a side missing stays", "<td style=\"border-top: 1px solid; border-left: 1px solid\">",
         "<td style=\"border-top: 1px solid; border-left: 1px solid\">"},
        {"another border property stays",
         QByteArray("<td style=\"") + FourSides + "; border-top-width: 3px\">",
         QByteArray("<td style=\"") + FourSides + "; border-top-width: 3px\">"},
        {"texts and other tags untouched",
         "<p sdval=\"1\">sdval=&quot;1&quot; <td</p><tr sdnum=\"1033;\"><td>7</td>",
         "<p sdval=\"1\">sdval=&quot;1&quot; <td</p><tr sdnum=\"1033;\"><td>7</td>"},
        {"unquoted and upper-case attributes", "<td SDVAL=3 height=17 sdnum='1033;'>3</td>",
         "<td height=17>3</td>"},
        {"an unclosed value leaves the whole form as it is", "<td sdval=\"1\">1</td><td x=\"2>",
         "<td sdval=\"1\">1</td><td x=\"2>"},
        {"a tag cut short at the end", "<td sdval=\"1\" ", "<td "},
        {"empty", "", ""},
    };
    for (const HtmlCase& c : cases)
        EXPECT_EQ(WordTableHtml(c.In), c.Out) << c.Name;
}

} // namespace
} // namespace kurvix
