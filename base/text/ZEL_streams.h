// ZEL_streams: mixed text and binary data on byte streams and files, number and tag scanning, and
// the XML envelope every persistent class of the zel libraries writes itself in.
//
// Three carriers appear:
//   - a byte stream (zel::Stream: MemoryStream, FileStream ...): the routines start at its current
//     position and leave it right after the bytes they consumed, exactly as each one says; they
//     read in blocks internally and give back what they did not use;
//   - TMixedFStream: a file stream with text and binary read/write operations of its own;
//   - an open text file (zel::TextFile) opened by the caller with OpenRead (reading) or OpenWrite /
//     OpenAppend (writing): the routines use it at its current place and leave it open, so several
//     objects can share one file.
//
// Conventions of the whole module:
//   - Binary values are little-endian without padding: int 4 bytes, float 4 and double 8 bytes
//     (IEEE 754), long double 10 bytes (the 80-bit extended format: 64-bit mantissa with an
//     explicit integer bit, then the sign bit and the 15-bit exponent with bias 16383).
//   - Text is written byte by byte (cp1252); a line written ends with CR LF (13, 10).
//   - Line-end modes (integer Mode of the line readers): 0 a line ends at LF; 1 at CR; 2 at
//     either; 3 at a CR that follows an LF; 4 at an LF that follows a CR; any other value: no line
//     end (the rest of the data is one line).
//   - Decimal-separator modes (integer DecSepMode of the number scanners, the ordinals of
//     TDecPSep): 1 (dsDot) "." is the separator, 2 (dsComma) ",", 3 (dsBoth) either; 0 (dsSystem)
//     and every other value accept no separator at all (only integers and exponents are read);
//     the process's DecimalSeparator() is never consulted, so "1.5" reads as 1 in mode 0.
//   - Readers treat their data as hostile: nothing is read beyond it, every loop ends with the
//     data, damaged input gives the documented results, never a crash or a hang. Number scanners
//     and tag readers never throw; failures of the stream itself (a FileStream's system errors)
//     pass to the caller as EIOError.
//   - None of the routines is safe for concurrent use of one stream or file; different streams
//     may be used on different threads.
#pragma once

#include <zel/ZEL_stringl.h>
#include <zel/ZEL_zelbase.h>
#include <zel/platform/readerror.h>
#include <zel/platform/stream.h>
#include <zel/platform/textfile.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zel {

// ================================================================================================
// The 10-byte extended codec
// ================================================================================================
//
// The one encoder/decoder for every file that stores 10-byte extended values. It works on the
// value (frexp/ldexp), not on the memory image of long double, and is exact in both directions
// for every value a long double holds: ±0, normal numbers, denormals (exponent field 0) and ±INF.
// NaN is written as the quiet NaN (mantissa $C000000000000000, exponent $7FFF) with its sign; its
// payload is not kept.

using TExtendedBytes = std::array<std::uint8_t, 10>;

// The 10-byte image of x: bytes 0..7 the mantissa (least significant first), bytes 8..9 the
// exponent with the sign in the top bit.
TExtendedBytes ExtendedToBytes(long double x);
// The value of a 10-byte image (Bytes must hold 10 bytes). Exponent $7FFF with mantissa
// $8000000000000000 is ±INF, with any other mantissa a NaN of that sign (the pseudo-infinities and
// pseudo-NaNs of the format included). Every other image is read by its value,
// mantissa * 2^(exponent - 16383 - 63) (exponent field 0 counts as 1), so denormals,
// pseudo-denormals and unnormals (integer bit clear) read as the number they denote.
long double BytesToExtended(const std::uint8_t* Bytes);

// ================================================================================================
// Writing to streams
// ================================================================================================
// All writers throw EIOError when the stream cannot take the bytes.

// The bytes of S, nothing else.
void WriteStringStream(Stream& Dest, const std::string& S);
// The bytes of S, then CR LF.
void WriteLnStream(Stream& Dest, const std::string& S);
// 4, 4, 8 and 10 bytes.
void WriteLongintToStream(Stream& Dest, int Value);
void WriteSingleToStream(Stream& Dest, float Value);
void WriteDoubleToStream(Stream& Dest, double Value);
void WriteExtendedToStream(Stream& Dest, long double Value);

// ================================================================================================
// Reading from streams
// ================================================================================================

