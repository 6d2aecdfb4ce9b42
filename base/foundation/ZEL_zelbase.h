// ZEL_zelbase: what every module of the five zel libraries shares.
//
//  - the exception classes: EZELError and one empty child per module that raises errors of its own;
//  - the records TPointDouble and TRectDouble (double coordinates, y axis pointing up);
//  - the dynamic array types (zero-based std::vector aliases with value semantics);
//  - the shared enumerations and the name tables under which they are written to XML;
//  - the event (callback) types;
//  - the process-wide progress and abort hooks of long computations;
//  - fixed vocabulary tables: month and weekday names in four languages, number words, language
//    names and codes, CSV delimiters, names of distance measures, HTML entity names.
//
// Text in the vocabulary tables is single-byte cp1252 (equal to ISO 8859-1 for every character
// used here), the encoding of all zel strings.
//
// Process-wide state: the progress and abort hooks (see below); only AbortMathProc may be touched
// from another thread.
#pragma once

#include <zel/platform/canvas.h>
#include <zel/platform/component.h>
#include <zel/platform/exception.h>
#include <zel/platform/types.h>
#include <zel/platform/variant.h>

#include <atomic>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zel {

// ------------------------------------------------------------------------------------------------
// Exceptions
//
// EZELError is the root of the library's exceptions; every module that raises errors of its own
// has one empty child class, so callers catch either the module's class or EZELError. Modules
// without a class of their own throw EZELError itself. The comment after each class names its
// module (ZEL_<name>). All are constructed with a message only, built as
// "Component \"<Name>\": <text>" for components or "<Routine>: <text>" otherwise.
// ------------------------------------------------------------------------------------------------

class EZELError : public Exception {
public:
    using Exception::Exception;
};

class EZELColArrayError : public EZELError { public: using EZELError::EZELError; };  // zelcolors
class EZELStringlError : public EZELError { public: using EZELError::EZELError; };  // stringl
class EZELFileSysError : public EZELError { public: using EZELError::EZELError; };  // filesys
class EZELDStructError : public EZELError { public: using EZELError::EZELError; };  // dstruct
class EZELCpuIdError : public EZELError { public: using EZELError::EZELError; };  // cpuid
class EZELMath1Error : public EZELError { public: using EZELError::EZELError; };  // math1
class EZELComplexError : public EZELError { public: using EZELError::EZELError; };  // complex
class EZELVectorError : public EZELError { public: using EZELError::EZELError; };  // vector
class EZELMatrixError : public EZELError { public: using EZELError::EZELError; };  // matrix
class EZELDataTableError : public EZELError { public: using EZELError::EZELError; };  // datatable
class EZELStatisError : public EZELError { public: using EZELError::EZELError; };  // statis
class EZELMath2Error : public EZELError { public: using EZELError::EZELError; };  // math2
class EZELMathExp : public EZELError { public: using EZELError::EZELError; };  // math2
class EZELFourierError : public EZELError { public: using EZELError::EZELError; };  // fourier
class EZELWaveletError : public EZELError { public: using EZELError::EZELError; };  // wavelet
class EZELNumIO2Error : public EZELError { public: using EZELError::EZELError; };  // numio
class EZELRLDataError : public EZELError { public: using EZELError::EZELError; };  // replist
class EZELRepListError : public EZELError { public: using EZELError::EZELError; };  // replist
class EZELNTabedError : public EZELError { public: using EZELError::EZELError; };  // ntabed
class EZELRasterLabError : public EZELError { public: using EZELError::EZELError; };  // rasterlab
class EZELRepSpeedButton : public EZELError { public: using EZELError::EZELError; };  // repsbut
class EZELProgBar : public EZELError { public: using EZELError::EZELError; };  // progbar
class EZELGeoBasicsError : public EZELError { public: using EZELError::EZELError; };  // geobasics
class EZELGeoDBError : public EZELError { public: using EZELError::EZELError; };  // geodb
class EZELGeoMapError : public EZELError { public: using EZELError::EZELError; };  // geomap

// The error class of ZEL_sline. It is the one exception to the pattern above: it derives from the
// general base Exception directly, NOT from EZELError, so `catch (const EZELError&)` does not
// catch it. Kept so on purpose; catch Exception to get both.
class EZELSLineError : public Exception {
public:
    using Exception::Exception;
};

// ------------------------------------------------------------------------------------------------
// Records with double coordinates
// ------------------------------------------------------------------------------------------------

