// ZEL_zelbase: exception parents, name tables, CSV delimiters, progress hooks and the vocabulary
// tables (checked against the outside sources in data/zelbase_oracle.inc).
#include <zel/ZEL_zelbase.h>
#include <zel/platform/startup.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace zel;

// Record types of the generated fixture.
struct OracleISO {
    // The language whose row of ISO639_2Char and ISO639_3Char is compared with the two expected
    // codes below.
    TLanguage Lang;
    const char* Alpha2;
    const char* Alpha3;
};
// One locale's month and weekday names, long and abbreviated. These arrays count from 0 for month
// or day 1, while the library tables count from 1, so the lookups below subtract one.
struct OracleLocale {
    TLanguage Lang;
    const char* Locale;
    std::array<const char*, 12> Mon, AbMon;
    std::array<const char*, 7> Day, AbDay;
};

#include "data/zelbase_oracle.inc"

// ---- exceptions ---------------------------------------------------------------------------------

template <typename... E>
constexpr bool AllDeriveFromEZELError = (std::is_base_of_v<EZELError, E> && ...);

// A fold over the listed types: the build fails if any of them does not derive from EZELError.
// EZELSLineError is left out on purpose, because the test below expects it not to derive.
static_assert(AllDeriveFromEZELError<
              EZELColArrayError, EZELStringlError, EZELFileSysError, EZELDStructError,
              EZELCpuIdError, EZELMath1Error, EZELComplexError, EZELVectorError, EZELMatrixError,
              EZELDataTableError, EZELStatisError, EZELMath2Error, EZELMathExp, EZELFourierError, EZELWaveletError,
              EZELNumIO2Error, EZELRLDataError, EZELRepListError, EZELNTabedError,
              EZELRasterLabError, EZELRepSpeedButton, EZELProgBar, EZELGeoBasicsError,
              EZELGeoDBError, EZELGeoMapError>);

// EZELSLineError is thrown inside a try whose only handler takes EZELError. It must pass that
// handler by and reach the outer handler for Exception, so the two flags end up false and true.
TEST(ZelbaseExceptions, ModuleErrorsAreCaughtAsEZELErrorButSLineErrorIsNot) {
    try {
        throw EZELMatrixError("Component \"M\": matrix is singular");
    } catch (const EZELError& e) {
        // Message gives back the text passed to the constructor unchanged.
        EXPECT_EQ(e.Message(), "Component \"M\": matrix is singular");
    }

    bool CaughtAsEZELError = false;
    bool CaughtAsException = false;
    try {
        try {
            throw EZELSLineError("Fit: too few points");
        } catch (const EZELError&) {
            CaughtAsEZELError = true;
        }
    } catch (const Exception& e) {
        CaughtAsException = true;
        // what() of the Exception base carries the same text that was thrown.
        EXPECT_STREQ(e.what(), "Fit: too few points");
    }
    EXPECT_FALSE(CaughtAsEZELError);
    EXPECT_TRUE(CaughtAsException);
}

// ---- name tables --------------------------------------------------------------------------------

// Splits the stringised value list "a, b, c" into its names.
std::vector<std::string> SplitNames(const std::string& Spelled) {
    // The list starts with one empty name so that characters before the first comma have a place
    // to go. Spaces are dropped, so "a, b" gives {"a", "b"}, and an empty string gives one empty
    // name.
    std::vector<std::string> names(1);
    for (char c : Spelled) {
        if (c == ',') names.emplace_back();
        else if (c != ' ') names.back() += c;
    }
    return names;
}

// Values lists every value of the enumeration in ordinal order; Spelled is that list as written in
// the source, so each table entry is compared with the value's own identifier.
template <typename E, std::size_t N>
void ExpectValueNames(const char* TableName, const std::array<const char*, N>& Table,
                      std::initializer_list<E> Values, const char* Spelled) {
    SCOPED_TRACE(TableName);
    const std::vector<std::string> names = SplitNames(Spelled);
    // A failing ASSERT returns from this helper only, so Table[i] and names[i] are never read past
    // the shorter list.
    ASSERT_EQ(N, Values.size());
    std::size_t i = 0;
    for (E v : Values) {
        // The value's ordinal must equal its place in the list, so a table entry and the
        // identifier it is compared with share an index.
        EXPECT_EQ(static_cast<std::size_t>(v), i) << names[i] << " is out of order";
        EXPECT_STREQ(Table[i], names[i].c_str());
        ++i;
    }
}