// Read 4, 4, 8 and 10 bytes. Error becomes false, or true when the stream holds fewer bytes than
// that; the value is then 0 and the bytes that were there are consumed.
int ReadLongintFromStream(Stream& Source, bool& Error);
float ReadSingleFromStream(Stream& Source, bool& Error);
double ReadDoubleFromStream(Stream& Source, bool& Error);
long double ReadExtendedFromStream(Stream& Source, bool& Error);

// Reads bytes up to and including the line end of Mode (see the top of this header) or to the end
// of the stream, and returns them with this one change: after a line end the last character is
// removed if it is CR or LF, and then the new last character likewise (so at most two, and never
// more than there are). EndOfStream becomes false, or true when a read found no further byte
// (the line then simply ended with the data).
// With CR LF line ends, mode 4 (and mode 0) return each line once; mode 2 returns each line and
// then an empty line (the LF left behind ends a line of its own); a stream whose last line has a
// line end gives one more empty line with EndOfStream true.
std::string ReadLnStream(Stream& Source, bool& EndOfStream, int Mode);

// The number of LF bytes from the current position to the end (at most INT_MAX); the position is
// left at the end.
int CountLinesInStream(Stream& Source);

// Reads up to and including the first byte equal to Value and returns true, the position then
// right after it; false at the end of the stream (the position then at the end).
bool FindInStream(Stream& Source, std::uint8_t Value);

// All bytes from the current position to the end; the position is left at the end.
std::string StreamAsByteString(Stream& Source);

// The rest of the stream read as 16-bit little-endian characters, keeping the low byte of each.
// A final odd byte counts as a character whose high byte is missing: it is kept. The position is
// left at the end.
std::string StreamAsString(Stream& Source);

// Reads from the current position until the text read contains Pattern, compared without regard
// to case (cp1252 case tables). Found: Status 0, the result is the text read up to and including
// the pattern (with its case as read), and the stream is positioned right after the pattern. Not
// found: Status -1, the result is everything up to the end, and the position is at the end. An
// empty Pattern is never found. Takes time proportional to the text read.
std::string ReadStreamUntil(Stream& Source, const std::string& Pattern, int& Status);

// ================================================================================================
// Number scanners
// ================================================================================================

// A decimal integer: blanks, CR and LF are skipped, an optional "+" or "-" is taken, then decimal
// digits are accumulated. The first character that is not a digit ends the number and is
// consumed (it is lost to the next read); the end of the stream ends it too. No digits give 0.
// There is no overflow check: the value wraps modulo 2^32 into the int range, so "4294967297"
// reads as 1 and "2147483648" as -2147483648.
int ScanStreamDecimal(Stream& Source);

// A floating-point number read by this state machine over the bytes one by one; letters are
// compared in upper case, and when no further byte can be read the character counts as "Z":
//
//   state              | separator | digit | "+" "-" | "E"        | blank TAB CR LF | other
//   1 start            | 4         | 3     | 2       | fail       | 1               | fail
//   2 after sign       | 4         | 3     | fail    | fail       | fail            | fail
//   3 integer part     | 4         | 3     | end     | 6 or end * | end             | end
//   4 after separator  | fail      | 5     | end     | 6 or end * | end             | end
//   5 fraction         | fail      | 5     | end     | 6 or end * | end             | end
//   6 after "E"        | fail      | 8     | 7       | fail       | fail            | fail
//   7 exponent sign    | fail      | 8     | fail    | fail       | fail            | fail
//   8 exponent digits  | end       | 8     | end     | end        | end             | end
//   (* 6 when AllowExponent, else end)
//
// The separator is the one of DecSepMode (top of this header). The character that ends the number
// or makes it fail is consumed. The number is the text of the characters taken (a "," taken as
// separator counts as "."), converted with correct rounding; a number without digits before its
// exponent (".", "-.E5") is 0; exponent digits after the value 4200 is exceeded are ignored
// (the number is then far out of range either way). "fail" gives 0. The result is clamped to
// ±uc_MaxDouble (1.7E+308), so overflowing texts give ±1.7E+308 and never INF; texts too small
// give a denormal or ±0.
// Examples: "1,5" with DecSepMode 3 is 1.5, with 1 it is 1 (the comma ends it); "12." is 12;
// "E5" is 0; "+3e2" is 300; "3e2" without AllowExponent is 3.
double ScanStreamFPNum(Stream& Source, bool AllowExponent, int DecSepMode);

