/*
 * Checks WordTableHtml by comparing its output byte for byte with hand-written HTML, first on
 * short fragments that each try one rule, then on a whole copied table. The function loses the
 * cell values, joins four equal borders into one and turns font size 1 into 8 points, while text
 * and other markup must come through unchanged. FourSides feeds several fragments, and the two
 * table constants are the input and output of the last case.
 */
#include "cell_html.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

// The four sides are equal and in the order top, bottom, left, right, as in the copied table, so
// this is the form that becomes one border declaration.
constexpr const char* FourSides = "border-top: 1px solid #000000; border-bottom: 1px solid "
                                  "#000000; border-left: 1px solid #000000; border-right: 1px "
                                  "solid #000000";

// Cells as the spreadsheet copies them: a number with its value and format, a
// text with escapes and a blank inside its tag, empty cells, borders on four
// equal, four unequal and two sides, and a second row.
const QByteArray CopiedTable = R"(<table cellspacing="0" border="0">
	<colgroup width="85"></colgroup>
	<tr>
		<td style="border-top: 1px solid #000000; border-bottom: 1px solid #000000; border-left: 1px solid #000000; border-right: 1px solid #000000" height="17" align="left"><font size=1>Curve 1</font></td>
		<td style="border-top: 1px solid #000000; border-bottom: 1px solid #000000; border-left: 1px solid #000000; border-right: 1px solid #000000" align="right" sdval="-2.5E+300" sdnum="1033;0;0.00E+00"><font size=1>-2,50E+300</font></td>
		<td style="border-top: 2px solid #000000; border-bottom: 1px solid #000000; border-left: 1px solid #000000; border-right: 1px solid #000000"	align="left"><font size=1>&lt;a&amp;b&gt; &quot;sdval=1&quot;</font></td>
		<td style="border-bottom: 1px solid #000000; border-right: 1px solid #000000"><br></td>
	</tr>
	<tr>
		<td height="17" sdval="0.1" sdnum="1033;" align="right"><b><font size=1>0,1</font></b></td>
		<td colspan=2 style="border-top: 1px solid #000000; border-bottom: 1px solid #000000; border-left: 1px solid #000000; border-right: 1px solid #000000; color: #ff0000"><br></td>
		<td><br></td>
	</tr>
</table>
)";
// What CopiedTable must become. The third cell keeps its four declarations because its top is 2px,
// and the fourth because it has two sides. The words sdval=1 inside the quoted text stay, as does
// the tab before align, since nothing but the changed attributes may move.
const QByteArray WordTable = R"(<table cellspacing="0" border="0">
	<colgroup width="85"></colgroup>
	<tr>
		<td style="border: 1px solid #000000" height="17" align="left"><font style="font-size: 8pt">Curve 1</font></td>
		<td style="border: 1px solid #000000" align="right"><font style="font-size: 8pt">-2,50E+300</font></td>
		<td style="border-top: 2px solid #000000; border-bottom: 1px solid #000000; border-left: 1px solid #000000; border-right: 1px solid #000000"	align="left"><font style="font-size: 8pt">&lt;a&amp;b&gt; &quot;sdval=1&quot;</font></td>
		<td style="border-bottom: 1px solid #000000; border-right: 1px solid #000000"><br></td>
	</tr>
	<tr>
		<td height="17" align="right"><b><font style="font-size: 8pt">0,1</font></b></td>
		<td colspan=2 style="border: 1px solid #000000; color: #ff0000"><br></td>
		<td><br></td>
	</tr>
</table>
)";

// In and Out are equal where the input must pass through untouched.
struct HtmlCase {
    const char* Name;
    QByteArray In;
    QByteArray Out;
};

TEST(WordTableHtml, DropsCellValuesMergesEqualBordersAndNames8Points) {
    // Starts from a QByteArray because two plain C strings cannot be joined with +.
    const QByteArray style = QByteArray("style=\"") + FourSides + "\"";
    // Two cases of broken markup differ on purpose. A quote that is not closed returns the whole
    // input, so even the complete first cell keeps its sdval, while a tag that merely ends early
    // is still stripped, to an opening td with its blank. The cases with sdval on a paragraph and
    // sdnum on a row show that these attributes go from td tags and stay on others.
    const HtmlCase cases[] = {
        {"number cell as the spreadsheet writes it",
         "<td " + style +
             " align=\"right\" sdval=\"2.5\" sdnum=\"1033;\"><font size=1>2.5</font></td>",
         "<td style=\"border: 1px solid #000000\" align=\"right\"><font style=\"font-size: "
         "8pt\">2.5</font></td>"},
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
        {"a copied table with numbers, escaped texts, empty cells and borders", CopiedTable,
         WordTable},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    for (const HtmlCase& c : cases)
        EXPECT_EQ(WordTableHtml(c.In), c.Out) << c.Name;
}

} // namespace
} // namespace kurvix