// #Table names the table in the trace, and #__VA_ARGS__ turns the value list into the text that
// SplitNames cuts apart. For example, "bfSimple, bfStretch, bfTile" is compared with
// xmlBkgFill[0..2].
#define EXPECT_VALUE_NAMES(Table, ...) ExpectValueNames(#Table, Table, {__VA_ARGS__}, #__VA_ARGS__)

TEST(ZelbaseNameTables, EntriesSpellTheValueNamesInOrdinalOrder) {
    EXPECT_VALUE_NAMES(xmlBkgFill, bfSimple, bfStretch, bfTile);
    EXPECT_VALUE_NAMES(xmlBoundingBox, bbNone, bbFrame, bbFaces);
    EXPECT_VALUE_NAMES(xmlColorScheme, csBWG, csSystem);
    EXPECT_VALUE_NAMES(xmlFigType, ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText);
    EXPECT_VALUE_NAMES(xmlScaleType, sctXB, sctXT, sctYL, sctYR);
    EXPECT_VALUE_NAMES(xmlVerticalAlignment, vaTop, vaCenter, vaBottom);
    EXPECT_VALUE_NAMES(xmlYearLength, ylNone, ylYY, ylYYYY);
    EXPECT_VALUE_NAMES(xmlDateOrder, doMMDDYY, doDDMMYY, doYYMMDD);
    EXPECT_VALUE_NAMES(xmlDateForTime, dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks);
    EXPECT_VALUE_NAMES(xmlShadowStyle, ssFlying, ssBox);
    EXPECT_VALUE_NAMES(xmlFrameStyle, fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed,
                       fsEngraved);
    EXPECT_VALUE_NAMES(xmlTimeFormat, tfHHMMSS, tfHHhMM, tfAMPM);
    EXPECT_VALUE_NAMES(xmlDirection, dirUpward, dirDownward, dirLeftward, dirRightward);
    EXPECT_VALUE_NAMES(xmlCrossHMode, chOff, chHoriz, chVert, chBoth, chCrossBox, chBox);
    EXPECT_VALUE_NAMES(xmlTxtLblAttachMode, tlamNone, tlamXOnly, tlamYOnly, tlamBoth);
    EXPECT_VALUE_NAMES(xmlTxtLblMode, tlOff, tlsimple, tlBox, tlUnderline, tlShadow);
    EXPECT_VALUE_NAMES(xmlLanguage, lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish);
    EXPECT_VALUE_NAMES(xmlMouseBoxState, msNormal, msFirstCorner, msRectDraw, msFinished);
    EXPECT_VALUE_NAMES(xmlMouseActMode, maNone, maPan, maPanHoriz, maPanVert, maPanGrid,
                       maRubberBand, maZoom, maZoomWind, maZoomWindPos, maZoomDrag, maDragCrossH,
                       maDragLabel, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly, maSelectRect,
                       maDrawMTrace, maZoomPanColors);
    EXPECT_VALUE_NAMES(xmlZoomState, zsNormal, zsDrawWin);
    EXPECT_VALUE_NAMES(xmlAlignment, taLeftJustify, taRightJustify, taCenter);
    EXPECT_VALUE_NAMES(xmlFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
}

TEST(ZelbaseNameTables, VarKindWritesBoolInLowerCase) {
    const std::array<const char*, 7> Expected = {"rnum", "dnum", "snum", "inum",
                                                 "lnum", "bool", "strg"};
    // Checking the length first keeps the index loop inside both arrays.
    ASSERT_EQ(xmlVarKind.size(), Expected.size());
    for (std::size_t i = 0; i < Expected.size(); ++i) EXPECT_STREQ(xmlVarKind[i], Expected[i]);
    // The same entry is read again through the enumerator Bool, which confirms that Bool has
    // ordinal 5.
    EXPECT_STREQ(xmlVarKind[Bool], "bool");
    EXPECT_EQ(strg, 6);
}

// ---- CSV delimiters -----------------------------------------------------------------------------

TEST(ZelbaseCsv, ResolveCSVDelimiterFindsTheKindOfACharacter) {
    struct Case {
        char Delim;
        TCSVDelimiters Kind;
        const char* Id;
    };
    const Case Cases[] = {
        {';', csvSemicolon, "semicolon"}, {'\t', csvTab, "tab"},
        {' ', csvBlank, "blank"},         {',', csvComma, "comma"},
        {':', csvColon, "colon"},         {'x', csvUnknown, "undefined"},
        {'\0', csvUnknown, "undefined"},  {'|', csvUnknown, "undefined"},
    };
    for (const Case& c : Cases) {
        // The character is printed as a number, because tab and NUL would not show in a failure
        // message.
        EXPECT_EQ(ResolveCSVDelimiter(c.Delim), c.Kind) << "delimiter code " << int(c.Delim);
        // Indexing by the resolved kind covers csvUnknown too, whose identifier is "undefined".
        EXPECT_STREQ(CSVDELIMITERIDS[ResolveCSVDelimiter(c.Delim)], c.Id);
    }
    // Every kind but csvUnknown round-trips through its character.
    for (int k = csvBlank; k <= csvTab; ++k)
        EXPECT_EQ(ResolveCSVDelimiter(CSVDELIMITERS[k]), k);
}

// ---- progress and abort hooks -------------------------------------------------------------------

std::vector<double> FeedBackLog;
// Appends every reported value to a log kept at file scope. The test that reads the log clears it
// first, because other tests could leave entries in it.
void RecordFeedBack(double Value) { FeedBackLog.push_back(Value); }

TEST(ZelbaseHooks, StartClearAndAreResetByTheStartupStep) {
    // The zelbase module must have registered its startup step, which is the step that
    // ResetProcessState belongs to.
    const auto steps = RegisteredStartupSteps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "ZEL_zelbase"), steps.end());

    // The test main resets the process state before each test: these are the load-time values.
    EXPECT_EQ(ProcStat, 0.0);
    EXPECT_EQ(LastProcStat, 0.0);
    EXPECT_EQ(MathFeedBackProc, nullptr);
    EXPECT_FALSE(AbortMathProc);

    ProcStat = 12.5;
    LastProcStat = 3.0;
    MathFeedBackProc = &RecordFeedBack;
    AbortMathProc = true;
    // All four globals go back together: both progress values to zero, the hook to null and the
    // abort flag to false.
    ResetProcessState();
    EXPECT_EQ(ProcStat, 0.0);
    EXPECT_EQ(LastProcStat, 0.0);
    EXPECT_EQ(MathFeedBackProc, nullptr);
    EXPECT_FALSE(AbortMathProc);
}