// ================================================================================================
// TMixedFStream
// ================================================================================================

// A file opened as a byte stream with text and binary operations of its own. It owns the file
// from construction to destruction and adds no state to FileStream; the Stream routines above
// apply to it as to any stream.
class TMixedFStream : public FileStream {
public:
    // Opens or creates FileName with a FileStream mode (fmCreate, fmOpenRead, fmOpenWrite,
    // fmOpenReadWrite, combined with an fmShare... flag, which Linux ignores). Errors of opening
    // throw EIOError as for FileStream.
    TMixedFStream(const std::string& FileName, std::uint16_t Mode);

    using FileStream::Read;
    using FileStream::Write;

    // True when the position is at or beyond the size.
    bool Eos();

    // The bytes of S; WriteLn adds CR LF.
    void Write(const std::string& S);
    void WriteLn(const std::string& S);
    // 1, 4, 8 and 10 bytes.
    void WriteByte(std::uint8_t b);
    void WriteInteger(int i);
    void WriteDouble(double x);
    void WriteExtended(long double x);

    // 1, 4, 8 and 10 bytes; Error as for ReadLongintFromStream (the value 0 on a short read).
    std::uint8_t ReadByte(bool& Error);
    int ReadInteger(bool& Error);
    double ReadDouble(bool& Error);
    long double ReadExtended(bool& Error);

    // The characters up to the line end of Mode (top of this header) or the end of the file. The
    // result keeps the characters from blank (32) upwards, 128..255 included, and the tab; all
    // other control characters, the line-end characters among them, are dropped. The line end is
    // consumed.
    std::string ReadLn(int Mode);
    // As ScanStreamDecimal and ScanStreamFPNum on this stream.
    int ReadDecimal();
    double ReadFPNum(bool AllowExponent, int DecSepMode);
};

// ================================================================================================
// Attributes and entities
// ================================================================================================
//
// The library's XML writes exactly four characters of text content and attribute values as
// entities: "<" as "&lt;", ">" as "&gt;", "&" as "&amp;" and the double quote as "&quot;", so any
// text reads back as written. Reading decodes exactly these four entities; every other "&", a
// lone one or another entity, is kept as it stands, so files written before escaping read
// unchanged.

// S with the four characters replaced by their entities.
std::string EncodeXMLEntities(const std::string& S);
// S with the four entities (exactly "&lt;", "&gt;", "&amp;", "&quot;") replaced by their
// characters, in one pass ("&amp;lt;" gives "&lt;").
std::string DecodeXMLEntities(const std::string& S);

// The value of the attribute Name in an attribute string (the Attributes of a tag reader), found
// without regard to case; "" when it is not there. The string is scanned from its start, one
// attribute after the other:
//
//   state         | blank             | "                  | =                  | other
//   name          | added to the name | stop: malformed    | to after-equals    | added to the name
//   after-equals  | skipped           | to quoted value    | stop: malformed    | to plain value, added
//   quoted value  | added             | attribute complete | added              | added
//   plain value   | attribute complete| attribute complete | stop: malformed    | added
//
// The end of the string also completes an attribute. A complete attribute's name is stripped of
// blanks and compared with Name; when they differ the scan continues after it. A malformed
// attribute, or the end of the string before a further attribute, ends the search with "". The
// value found is returned with its entities decoded (DecodeXMLEntities).
// ScanForXMLAttrib("x=1 name=\"a b\" y=2", "NAME") == "a b"; ScanForXMLAttrib("x==1", "x") == "".
std::string ScanForXMLAttrib(const std::string& Attributes, const std::string& Name);

// ================================================================================================
// Tag readers
// ================================================================================================
//
// The stream and text-file forms of ReadNextTagInString (<zel/ZEL_stringl.h>, which documents the
// algorithm, the Tags list, TagEndOfData and the handling of damaged data): the same results on
// the same bytes. Attributes and Contents are emptied first; Contents is raw (entities and nested
// tags as written); decode text content with DecodeXMLEntities.

// Reads the next element from the stream's position; the stream is left right after the bytes
// consumed (after the end tag, the self-closing tag or the damaged element's enclosing end tag).
int ReadNextTagInStream(Stream& Source, const std::vector<std::string>& Tags,
                        std::string& Attributes, std::string& Contents);
// The same on a text file open for reading (EIOError when it is not).
int ReadNextTagInTextFile(TextFile& File, const std::vector<std::string>& Tags,
                          std::string& Attributes, std::string& Contents);

