// The form stepper as a table: a key on a field, and the step it gives,
// for each kind of rule a form names.
#include "tui/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "support/headless.h"

using namespace kegl;
using namespace kegl::tui;
namespace k = platform::key;

namespace {

// Each field starts at its defaults, so a test that needs an absent or passed-over field sets the
// flag on the returned form.
Form formOf(int fields, FormKeys keys) {
    Form f{.fields = std::vector<FormField>(static_cast<std::size_t>(fields)), .keys = keys};
    return f;
}

// How a field ended, as the stepper takes it.
namespace ended_by {
// Enter is 0 here because the stepper is told how a field ended, not which character was typed;
// the other names keep their platform key codes.
constexpr int Enter = 0, Esc = k::Esc, Up = k::Up, Down = k::Down, PgUp = k::PgUp, PgDn = k::PgDn, F10 = k::F10;
}

FormStep edit(int at) { return {FormEvent::Edit, at}; }
FormStep tone(int at) { return {FormEvent::Tone, at}; }
// In both ended and record, `at` is the field the key was pressed on, not one the form would move
// to.
FormStep ended(int at, FormEnd end) { return {FormEvent::Ended, at, end}; }
FormStep record(int at, FormEnd end) { return {FormEvent::Record, at, end}; }

}  // namespace

TEST(FormSteps, EachRuleOfAFormAsATable) {
    using namespace ended_by;
    // The two page keys get opposite rules, so one form shows both outcomes: on field 1, PgUp
    // moves to 2 as Enter would, while PgDn ends the form there.
    const FormKeys rules{.upFromFirst = AtEdge::Ends, .pastLast = AtEdge::Ends, .pgUp = PageKey::GoesOn,
                         .pgDn = PageKey::Ends};
    const FormKeys names{.upFromFirst = AtEdge::Wraps, .pastLast = AtEdge::Ends, .pgUp = PageKey::StepsRecord,
                         .pgDn = PageKey::StepsRecord};
    const FormKeys sheet{.upFromFirst = AtEdge::Tone, .pastLast = AtEdge::Ends, .pgUp = PageKey::Ends,
                         .pgDn = PageKey::GoesOn};
    const FormKeys table{.upFromFirst = AtEdge::Wraps, .pastLast = AtEdge::Ends, .pgUp = PageKey::GoesOn,
                         .pgDn = PageKey::GoesOn, .lines = LineMoves::ByLine, .perLine = 2};
    // The done key takes F10 out of its usual role: under `rules` it moves on like Enter, here it
    // ends the form even from field 0.
    const FormKeys list{.upFromFirst = AtEdge::Stays, .pastLast = AtEdge::Ends, .pgUp = PageKey::StepsRecord,
                        .pgDn = PageKey::StepsRecord, .doneKey = F10};
    // Fields 1 and 2 off the form; field 3 passed over going forward.
    Form gaps = formOf(6, rules);
    // These flags must be set before the table below is built, since each case holds its own copy
    // of the form.
    gaps.fields[1].absent = gaps.fields[2].absent = true;
    // Passing over works in one direction only: Enter on 0 skips 1, 2 and 3 and reaches 4, but Up
    // from 4 stops at 3, and Up from 3 goes to 0.
    gaps.fields[3].passedOver = true;
    // The field's own flag overrides the form's PgDn rule, which would otherwise end the form here
    // instead of moving to 5.
    gaps.fields[4].pageGoesOn = true;
    const struct Case {
        const char* what;
        Form form;
        int at, key;
        FormStep step;
    } cases[] = {
        {"Enter goes on", formOf(3, rules), 0, Enter, edit(1)},
        {"Down goes on", formOf(3, rules), 1, Down, edit(2)},
        {"an exit key goes on as Enter", formOf(3, rules), 1, F10, edit(2)},
        {"Up goes back", formOf(3, rules), 2, Up, edit(1)},
        {"Up on the first ends", formOf(3, rules), 0, Up, ended(0, FormEnd::UpFromFirst)},
        {"on past the last ends", formOf(3, rules), 2, Enter, ended(2, FormEnd::Done)},
        {"Esc ends anywhere", formOf(3, rules), 1, Esc, ended(1, FormEnd::Escaped)},
        {"PgDn that ends", formOf(3, rules), 1, PgDn, ended(1, FormEnd::PgDn)},
        {"PgUp that goes on", formOf(3, rules), 1, PgUp, edit(2)},
        {"absent and passed-over fields are skipped going on", gaps, 0, Enter, edit(4)},
        {"Up skips the absent but reaches the passed over", gaps, 4, Up, edit(3)},
        {"Up from there skips the absent ones", gaps, 3, Up, edit(0)},
        {"a field where PgDn goes on", gaps, 4, PgDn, edit(5)},
        {"Up on the first wraps to the last", formOf(4, names), 0, Up, edit(3)},
        {"a page key steps the record", formOf(4, names), 2, PgUp, record(2, FormEnd::PgUp)},
        {"PgDn steps the record too", formOf(4, names), 0, PgDn, record(0, FormEnd::PgDn)},
        {"Up on the first sounds the tone", formOf(4, sheet), 0, Up, tone(0)},
        {"PgUp ends the sheet", formOf(4, sheet), 3, PgUp, ended(3, FormEnd::PgUp)},
        {"PgDn goes on along the sheet", formOf(4, sheet), 3, PgDn, ended(3, FormEnd::Done)},
        {"a line's first field: Enter to its second", formOf(6, table), 2, Enter, edit(3)},
        {"a line's first field: Down to the next line", formOf(6, table), 2, Down, edit(4)},
        {"Down from the last line wraps", formOf(6, table), 4, Down, edit(0)},
        {"Up from the first line wraps", formOf(6, table), 0, Up, edit(4)},
        {"Up from a second field: the line above", formOf(6, table), 3, Up, edit(0)},
        {"Up from a second field on line 1: the tone", formOf(6, table), 1, Up, tone(1)},
        {"a second field: any other key to the next line", formOf(6, table), 1, PgDn, edit(2)},
        {"the last line's second field ends", formOf(6, table), 5, Enter, ended(5, FormEnd::Done)},
        {"Up on the first stays there", formOf(3, list), 0, Up, edit(0)},
        {"the form's done key ends it from any field", formOf(3, list), 0, F10, ended(0, FormEnd::Done)},
        {"a page key steps there too", formOf(3, list), 1, PgDn, record(1, FormEnd::PgDn)},
    };
    // The label names the failing row, and EXPECT_EQ lets the remaining rows run after a failure.
    for (const Case& c : cases) EXPECT_EQ(stepForm(c.form, c.at, c.key), c.step) << c.what;

    EXPECT_EQ(startForm(gaps), edit(0));
    // Starting counts as going forward, so a form with one field absent and the other passed over
    // has nowhere to begin and ends at once.
    Form none = formOf(2, rules);
    none.fields[0].absent = true;
    none.fields[1].passedOver = true;
    EXPECT_EQ(startForm(none).event, FormEvent::Ended);
    // What a form may take as the field entered: the keys that go on.
    EXPECT_TRUE(goesOn(formOf(3, rules), 0, Enter));
    EXPECT_TRUE(goesOn(formOf(3, rules), 0, PgUp));
    EXPECT_FALSE(goesOn(formOf(3, rules), 0, PgDn));
    // Down does move to the next field in the table above, yet it doesn't count here: goesOn is
    // narrower than "the step leads to another field".
    EXPECT_FALSE(goesOn(formOf(3, rules), 0, Down));
    // The same key on the same field gives the opposite answer to the check on `rules`, because
    // here PgUp steps the record.
    EXPECT_FALSE(goesOn(formOf(3, names), 0, PgUp));
}