TEST(ZelbaseHooks, AddProcStatAccumulatesAndReportsEachNewValue) {
    FeedBackLog.clear();
    // With no hook installed, ProcStat still sums the steps: 1.0 + 2.5 gives 3.5.
    AddProcStat(1.0);  // no feedback procedure: progress still accumulates
    AddProcStat(2.5);
    EXPECT_EQ(ProcStat, 3.5);
    EXPECT_TRUE(FeedBackLog.empty());

    MathFeedBackProc = &RecordFeedBack;
    // Once the hook is set, each call reports the new total rather than the step: 3.5 + 1.0 gives
    // 4.5, then 4.5 + 0.5 gives 5.0.
    AddProcStat(1.0);
    AddProcStat(0.5);
    EXPECT_EQ(ProcStat, 5.0);
    EXPECT_EQ(FeedBackLog, (std::vector<double>{4.5, 5.0}));
    EXPECT_EQ(LastProcStat, 0.0);  // left to callers
}

// ---- vocabulary tables --------------------------------------------------------------------------

TEST(ZelbaseVocabulary, HTMLLat1EntitiesMatchPythonsEntityNames) {
    // Entry i belongs to the character with code HTMLLat1First + i.
    for (std::size_t i = 0; i < HTMLLat1Entities.size(); ++i)
        EXPECT_STREQ(HTMLLat1Entities[i], OracleHTMLLat1[i]) << "character " << HTMLLat1First + i;
}

TEST(ZelbaseVocabulary, ISOCodesMatchIsoCodes) {
    // The row for lgUnknown holds question marks of each code's width.
    EXPECT_STREQ(ISO639_2Char[lgUnknown], "??");
    EXPECT_STREQ(ISO639_3Char[lgUnknown], "???");
    for (const OracleISO& o : OracleISOCodes) {
        EXPECT_STREQ(ISO639_2Char[o.Lang], o.Alpha2);
        EXPECT_STREQ(ISO639_3Char[o.Lang], o.Alpha3);
    }
}

// Long month names deliberately stored unlike the locale (files written with them must read back).
struct Deviation {
    // Month counts from 1, as the library's month tables do. Stored is the text the table is
    // expected to hold in place of the locale's name.
    TLanguage Lang;
    int Month;
    const char* Stored;
};
// Each entry overrides the locale's long name for one language and month in the expectation below.
constexpr Deviation MonthLongDeviations[] = {{lgFrench, 2, "f\xE9vrier "}, {lgSpanish, 5, "mai"}};