// Finds the first element named TagName (without regard to case; an end tag "/name" may be asked
// for too) from the stream's position, at any depth: the tags of other elements are passed over
// one by one, so elements nested in them are visited. Found: true, Attributes and Contents as the
// tag readers give them, the stream right after the element. An element whose end tag is missing
// is passed over. Not found: false, both strings empty, the stream at its end.
bool ScanStreamForXMLTag(Stream& Source, const std::string& TagName, std::string& Attributes,
                         std::string& Contents);

// Reads from the stream's position up to the next tag, at any depth, whose name (lowered, "/name"
// for end tags, as the tag readers look names up) is in Tags. Found: Index becomes its index in
// Tags, the result is the text before its "<", and the stream is positioned on that "<", so the
// tag can be read next. Not found: Index is TagEndOfData, the result is the rest of the data and
// the stream is at its end. Comments and declarations never match. Every entry of Tags counts
// (no placeholder convention here).
std::string ReadStreamUntilTagList(Stream& Source, const std::vector<std::string>& Tags,
                                   int& Index);

// Appends to Target, at its position, every element of Source (from Source's position to its end)
// whose name is in Names (compared without regard to case): the element's text from its "<" to
// the end of its end tag (or its self-closing tag) exactly as it stands, each followed by CR LF.
// Elements are looked for at any depth; an element taken is taken whole (with what is nested in
// it); an element whose end tag is missing is not taken. Returns the number of elements taken;
// Source is left at its end.
int ExtractFromStream(Stream& Source, MemoryStream& Target, const std::vector<std::string>& Names);

// Called by SearchAndReplace for every replacement: Found is the matched text as it stands in the
// source, Replacement starts as ReplaceText and is what gets written.
using TSearchReplaceCallback = std::function<void(const std::string& Found, std::string& Replacement)>;

// Copies all of Source (from its start, whatever its position) into Target, replacing occurrences
// of SearchText. Target is emptied first and left at position 0; Source is left at its end.
// Source and Target may be the same stream.
//   - Occurrences are found left to right without overlap; with IgnoreCase they are compared
//     without regard to case (cp1252 case tables). An empty SearchText has no occurrence.
//   - WordDelimiters: when not empty, an occurrence counts only when the characters on both sides
//     of it are in WordDelimiters or are the start or end of the data (whole words).
//   - FirstOccurrence (1-based; below 1 counts as 1): occurrences before it are copied unchanged.
//     MaxReplacements: at most that many are replaced (0 or less: no limit).
//   - Each replaced occurrence is written as ReplaceText, or, when OnReplace is set, as the text
//     OnReplace leaves in its Replacement argument.
// Returns the number of occurrences replaced.
int SearchAndReplace(MemoryStream& Source, MemoryStream& Target, const std::string& SearchText,
                     const std::string& ReplaceText, bool IgnoreCase, int FirstOccurrence,
                     int MaxReplacements, const std::string& WordDelimiters,
                     const TSearchReplaceCallback& OnReplace);

// ================================================================================================
// The XML envelope
// ================================================================================================
//
// Every class that saves itself as XML writes one object as these lines, each ended by CR LF:
//
//   <?xml version="1.0"?>                                          only when CreateHeader
//                                                                  an empty line
//   <!-- TCustomTextLabel / ZEL Component Suite -->                the class and the product
//   <custtextlbl sig="VIZEDaror" vers="1.0" id="Lbl1" more="x">    element, signature, version, id
//     <posxy x=1.5 y=2 />                                          children, two blanks deeper
//     <caption>text</caption>
//   </custtextlbl>
//
// The element name is a short lower-case word per class, the version "1.0" unless the class says
// otherwise. Further attributes of the start tag are always quoted. Self-closing children have
// blank-separated attributes, quoted where the value needs it, and always a blank before "/>".
// Text content and attribute values are written with EncodeXMLEntities and read with the four
// entities decoded. Numbers are written with strff and friends, colours as "$" and six upper-case
// hexadecimal digits, booleans as "1"/"0" (BoolToStr mode 3), enumerations by their name-table
// entries; each class documents its own elements.
//
// An indentation count (the XML methods' Indent argument) prefixes every line of the object with
// that many blanks, at least one (counts below 1 count as 1), the declaration line and the empty
// line included. Without an indentation the start tag begins in column 1.
//
// Finding an object: whole lines are read from the current position. A line holds the wanted
// object when it contains "<" + element name as a whole name (followed by a blank, ">", "/", a
// control character or the line end: "matrix" does not find "<matrix3d"), and that start tag
// (up to its ">") contains the signature "vizedaror" and, when an ID is asked for, an attribute
// id="..." whose value, decoded and stripped of blanks, equals the ID stripped of blanks, all
// compared without regard to case (an ID that is empty or all blanks finds any object of the
// element). Lines before it are skipped; the reading goes on right after that start tag. Several
// objects of one or several classes can be written one after another into one open text file (a
// header only for the first) and read back in the same order, or by their ids (the lookup only
// reads forward: reopen or rewind to look behind).