// A point in world coordinates.
struct TPointDouble {
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TPointDouble&, const TPointDouble&) = default;
};

// A rectangle in world coordinates. The y axis points UP: a normalised rectangle has
// Left <= Right and Bottom <= Top. Routines taking a rectangle normalise a private copy first
// (swap Left/Right when Left > Right, Top/Bottom when Bottom > Top) and accept either order.
struct TRectDouble {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
    friend bool operator==(const TRectDouble&, const TRectDouble&) = default;
};

// ------------------------------------------------------------------------------------------------
// Dynamic arrays: zero-based, growable, owning their elements; copies are independent.
// Multi-dimensional arrays are ragged in principle; the library creates them rectangular.
// ------------------------------------------------------------------------------------------------

using TIntArray = std::vector<std::int32_t>;
using TSingleArray = std::vector<float>;
using TDoubleArray = std::vector<double>;
using TBoolArray = std::vector<std::uint8_t>;  // one byte per element, 0 = false (not vector<bool>)
using TStrArray = std::vector<std::string>;
using TBytes = std::vector<std::uint8_t>;
using TVariantArray = std::vector<Variant>;

using TInt2DArray = std::vector<TIntArray>;
using TInt3DArray = std::vector<TInt2DArray>;
using TInt4DArray = std::vector<TInt3DArray>;
using TDouble2DArray = std::vector<TDoubleArray>;
using TDouble3DArray = std::vector<TDouble2DArray>;
using TDouble4DArray = std::vector<TDouble3DArray>;
using TBool2DArray = std::vector<TBoolArray>;
using TStr2DArray = std::vector<TStrArray>;

using TPDblArray = std::vector<TPointDouble>;
using TPIntArray = std::vector<Point>;  // integer (pixel) points, x then y

// ------------------------------------------------------------------------------------------------
// Shared enumerations and their name tables
//
// Ordinals count from 0 in the order listed. Where a name table exists, a value is written to XML
// and other text files as the table entry at its ordinal; the entries equal the value names,
// except in xmlVarKind ("bool" for Bool). Every table has exactly one entry per value.
// ------------------------------------------------------------------------------------------------

// How a background bitmap fills its area.
enum TBkgFill : std::uint8_t { bfSimple, bfStretch, bfTile };
inline constexpr std::array<const char*, bfTile + 1> xmlBkgFill = {
    "bfSimple", "bfStretch", "bfTile"};

// The box drawn around a 3D plot: none, its edges, or its faces.
enum TBoundingBox : std::uint8_t { bbNone, bbFrame, bbFaces };
inline constexpr std::array<const char*, bbFaces + 1> xmlBoundingBox = {
    "bbNone", "bbFrame", "bbFaces"};

// Colours of controls: black/white/grey or the system colours.
enum TColorScheme : std::uint8_t { csBWG, csSystem };
inline constexpr std::array<const char*, csSystem + 1> xmlColorScheme = {"csBWG", "csSystem"};

// Decimal separator accepted or written: the system's, dot, comma, or both.
enum TDecPSep : std::uint8_t { dsSystem, dsDot, dsComma, dsBoth };

// What the figures of a scale show.
enum TFigType : std::uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
inline constexpr std::array<const char*, ftUserText + 1> xmlFigType = {
    "ftNoFigs", "ftNum", "ftTime", "ftDateTime", "ftUserText"};

// Where a scale sits: x bottom, x top, y left, y right.
enum TScaleType : std::uint8_t { sctXB, sctXT, sctYL, sctYR };
inline constexpr std::array<const char*, sctYR + 1> xmlScaleType = {
    "sctXB", "sctXT", "sctYL", "sctYR"};

// Vertical alignment of text.
enum TVerticalAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };
inline constexpr std::array<const char*, vaBottom + 1> xmlVerticalAlignment = {
    "vaTop", "vaCenter", "vaBottom"};

// How a year is written in a date: not at all, two digits, four digits.
enum TYearLength : std::uint8_t { ylNone, ylYY, ylYYYY };
inline constexpr std::array<const char*, ylYYYY + 1> xmlYearLength = {"ylNone", "ylYY", "ylYYYY"};

// Order of day, month and year in a date.
enum TDateOrder : std::uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
inline constexpr std::array<const char*, doYYMMDD + 1> xmlDateOrder = {
    "doMMDDYY", "doDDMMYY", "doYYMMDD"};

