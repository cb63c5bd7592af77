// The table-editing link against a real LibreOffice: the user's changes come
// back at the next tick; a closed document, a killed office and a slow one
// make the ticks fail quietly, without waiting behind an earlier call.

#include "libreoffice_fixture.h"
#include "table_edit.h"
#include "uno_objects.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <algorithm>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <csignal>
#include <utility>
#include <vector>

namespace kurvix {
namespace {

using css::uno::UNO_QUERY_THROW;
using testing::BehindALateCall;
using testing::FailureOf;
using testing::Inspect;
using testing::PastItsLimit;
using testing::WaitUntil;
using Row = std::pair<QString, QString>;

class EditLinkTest : public testing::LibreOfficeFixture {
protected:
    Reference<css::sheet::XSpreadsheet> LinkedSheet() {
        const Reference<css::container::XIndexAccess> sheets(
            Reference<css::sheet::XSpreadsheetDocument>(DocumentOf(*Office.EditSheet),
                                                        UNO_QUERY_THROW)
                ->getSheets(),
            UNO_QUERY_THROW);
        return Reference<css::sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
    }
    Reference<css::table::XCell> Cell(const char* name) {
        return LinkedSheet()
            ->getCellRangeByName(rtl::OUString::createFromAscii(name))
            ->getCellByPosition(0, 0);
    }
    // What the user types: a text, or the empty text that clears the cell.
    void TypeText(const char* name, const QString& text) {
        Reference<css::text::XText>(Cell(name), UNO_QUERY_THROW)->setString(ToOUString(text));
    }

public:
    std::vector<Row> GridRows(int rows) const {
        std::vector<Row> grid;
        for (int j = 1; j <= rows; ++j)
            grid.emplace_back(State.Grid.Cell(j, 0), State.Grid.Cell(j, 1));
        return grid;
    }

protected:
    // Opens the link on a grid with a gap at row 2 and one tick reads it back.
    void OpenOnGridWithGaps() {
        State.Grid.Cell(1, 0) = " 1.5";
        State.Grid.Cell(1, 1) = " 2";
        State.Grid.Cell(3, 0) = " 3";
        State.Grid.Cell(3, 1) = "abc";
        ASSERT_NO_THROW(OpenEditLink(State, Office));
        ASSERT_TRUE(State.Controls.Timer1);
        ASSERT_NO_THROW(PollEditSheet(State, Office));
        ASSERT_EQ(GridRows(3), (std::vector<Row>{{"1.5", "2"}, {"3", "0"}, {"", ""}}));
        ASSERT_EQ(State.PointCount, 2);
    }

    ProgramState State;
};

TEST_F(EditLinkTest, TheUsersChangesComeBackSqueezedAndCounted) {
    OpenOnGridWithGaps();
    Inspect([&] {
        EXPECT_EQ(Cell("A1")->getValue(), 1.5);
        EXPECT_EQ(Cell("B3")->getValue(), 0.0);
        EXPECT_EQ(Cell("A2")->getType(), css::table::CellContentType_EMPTY);
        const auto columns = Reference<css::table::XColumnRowRange>(
                                 LinkedSheet()->getCellRangeByName("A1:B1"), UNO_QUERY_THROW)
                                 ->getColumns();
        sal_Int32 width = 0;
        Reference<css::beans::XPropertySet>(columns->getByIndex(1), UNO_QUERY_THROW)
            ->getPropertyValue("Width") >>= width;
        EXPECT_EQ(width, PointsToHmm(12 * 10 * 1139.0 / 2048.0 + 3.75));

        TypeText("A2", "2,5");
        Cell("B2")->setValue(7);
        TypeText("A3", "");
        TypeText("B3", "");
        Cell("A5")->setValue(1.0 / 3);
        TypeText("B7", "м²");
        Cell("A1001")->setValue(9);
    });
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(5),
              (std::vector<Row>{
                  {"1.5", "2"}, {"2.5", "7"}, {"0.333333333333333", ""}, {"", "м?"}, {"", ""}}));
    EXPECT_EQ(State.PointCount, 4);
    EXPECT_EQ(State.Controls.Label8, " 4 - точек(ки)");
    EXPECT_TRUE(State.Controls.Timer1);
}

TEST_F(EditLinkTest, AClosedDocumentMakesTicksFailQuietlyAndANewLinkWorks) {
    OpenOnGridWithGaps();
    Inspect([&] {
        Reference<css::util::XCloseable>(DocumentOf(*Office.EditSheet), UNO_QUERY_THROW)
            ->close(true);
    });
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_THROW(PollEditSheet(State, Office), OfficeError);
        EXPECT_EQ(State.PointCount, 2);
        EXPECT_TRUE(State.Controls.Timer1);
    }
    EXPECT_EQ(GridRows(2), (std::vector<Row>{{"1.5", "2"}, {"3", "0"}}));
    EndEditLink(State, Office); // hiding fails: the rest is skipped
    EXPECT_NE(Office.EditSheet, nullptr);
    EXPECT_TRUE(State.Controls.Timer1);