// The signature every object's start tag carries.
inline constexpr const char* XMLSignature = "VIZEDaror";

// What a class writes around its children.
struct TXMLEnvelope {
    std::string ClassName;    // named in the comment: "TCustomTextLabel"
    std::string ElementName;  // the root element, lower case: "custtextlbl"
    std::string Version = "1.0";
    std::string Product = "ZEL Component Suite";  // named in the comment after the class
    // The layout of the learner classes: declaration, start tag, then the comment (at the
    // children's indentation), no empty line.
    bool CommentAfterStartTag = false;
};

// One attribute of a child element. Value is the plain text (the writer encodes the entities).
// It is quoted when Quoted is set or when it needs it: empty, or containing a character up to
// blank, "=", a double quote, "<", ">" or "&".
struct TXMLAttrib {
    std::string Name;
    std::string Value;
    bool Quoted = false;
};
using TXMLAttribs = std::vector<TXMLAttrib>;

// Writes objects in the envelope into an open text file, a stream or a string, line by line (each
// line ends with CR LF and goes to the destination at once). Objects and elements nest; each
// level is indented two blanks more than the one around it.
//
//     TXMLWriter W(File, Indent);                 // Indent: std::nullopt for none
//     W.BeginObject({.ClassName = "TCustomTextLabel", .ElementName = "custtextlbl"},
//                   CreateHeader, ID);
//     W.Element("posxy", {{"x", strff(x, 1, 3)}, {"y", strff(y, 1, 3)}});
//     W.TextElement("caption", Caption);
//     W.EndObject();
//
// Writing errors of the destination throw EIOError; ending more than was begun throws EZELError.
class TXMLWriter {
public:
    // The destination must stay alive while the writer is used: a text file open for writing, a
    // stream (written at its position), or a string (appended to). Indent as described above.
    explicit TXMLWriter(TextFile& File, std::optional<int> Indent = std::nullopt);
    explicit TXMLWriter(Stream& Dest, std::optional<int> Indent = std::nullopt);
    explicit TXMLWriter(std::string& Text, std::optional<int> Indent = std::nullopt);

    // The declaration (when CreateHeader), the empty line, the comment and the start tag with
    // sig, vers and id (ID as given, entities encoded) and the Extra attributes, all quoted.
    // Objects are found line by line, so an ID containing CR or LF could never be found again:
    // such an ID throws EZELError and nothing is written.
    void BeginObject(const TXMLEnvelope& Envelope, bool CreateHeader, const std::string& ID,
                     const TXMLAttribs& Extra = {});
    // The end tag of the innermost object.
    void EndObject();
    // A self-closing child: "<Name a=1 b=\"x y\" />" ("<Name />" without attributes).
    void Element(const std::string& Name, const TXMLAttribs& Attribs);
    // A child with text content, on one line: "<Name>" + EncodeXMLEntities(Text) + "</Name>".
    void TextElement(const std::string& Name, const std::string& Text);
    // A child holding further elements or objects: its start tag on a line of its own (the
    // attributes as for Element); what follows is indented two blanks more up to EndElement.
    void BeginElement(const std::string& Name, const TXMLAttribs& Attribs = {});
    void EndElement();
    // A line as it stands, at the indentation of the children of the innermost object or
    // element.
    void Line(const std::string& Text);

    // The blanks before the children of the innermost object or element (the indentation to give
    // a nested object written with its own writer).
    int ChildIndent() const;

private:
    void Emit(const std::string& Text);
    std::string Pad(std::size_t Level) const;
    void End(bool Object);