namespace {

// Supplies the toolkit, the console and script() for running a whole form; the stepper table above
// needs none of them and is a plain TEST.
struct FormRun : kegl::testing::HeadlessTest {};

}  // namespace

TEST_F(FormRun, ARefusedAnswerIsAskedAgainUntilItPassesOrTheFormIsLeft) {
    // Three number fields on a form whose page keys step records: the
    // second refuses 9 until something else is typed; Esc after a refusal
    // still leaves, and so does a page key.
    Form form = formOf(3, {.upFromFirst = AtEdge::Wraps, .pastLast = AtEdge::Ends, .pgUp = PageKey::StepsRecord,
                           .pgDn = PageKey::StepsRecord});
    for (int i = 0; i < 3; ++i) form.fields[static_cast<std::size_t>(i)] = {.row = 5, .column = 10 * i, .width = 2,
                                                                             .kind = FieldKind::Number,
                                                                             .allowed = "0123456789"};
    // The values outlive each editForm call, so the later runs start from what the first one
    // stored.
    std::vector<std::string> values(3, "1");
    std::vector<int> asked, entered;
    const FormHooks hooks{
        .ask =
            [&](int i, bool display) {
                // Calls that only display a field are left out, so `asked` lists just the times an
                // answer was wanted.
                if (!display) asked.push_back(i);
                return askFormField(tk, form.fields[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i)],
                                    display);
            },
        .take =
            [&](int i, const Answer& a) {
                // Returning false makes editForm ask the same field again, and the stored value
                // stays as it was. The test searches for the digit rather than comparing the whole
                // text because answers come back padded to the field width.
                if (i == 1 && a.text.find('9') != std::string::npos) return false;
                values[static_cast<std::size_t>(i)] = a.text;
                return true;
            },
        .entered = [&](int i, int) { entered.push_back(i); },
    };
    using namespace kegl::testing::keys;
    // Enter accepts field 0. Field 1 then refuses 9 twice, once ended by Enter and once by Down,
    // and accepts 5. The last Enter accepts field 2 and runs past the end, which gives Done.
    script({Enter, "9", Enter, "9", Down, "5", Enter, Enter});
    EXPECT_EQ(editForm(tk, form, hooks).end, FormEnd::Done);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 1, 2}));
    // Field 1 appears once although it was asked three times: a refused answer is not reported as
    // entered.
    EXPECT_EQ(entered, (std::vector<int>{0, 1, 2}));
    // The single digit is right-aligned in the field's width of 2.
    EXPECT_EQ(values[1], " 5");

    asked.clear();
    script({Enter, "9", Esc});
    EXPECT_EQ(editForm(tk, form, hooks).end, FormEnd::Escaped);
    script({"9", PgDn});
    // The last argument starts the form on field 1, so the script needs no Enter to get past field
    // 0.
    const FormLeft left = editForm(tk, form, hooks, 1);
    // FormEnd::PgDn is also the end given by a form whose PgDn simply ends it; the record flag
    // tells the two apart.
    EXPECT_TRUE(left.record);
    EXPECT_EQ(left.end, FormEnd::PgDn);
    EXPECT_EQ(left.at, 1);
    // Keys left over would mean that one of the three runs stopped before its script was used up.
    EXPECT_EQ(console.keysLeft(), 0u);
}
