// Demo sections of the base library's foundation: components, shared tables and constants,
// progress hooks, dates, random numbers, text files and number helpers.
#include "demo.h"

#include <zel/ZEL_univconst.h>
#include <zel/ZEL_zelbase.h>
#include <zel/platform/component.h>
#include <zel/platform/datetime.h>
#include <zel/platform/numutil.h>
#include <zel/platform/random.h>
#include <zel/platform/strutil.h>
#include <zel/platform/textfile.h>
#include <zel/platform/variant.h>

#include <string>

namespace {

using namespace zel;

void ComponentsSection(const std::string&) {
    Component form;
    form.SetName("MainForm");
    auto* meter = new Component(&form);  // owned by the form, deleted with it
    meter->SetName("Meter1");
    // This second, unnamed component keeps no pointer here, so only its owner can release it. The
    // count printed next includes it.
    new Component(&form);
    // FindOwned's result is dereferenced directly, so this relies on "Meter1" having been named
    // just above.
    demo::Say("a form owns " + FormatInt(form.OwnedCount()) + " components; found \"" +
              form.FindOwned("Meter1")->Name() + "\" by name");
    demo::Say("component errors read: " + meter->ComponentMessage("value out of range"));
    delete meter;  // leaves the form's list at once
    // The count is read again after the delete to show the effect on the owner.
    demo::Say("after deleting Meter1 early the form owns " + FormatInt(form.OwnedCount()));
}

void TablesSection(const std::string&) {
    const DateTime today = Now();
    const int weekday = DayOfWeek(today);
    int year = 0, month = 0, day = 0;
    SplitDate(today, year, month, day);
    std::string line = "today is";
    for (TLanguage lg : {lgEnglish, lgGerman, lgFrench, lgSpanish})
        line += std::string(" ") + WeekDayLong[lg][weekday] + " (" + LanguageID[lg][lg] + ")";
    demo::Say(line);
    // MonthLong and NumWords are indexed by the number itself, so month 1 and the word for twelve
    // sit at indices 1 and 12.
    demo::Say(std::string("the first month in German is \"") + MonthLong[lgGerman][1] +
              "\", twelve in French is \"" + NumWords[lgFrench][12] + "\"");
    demo::Say(std::string("';' resolves to the CSV delimiter \"") +
              CSVDELIMITERIDS[ResolveCSVDelimiter(';')] + "\"; Bool is written as \"" +
              xmlVarKind[Bool] + "\" in XML");
    // uc_LnFactorial is read as a table at index 1000, and uc_e is printed with 18 decimals.
    demo::Say("ln(1000!) = " + FormatShortest(uc_LnFactorial[1000]) +
              ", e = " + FormatFixed(uc_e, 18) + " (80-bit)");
}

void Feedback(double Value) {
    if (Value >= 3.0) AbortMathProc = true;  // a caller asks the computation to stop
}

void HooksSection(const std::string&) {
    // The global progress state is set up before the loop: ProcStat starts at 0 and
    // MathFeedBackProc points at Feedback.
    ProcStat = 0;
    MathFeedBackProc = &Feedback;
    int stepsDone = 0;
    // AbortMathProc is tested before each step, so stepsDone counts the step during which Feedback
    // set it.
    for (int step = 0; step < 10 && !AbortMathProc; ++step) {
        ++stepsDone;        // one outer step of a long computation
        AddProcStat(1.0);   // reports progress, the feedback may request an abort
    }
    demo::Say("a 10-step computation stopped after " + FormatInt(stepsDone) +
              " steps when its feedback procedure set AbortMathProc");
    // Both globals are put back so the hook and the abort request do not stay in effect after this
    // section returns.
    MathFeedBackProc = nullptr;
    AbortMathProc = false;
}

void NumbersSection(const std::string&) {
    std::string rounded;
    for (double x : {0.5, 1.5, 2.5, -2.5, 1e300})
        rounded.append(" ").append(FormatShortest(x)).append("->").append(FormatInt(RoundToInt(x)));
    demo::Say("rounding halves to even, clamping the out-of-range:" + rounded);

    // A fixed seed makes the eight Random(100) draws repeat on every run.
    RandSeed(2024);
    std::string draws;
    for (int i = 0; i < 8; ++i) draws.append(" ").append(FormatInt(Random(100)));
    demo::Say("seeded random integers (the same on every compiler):" + draws);

    const Variant grid = Variant::Array({Variant::Array({Variant(1), Variant(2)}),
                                         Variant::Array({Variant(3), Variant(4)})}, 1);
    demo::Say("a 2x2 variant array with bounds [" + FormatInt(grid.LowBound()) + "," +
              FormatInt(grid.HighBound()) + "] holds " + FormatInt(grid.Element(2).Element(1).AsInt64()) +
              " at [2][1]");
}

void TextFileSection(const std::string& Output) {
    // Output is the folder main creates before the sections run, and the CSV goes inside it.
    const std::string name = Output + "/months.csv";
    TextFile f(name);
    // The same TextFile object is used twice: OpenWrite, the lines, then Close, all before
    // OpenRead.
    f.OpenWrite();
    f.WriteLine("month;English;German;French;Spanish");
    // m runs from 1 to 12 because MonthLong is indexed by month number.
    for (int m = 1; m <= 12; ++m)
        f.WriteLine(FormatInt(m) + ";" + MonthLong[lgEnglish][m] + ";" + MonthLong[lgGerman][m] + ";" +
                    MonthLong[lgFrench][m] + ";" + MonthLong[lgSpanish][m]);
    f.Close();

    f.OpenRead();
    int lines = 0;
    std::string third;
    while (!f.AtEnd()) {
        const std::string line = f.ReadLine();
        if (++lines == 4) third = line;
    }
    f.Close();
    demo::Say("wrote " + name + " (cp1252, CR LF) and read back " + FormatInt(lines) +
              " lines; line 4: " + third);
}

const demo::Register r1("Components: owners, names, messages", &ComponentsSection, 100);
const demo::Register r2("Shared tables and constants", &TablesSection, 110);
const demo::Register r3("Progress and abort hooks", &HooksSection, 120);
const demo::Register r4("Numbers, random values, variants", &NumbersSection, 130);
const demo::Register r5("Text files", &TextFileSection, 140);

} // namespace