    TextFile* File_ = nullptr;
    Stream* Stream_ = nullptr;
    std::string* Text_ = nullptr;
    int Base_ = 0;
    struct Open {
        std::string Name;
        bool Object;
    };
    std::vector<Open> Open_;
};

// Called by TXMLReader::ReadObject for each known child: Child is its index in the class's list
// of child names, Attributes and Contents as the tag readers give them.
using TXMLChildHandler =
    std::function<void(int Child, const std::string& Attributes, const std::string& Contents)>;

// Finds objects in the envelope and reads their children, from an open text file, a stream or a
// string; the source must stay alive while the reader is used.
//
//     TXMLReader R(File);
//     return R.ReadObject("custtextlbl", ID, {"posxy", "caption"},
//                         [&](int Child, const std::string& Attr, const std::string& Text) {
//                             if (Child == 0) TryParseFloat(ScanForXMLAttrib(Attr, "x"), X);
//                             if (Child == 1) Caption = DecodeXMLEntities(Text);
//                         });
//
// A stream is left right after what was consumed; a string's position is Pos(). A text file
// cannot give back bytes: the rest of the start tag's line is held by the reader, and its next
// FindObject or NextTag reads it first. ReadObject consumes it, so a new reader per object is
// fine for files written by TXMLWriter; only objects sharing one line need one reader for all.
class TXMLReader {
public:
    // A text file open for reading (EIOError from the reading calls when it is not).
    explicit TXMLReader(TextFile& File);
    // A stream, from its current position.
    explicit TXMLReader(Stream& Source);
    // A string, from position Pos (1-based; below 1 counts as 1). The reader refers to Text, so
    // a temporary string is refused.
    explicit TXMLReader(const std::string& Text, int Pos = 1);
    TXMLReader(std::string&&, int = 1) = delete;

    // Reads forward to the start tag of the first object ElementName (lower case) with the ID
    // (any object of that element when ID is empty); see "Finding an object". True when found,
    // the reading position then right after its start tag; false at the end of the data.
    bool FindObject(const std::string& ElementName, const std::string& ID);
    // The attribute text of the last start tag found (for ScanForXMLAttrib: "vers", extra
    // attributes), and whether it was self-closing (an object without children).
    const std::string& ObjectAttributes() const { return ObjectAttributes_; }
    bool ObjectIsEmpty() const { return ObjectIsEmpty_; }

    // The tag reader on this source (ReadNextTagInString's rules and results).
    int NextTag(const std::vector<std::string>& Tags, std::string& Attributes, std::string& Contents);
    // True when a NextTag since the last FindObject dropped an element whose end tag is missing,
    // or met the end of the data inside a tag or an element's contents.
    bool Damaged() const { return Damaged_; }

    // FindObject, then every element up to the object's end tag "</ElementName>". True when the
    // end tag was reached complete and nothing was Damaged(); false when the object is not found,
    // when the data ends before its end tag is complete, or when an element inside it lost its
    // end tag (the position is then after the object's end tag, so the next object can still be
    // read). Only after a complete object is OnChild (when set) called, once for each element
    // named in Children (lower case), in file order; other elements are passed over. So a class
    // that assigns its values in OnChild is left exactly as it was by a failed read. A
    // self-closing start tag is a complete object without children.
    bool ReadObject(const std::string& ElementName, const std::string& ID,
                    const std::vector<std::string>& Children, const TXMLChildHandler& OnChild);

    // Why the last FindObject or ReadObject returned false, or the last NextTag met damage: the
    // offset (stream: its absolute position; string: 0-based index; text file: bytes read since
    // the reader was made), the line for string and stream sources (counted from their start),
    // and the reason. Cleared (Failed() false) by each FindObject.
    const ReadError& LastError() const { return LastError_; }

    // The 1-based position in a string source of the first character not yet read.
    int Pos() const { return static_cast<int>(Index_) + 1; }

private:
    template <class Action>
    auto WithSource(Action&& Do);
    void Fail(const std::string& Reason);

    TextFile* File_ = nullptr;
    Stream* Stream_ = nullptr;
    const std::string* Text_ = nullptr;
    std::size_t Index_ = 0;   // string source: next character
    std::string Pending_;     // text file: bytes read but not yet consumed
    std::string ObjectAttributes_;
    bool ObjectIsEmpty_ = false;
    bool Damaged_ = false;
    std::int64_t FileOffset_ = 0;  // text file: bytes consumed since the reader was made
    ReadError LastError_;
};

} // namespace zel