    ASSERT_NO_THROW(OpenEditLink(State, Office));
    Inspect([&] { TypeText("B4", "x"); });
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(3), (std::vector<Row>{{"1.5", "2"}, {"3", "0"}, {"", "x"}}));
    EndEditLink(State, Office);
    EXPECT_EQ(Office.EditSheet, nullptr);
    EXPECT_FALSE(State.Controls.Timer1);
}

// A tick that fails leaves the grid, its count and the timer as they were.
void ExpectGridKept(const EditLinkTest& test, const ProgramState& state) {
    EXPECT_EQ(test.GridRows(2), (std::vector<Row>{{"1.5", "2"}, {"3", "0"}}));
    EXPECT_EQ(state.Controls.Label8, " 2 - точек(ки)");
    EXPECT_TRUE(state.Controls.Timer1);
}

// A dead office makes every tick fail at once, by no limit and behind no
// call; opening the link again brings up a new office.
TEST_F(EditLinkTest, AKilledOfficeMakesTicksFailAtOnceAndANewLinkStartsAnother) {
    OpenOnGridWithGaps();
    SignalOffice(SIGKILL);
    for (int tick = 0; tick < 3; ++tick) {
        const QString failure = FailureOf([&] { PollEditSheet(State, Office); });
        EXPECT_FALSE(failure.isEmpty()) << "tick " << tick;
        EXPECT_NE(failure, PastItsLimit) << "tick " << tick;
        EXPECT_NE(failure, BehindALateCall) << "tick " << tick;
        ExpectGridKept(*this, State);
    }
    EndEditLink(State, Office);
    EXPECT_NE(Office.EditSheet, nullptr);
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    EXPECT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(State.PointCount, 2);
}

// The link's tests of an office silent for longer than a limit, on short
// limits.
class SilentOfficeLinkTest : public EditLinkTest {
protected:
    void SetUp() override {
        UseShortLimits();
        EditLinkTest::SetUp();
    }
};

// An office that stops answering for longer than a call's limit (not for the
// hung limit), and then answers again: the ticks meanwhile fail, the first by
// the read limit and those behind it at once, not queued behind it; the link
// goes on, the user's later edits reach the grid, and the office with its
// documents is kept.
TEST_F(SilentOfficeLinkTest, ASlowOfficeKeepsTheLinkAndTheLaterEditsArrive) {
    OpenOnGridWithGaps();
    const auto office = Suite->OfficeProcessIds();
    SignalOffice(SIGSTOP);
    const QDeadlineTimer silence(Options.CallLimitMs);
    const auto tick = [&] { return FailureOf([&] { PollEditSheet(State, Office); }); };
    EXPECT_EQ(tick(), PastItsLimit);
    ExpectGridKept(*this, State);
    // Timer1 goes on ticking until the silence is over.
    int behind = 0;
    QTimer timer1;
    QObject::connect(&timer1, &QTimer::timeout, [&] {
        EXPECT_EQ(tick(), BehindALateCall) << "tick " << behind;
        ExpectGridKept(*this, State);
        ++behind;
    });
    timer1.start(100);
    WaitUntil([&] { return silence.hasExpired(); });
    timer1.stop();
    EXPECT_GT(behind, 0);
    SignalOffice(SIGCONT);

    // The read given up on ends once the office answers again; the next ticks
    // see what the user types from then on.
    ASSERT_TRUE(WaitUntil([&] { return tick().isEmpty(); }));
    Inspect([&] { TypeText("A2", "4,5"); });
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(3), (std::vector<Row>{{"1.5", "2"}, {"4.5", ""}, {"3", "0"}}));
    EXPECT_EQ(State.PointCount, 3);
    EndEditLink(State, Office);
    EXPECT_EQ(Office.EditSheet, nullptr);
    EXPECT_EQ(Suite->OfficeProcessIds(), office);
}

} // namespace
} // namespace kurvix