TEST(ZelbaseVocabulary, MonthAndDayNamesMatchTheLocales) {
    for (const OracleLocale& o : OracleLocales) {
        SCOPED_TRACE(o.Locale);
        // Short forms of French and Spanish follow their own convention, not the locale's.
        const bool CompareShort = o.Lang == lgEnglish || o.Lang == lgGerman;
        for (int m = 1; m <= 12; ++m) {
            // The expected long name starts as the locale's name, and a matching deviation then
            // replaces it.
            std::string Expected = o.Mon[m - 1];
            for (const Deviation& d : MonthLongDeviations)
                if (d.Lang == o.Lang && d.Month == m) Expected = d.Stored;
            // EXPECT_EQ against a std::string compares the text, not the pointer.
            EXPECT_EQ(MonthLong[o.Lang][m], Expected) << "month " << m;
            if (CompareShort) {
                EXPECT_STREQ(MonthShort[o.Lang][m], o.AbMon[m - 1]) << "month " << m;
            }
        }
        for (int d = 1; d <= 7; ++d) {
            EXPECT_STREQ(WeekDayLong[o.Lang][d], o.Day[d - 1]) << "day " << d;
            if (CompareShort) {
                EXPECT_STREQ(WeekDayShort[o.Lang][d], o.AbDay[d - 1]) << "day " << d;
            }
        }
    }
}

// "M01", "D07", "N12": a letter and a two-digit number.
std::string Placeholder(char Letter, int Number) {
    // Number / 10 gives the tens digit and Number % 10 the units, so 7 with 'D' gives "D07". Only
    // numbers 0 to 99 keep two digits.
    return std::string(1, Letter) + char('0' + Number / 10) + char('0' + Number % 10);
}

TEST(ZelbaseVocabulary, UnknownLanguageHoldsPlaceholders) {
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(MonthShort[lgUnknown][i], Placeholder('M', i));
        EXPECT_EQ(MonthLong[lgUnknown][i], Placeholder('M', i));
    }
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(WeekDayShort[lgUnknown][i], Placeholder('D', i));
        EXPECT_EQ(WeekDayLong[lgUnknown][i], Placeholder('D', i));
    }
    // NumWords counts from 0, so it has 13 placeholders, from N00 to N12.
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(NumWords[lgUnknown][i], Placeholder('N', i));
    for (int l = lgUnknown; l <= lgSpanish; ++l) {
        EXPECT_STREQ(LanguageID[lgUnknown][l], "???");
        EXPECT_STREQ(LanguageID[l][lgUnknown], "???");
    }
}

// Every entry is set and no longer than MaxLen.
void ExpectWidths(const char* Entry, std::size_t MaxLen) {
    // The ASSERT returns from this overload before strlen could be given a null pointer.
    ASSERT_NE(Entry, nullptr);
    EXPECT_LE(std::strlen(Entry), MaxLen) << '"' << Entry << '"';
}
// For a nested table, T is the inner array, so each row comes back to this template. Once T is a
// string pointer, the pointer overload above is chosen, so tables of any depth are walked down to
// their entries.
template <typename T, std::size_t N>
void ExpectWidths(const std::array<T, N>& Table, std::size_t MaxLen) {
    for (const T& Item : Table) ExpectWidths(Item, MaxLen);
}

TEST(ZelbaseVocabulary, EntriesStayWithinTheirDeclaredWidths) {
    ExpectWidths(MonthShort, MaxMonthShortLen);
    ExpectWidths(MonthLong, MaxMonthLongLen);
    ExpectWidths(WeekDayShort, MaxWeekDayShortLen);
    ExpectWidths(WeekDayLong, MaxWeekDayLongLen);
    ExpectWidths(NumWords, MaxNumWordLen);
    ExpectWidths(LanguageID, MaxLanguageIDLen);
    ExpectWidths(HTMLLat1Entities, MaxHTMLEntityLen);
    ExpectWidths(ISO639_2Char, 2);
    ExpectWidths(ISO639_3Char, 3);
    // Months and weekdays count from 1: entry 0 is empty.
    for (int l = lgUnknown; l <= lgSpanish; ++l) {
        // Months and weekdays are indexed from 1, so slot 0 of every language must be the empty
        // string.
        EXPECT_STREQ(MonthShort[l][0], "");
        EXPECT_STREQ(MonthLong[l][0], "");
        EXPECT_STREQ(WeekDayShort[l][0], "");
        EXPECT_STREQ(WeekDayLong[l][0], "");
    }
    // The widest entries fill their fields exactly.
    EXPECT_EQ(std::strlen(MonthLong[lgSpanish][9]), std::size_t(MaxMonthLongLen));  // septiembre
    EXPECT_EQ(std::strlen(WeekDayLong[lgGerman][4]), std::size_t(MaxWeekDayLongLen));  // Donnerstag
}

} // namespace