// Where a time scale also shows the date.
enum TDateForTime : std::uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
inline constexpr std::array<const char*, dtAllTicks + 1> xmlDateForTime = {
    "dtNone", "dtOnePerChart", "dtOnePerDay", "dtAllTicks"};

// Shadow style of a label: flying or box.
enum TShadowStyle : std::uint8_t { ssFlying, ssBox };
inline constexpr std::array<const char*, ssBox + 1> xmlShadowStyle = {"ssFlying", "ssBox"};

// Frame drawn around an area.
enum TFrameStyle : std::uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
inline constexpr std::array<const char*, fsEngraved + 1> xmlFrameStyle = {
    "fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};

// Distance measure between objects; the table holds display names (not value names).
enum TDistMode : std::uint8_t { dmJaccard, dmManhattan, dmEuclid, dmEuclidSqr, dmDice, dmUserDef };
inline constexpr std::array<const char*, dmUserDef + 1> DistModeId = {
    "Jaccard coefficient", "Manhattan", "Euclidean", "squared Euclidean", "Dice coefficient",
    "user defined"};

// How a time of day is written: 13:05:10, 13h05, 1:05 PM.
enum TTimeFormat : std::uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
inline constexpr std::array<const char*, tfAMPM + 1> xmlTimeFormat = {
    "tfHHMMSS", "tfHHhMM", "tfAMPM"};

// A direction on screen.
enum TDirection : std::uint8_t { dirUpward, dirDownward, dirLeftward, dirRightward };
inline constexpr std::array<const char*, dirRightward + 1> xmlDirection = {
    "dirUpward", "dirDownward", "dirLeftward", "dirRightward"};

enum TOrientation : std::uint8_t { orVert, orHoriz };

// How a set of values is reduced to one: minimum, maximum, sum, mean.
enum TEdgeOp : std::uint8_t { eopMin, eopMax, eopSum, eopMean };

enum TAxis : std::uint8_t { atXAxis, atYAxis, atZAxis };

// The dimensions of a four-dimensional array: columns, rows, layers, time slots.
enum TDims : std::uint8_t { dimX, dimY, dimL, dimT };

enum TTriState : std::uint8_t { tsFalse, tsTrue, tsUndefined };

// What a crosshair shows: nothing, a horizontal line, a vertical line, both, both with a box at
// the crossing, or the box alone.
enum TCrossHMode : std::uint8_t { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
inline constexpr std::array<const char*, chBox + 1> xmlCrossHMode = {
    "chOff", "chHoriz", "chVert", "chBoth", "chCrossBox", "chBox"};

// Which coordinates of a text label follow the data: none, x only, y only, both.
enum TTxtLblAttachMode : std::uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
inline constexpr std::array<const char*, tlamBoth + 1> xmlTxtLblAttachMode = {
    "tlamNone", "tlamXOnly", "tlamYOnly", "tlamBoth"};

// How a text label is drawn. (tlsimple is spelled with a lower-case s.)
enum TTxtLblMode : std::uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
inline constexpr std::array<const char*, tlShadow + 1> xmlTxtLblMode = {
    "tlOff", "tlsimple", "tlBox", "tlUnderline", "tlShadow"};

// How an angle is written: decimal degrees, degrees and minutes, degrees minutes seconds, or a
// plain number.
enum TDegreeFormat : std::uint8_t { dfDeg, dfDegMin, dfDegMinSec, dfNumeric };

// The field delimiter of a CSV file; csvUnknown when not (yet) known.
enum TCSVDelimiters : std::uint8_t {
    csvUnknown, csvBlank, csvSemicolon, csvComma, csvColon, csvTab
};
// The delimiter character of each kind (csvUnknown: the NUL character).
inline constexpr std::array<char, csvTab + 1> CSVDELIMITERS = {'\0', ' ', ';', ',', ':', '\t'};
// The name of each kind, as written to files and shown to users.
inline constexpr std::array<const char*, csvTab + 1> CSVDELIMITERIDS = {
    "undefined", "blank", "semicolon", "comma", "colon", "tab"};

// Dragging mode of a colour scale: pan, or zoom at its left or right end.
enum TZoomPanMode : std::uint8_t { zpmPan, zpmColZoomLeft, zpmColZoomRight };

// A language of the vocabulary tables below; lgUnknown selects placeholders.
enum TLanguage : std::uint8_t { lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish };
inline constexpr std::array<const char*, lgSpanish + 1> xmlLanguage = {
    "lgUnknown", "lgEnglish", "lgGerman", "lgFrench", "lgSpanish"};

// Element type of an untyped numeric array: rnum and dnum are doubles (8 bytes), snum singles,
// inum and lnum 32-bit signed integers, Bool booleans (one byte), strg strings.
// The name table is the one that differs from the value names: Bool is written "bool".
enum TVarKind : std::uint8_t { rnum, dnum, snum, inum, lnum, Bool, strg };
inline constexpr std::array<const char*, strg + 1> xmlVarKind = {
    "rnum", "dnum", "snum", "inum", "lnum", "bool", "strg"};

// Progress of drawing a rectangle with the mouse.
enum TMouseBoxState : std::uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };
inline constexpr std::array<const char*, msFinished + 1> xmlMouseBoxState = {
    "msNormal", "msFirstCorner", "msRectDraw", "msFinished"};

// What the mouse does in a plot.
enum TMouseActMode : std::uint8_t {
    maNone, maPan, maPanHoriz, maPanVert, maPanGrid, maRubberBand, maZoom, maZoomWind,
    maZoomWindPos, maZoomDrag, maDragCrossH, maDragLabel, maRotate, maRotAndZoom, maRotXOnly,
    maRotZOnly, maSelectRect, maDrawMTrace, maZoomPanColors
};
inline constexpr std::array<const char*, maZoomPanColors + 1> xmlMouseActMode = {
    "maNone", "maPan", "maPanHoriz", "maPanVert", "maPanGrid", "maRubberBand", "maZoom",
    "maZoomWind", "maZoomWindPos", "maZoomDrag", "maDragCrossH", "maDragLabel", "maRotate",
    "maRotAndZoom", "maRotXOnly", "maRotZOnly", "maSelectRect", "maDrawMTrace", "maZoomPanColors"};

// Whether a zoom window is being drawn.
enum TZoomState : std::uint8_t { zsNormal, zsDrawWin };
inline constexpr std::array<const char*, zsDrawWin + 1> xmlZoomState = {"zsNormal", "zsDrawWin"};

// Names of the platform's text alignment and font style enumerations (<zel/platform/types.h>).
inline constexpr std::array<const char*, taCenter + 1> xmlAlignment = {
    "taLeftJustify", "taRightJustify", "taCenter"};

inline constexpr std::array<const char*, fsStrikeOut + 1> xmlFontStyle = {
    "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// ------------------------------------------------------------------------------------------------
// Event types. An event property holds at most one callable; it is called only when set, always
// with the object that raises it as Sender (see CallEvent in <zel/platform/component.h>).
// ------------------------------------------------------------------------------------------------

// PercentDone: the share of the current operation that is done, in per cent.
using TOnPercentDoneEvent = std::function<void(Object* Sender, int PercentDone)>;

// Abort is in/out: the handler sets it to true to stop the running operation.
using TOnCheckAbortEvent = std::function<void(Object* Sender, bool& Abort)>;

// Raised by the sorting routines of vectors, matrices and data tables each time two items change
// places, so that a receiver can keep companion data in step. ExchgWhat: 0 = two elements of a
// vector, 1 = two columns, 2 = two rows. index1, index2: the positions exchanged; first, last:
// the range of the other dimension over which the exchange took place (both 0 for vectors).
using TSortExchgEvent = std::function<void(Object* Sender, std::uint8_t ExchgWhat, int index1,
                                           int index2, int first, int last)>;

using TZoomPanEvent = std::function<void(Object* Sender)>;

// A rectangle selected with the mouse on layer Layer, in world coordinates
// (LoX <= HiX, LoY <= HiY).
using TSelectRectEvent =
    std::function<void(Object* Sender, int Layer, double LoX, double LoY, double HiX, double HiY)>;

// APoint: the mouse position in pixels.
using TOnRubberBandActionEvent = std::function<void(Object* Sender, Point APoint)>;

// ------------------------------------------------------------------------------------------------
// Process-wide progress and abort hooks
//
// Long computations (matrix inversion, eigenvectors, clustering, sorting untyped arrays, ...)
// follow one protocol:
//   1. some routines clear AbortMathProc when they start (each says so); the others only test it,
//      so a request left over from an earlier run stops them at their first test;
//   2. after each completed outer step they call AddProcStat (1.0 per step, or the number of
//      items processed), which also reports the new ProcStat to MathFeedBackProc when it is set;
//   3. before the next outer step they test AbortMathProc; when true they stop at once,
//      keep what the finished steps produced and report the abort (false from boolean routines).
// The library never resets ProcStat; a caller wanting a per-operation count sets it to 0 first.
//
// Process-wide state. ProcStat, LastProcStat and MathFeedBackProc are plain variables without
// locking: one long computation at a time, on one thread. AbortMathProc is an atomic flag, so
// another thread (a user interface, a watchdog) may set it while a computation runs on its own
// thread; the computation sees it at its next test. They are set when zelbase loads (ProcStat 0,
// LastProcStat 0, no feedback, no abort request) and put back by ResetProcessState().
// ------------------------------------------------------------------------------------------------

// Progress counter; long computations add to it.
extern double ProcStat;
// For callers; the library itself neither reads nor writes it.
extern double LastProcStat;
// A plain procedure (no receiver object) called with the new value of ProcStat.
using TMathFeedBackProc = void (*)(double);
// Called after each addition to ProcStat when set; nullptr = not set.
extern TMathFeedBackProc MathFeedBackProc;
// Abort request for long computations; set to true to stop the running one. Safe to set and read
// from any thread (sequentially consistent loads and stores: `AbortMathProc = true;`).
extern std::atomic<bool> AbortMathProc;

// Adds Amount to ProcStat, then calls MathFeedBackProc with the new value when it is set.
void AddProcStat(double Amount);

// ------------------------------------------------------------------------------------------------
// Vocabulary tables (cp1252 text)
//
// The language tables are indexed first by TLanguage, then by item; the lgUnknown row holds
// placeholders. Months count from 1 (entry 0 is ""), weekdays from 1 = Monday to 7 = Sunday
// (entry 0 is ""), numbers from 0. Maximum lengths, in characters: MonthShort 4, MonthLong 10,
// WeekDayShort 3, WeekDayLong 10, NumWords 6, LanguageID 15, HTMLLat1Entities 8.
// The French long name of February carries a trailing blank ("f\xE9vrier "), the Spanish long name
// of May reads "mai", the French word for one "celui", and the Spanish short weekdays "mie" and
// "sab" have no accents: all stored so on purpose, since files written with them must read back.
// ------------------------------------------------------------------------------------------------

inline constexpr int MaxMonthShortLen = 4;
inline constexpr int MaxMonthLongLen = 10;
inline constexpr int MaxWeekDayShortLen = 3;
inline constexpr int MaxWeekDayLongLen = 10;
inline constexpr int MaxNumWordLen = 6;
inline constexpr int MaxLanguageIDLen = 15;
inline constexpr int MaxHTMLEntityLen = 8;

using TMonthNames = std::array<const char*, 13>;    // [1..12]; [0] = ""
using TWeekDayNames = std::array<const char*, 8>;   // [1..7], Monday first; [0] = ""

// Abbreviated month names: MonthShort[lgGerman][1] is "J\xE4n".
inline constexpr std::array<TMonthNames, lgSpanish + 1> MonthShort = {{
    {"", "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"", "J\xE4n", "Feb", "M\xE4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    {"", "jan", "f\xE9v", "mar", "avr", "mai", "juin", "jul", "ao\xFB", "sep", "oct", "nov",
     "d\xE9" "c"},
    {"", "Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
}};

// Full month names.
inline constexpr std::array<TMonthNames, lgSpanish + 1> MonthLong = {{
    {"", "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"", "January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"", "J\xE4nner", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"},
    {"", "janvier", "f\xE9vrier ", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt",
     "septembre", "octobre", "novembre", "d\xE9" "cembre"},
    {"", "enero", "febrero", "marzo", "abril", "mai", "junio", "julio", "agosto", "septiembre",
     "octubre", "noviembre", "diciembre"},
}};

// Abbreviated weekday names, 1 = Monday.
inline constexpr std::array<TWeekDayNames, lgSpanish + 1> WeekDayShort = {{
    {"", "D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"", "lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
    {"", "lun", "mar", "mie", "jue", "vie", "sab", "dom"},
}};

// Full weekday names, 1 = Monday.
inline constexpr std::array<TWeekDayNames, lgSpanish + 1> WeekDayLong = {{
    {"", "D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
    {"", "lunes", "martes", "mi\xE9rcoles", "jueves", "viernes", "s\xE1" "bado", "domingo"},
}};

// The numbers 0 to 12 as words: NumWords[lgEnglish][3] is "three".
inline constexpr std::array<std::array<const char*, 13>, lgSpanish + 1> NumWords = {{
    {"N00", "N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"},
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
     "eleven", "twelve"},
    {"null", "eins", "zwei", "drei", "vier", "f\xFCnf", "sechs", "sieben", "acht", "neun", "zehn",
     "elf", "zw\xF6lf"},
    {"z\xE9ro", "celui", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix",
     "onze", "douze"},
    {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez",
     "once", "doce"},
}};

// Language names: LanguageID[language of the text][language named];
// LanguageID[lgGerman][lgFrench] is "franz\xF6sisch". Row and column lgUnknown are "???".
inline constexpr std::array<std::array<const char*, lgSpanish + 1>, lgSpanish + 1> LanguageID = {{
    {"???", "???", "???", "???", "???"},
    {"???", "English", "German", "French", "Spanish"},
    {"???", "englisch", "deutsch", "franz\xF6sisch", "spanisch"},
    {"???", "anglais", "allemand", "fran\xE7" "ais", "espagnol"},
    {"???", "ingl\xE9s", "alem\xE1n", "franc\xE9s", "espa\xF1ol"},
}};

// ISO 639-1 two-letter codes per language ("??" for lgUnknown).
inline constexpr std::array<const char*, lgSpanish + 1> ISO639_2Char = {
    "??", "en", "de", "fr", "es"};
// ISO 639-2 three-letter codes per language, the bibliographic ones where two exist ("ger", "fre").
inline constexpr std::array<const char*, lgSpanish + 1> ISO639_3Char = {
    "???", "eng", "ger", "fre", "spa"};

// HTML 4 entity references of the ISO 8859-1 characters 160 to 255, in code order:
// HTMLLat1Entities[i] stands for the character with code 160 + i ("&nbsp;" ... "&yuml;").
inline constexpr int HTMLLat1First = 160;
inline constexpr std::array<const char*, 96> HTMLLat1Entities = {
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",    "&shy;",    "&reg;",    "&macr;",
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;"};

// ------------------------------------------------------------------------------------------------
// CSV delimiters
// ------------------------------------------------------------------------------------------------

// The delimiter kind whose character in CSVDELIMITERS equals Delim (csvBlank to csvTab are tried
// in order); csvUnknown when none does, the NUL character included. Never throws.
TCSVDelimiters ResolveCSVDelimiter(char Delim);

// ------------------------------------------------------------------------------------------------
// Frames
// ------------------------------------------------------------------------------------------------

// Draws a frame of Style on the pixels of columns Left..Right and rows Top..Bottom, all four
// edges included (unlike Canvas::Rectangle, whose right and bottom edges lie outside): the frame
// of (0, 0, Width - 1, Height - 1) runs along the border of a Width x Height control. Nothing is
// drawn for fsNone or when Right < Left or Bottom < Top.
//   fsSimple    the one-pixel outline of the box (columns Left and Right, rows Top and Bottom)
//               in C5.
//   the bevels  two one-pixel rings in four colours, outer top-left (OTL), outer bottom-right
//               (OBR), inner top-left (ITL), inner bottom-right (IBR):
//                 fsLowered (C3, C1, C4, C2)    fsRaised   (C1, C4, C2, C3)
//                 fsEmbossed (C1, C3, C3, C1)   fsEngraved (C3, C1, C1, C3)
//               The outer ring is the outline of the box: OTL takes row Top (Left..Right) and
//               column Left (Top..Bottom - 1); OBR takes row Bottom (Left..Right) and column
//               Right (Top + 1..Bottom). The inner ring is the outline of the box shrunk by one
//               pixel on every side, shared the same way: ITL row Top + 1 (Left + 1..Right - 1)
//               and column Left + 1 (Top + 1..Bottom - 2), IBR row Bottom - 1 (Left + 1..
//               Right - 1) and column Right - 1 (Top + 2..Bottom - 1). So the corner at the
//               bottom left of each ring is bottom-right coloured and the one at the top right
//               top-left coloured; in a frame less than three pixels wide or high the rings
//               overlap, drawn in the order OTL, OBR, ITL, IBR, and the inner ring never leaves
//               the box shrunk by one pixel.
// The lines are drawn with the canvas's pen (solid, width 1, PenMode::Copy, the colour of each line;
// system colours resolve, clNone leaves its line out) through MoveTo/LineTo, one straight run per
// edge; afterwards the pen has its former settings again and PenPos is the end of the last run.
void DrawFrame(Canvas& Cv, TFrameStyle Style, int Left, int Top, int Right, int Bottom, TColor C1,
               TColor C2, TColor C3, TColor C4, TColor C5);

} // namespace zel
