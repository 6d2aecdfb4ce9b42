// ZEL_streams: the XML envelope, its writer and its object finder.
#include <zel/ZEL_streams.h>

#include "detail/streams_reader.h"
#include "detail/streams_sources.h"
#include "detail/tag_core.h"

#include <zel/platform/strutil.h>

#include <algorithm>
#include <string_view>
#include <cstdint>
#include <utility>

namespace zel {
namespace {

// ---- Writing ------------------------------------------------------------------------------------

bool NeedsQuotes(const std::string& Value) {
    // An empty value is quoted because written bare it would leave nothing after the "=".
    if (Value.empty()) return true;
    for (char c : Value) {
        // Bytes up to the space (controls and blanks) and the markup characters = " < > & force
        // quotes.
        if (static_cast<unsigned char>(c) <= ' ' || c == '=' || c == '"' || c == '<' || c == '>' ||
            c == '&')
            return true;
    }
    return false;
}

std::string AttribText(const TXMLAttribs& Attribs, bool AlwaysQuoted) {
    std::string text;
    for (const TXMLAttrib& a : Attribs) {
        text += ' ';
        text += a.Name;
        text += '=';
        // Only quoted values pass through EncodeXMLEntities; a bare value is written as it is. For
        // example, the value a b becomes ` name="a b"`, while ab stays ` name=ab`.
        if (AlwaysQuoted || a.Quoted || NeedsQuotes(a.Value)) {
            text += '"';
            text += EncodeXMLEntities(a.Value);
            text += '"';
        } else {
            text += a.Value;
        }
    }
    return text;
}

// ---- Finding an object ----------------------------------------------------------------------------

// The next occurrence of What in Text at or after From, remembering the last search so that a
// line is searched once however many candidate tags it holds.
class ForwardFind {
public:
    explicit ForwardFind(std::string_view What) : What_(What) {}
    std::size_t Next(const std::string& Text, std::size_t From) {
        // A new search runs only the first time, or when the remembered hit lies before From. A
        // remembered npos is returned again. This is correct only while From never decreases for
        // the same Text, which holds because each instance lives for one line and its callers move
        // forward.
        if (!Valid_ || (Last_ != std::string::npos && Last_ < From)) {
            Last_ = Text.find(What_, From);
            Valid_ = true;
        }
        return Last_;
    }

private:
    std::string_view What_;
    std::size_t Last_ = 0;
    bool Valid_ = false;
};

bool EndsElementName(char C) {
    return C == ' ' || C == '>' || C == '/' || static_cast<unsigned char>(C) < ' ';
}

// Reads lines from Src until one holds the start tag of the object; see "Finding an object" in
// the header. On success the rest of that line after the start tag is given back to Src.
template <class Source>
bool FindObjectStart(Source& Src, const std::string& ElementName, const std::string& ID,
                     std::string& Attributes, bool& Empty) {
    std::string key(1, '<');
    key += ToLowerCp1252(ElementName);
    const std::string id = StripLTBlanks(ID);
    std::string line;
    for (;;) {
        line.clear();
        char c = 0;
        // Collects one line, keeping its LF. An empty line means the source is exhausted, because
        // any line read otherwise holds at least one byte.
        while (Src.Next(c)) {
            line.push_back(c);
            if (c == '\n') break;
        }
        if (line.empty()) return false;
        const std::string low = ToLowerCp1252(line);
        ForwardFind close(">");
        ForwardFind signature("vizedaror");
        ForwardFind idAttribute(" id=\"");
        ForwardFind quote("\"");
        std::size_t lastId = std::string::npos;  // the id value last compared, and its result
        bool lastIdMatched = false;
        for (std::size_t at = low.find(key); at != std::string::npos; at = low.find(key, at + 1)) {
            const std::size_t after = at + key.size();
            if (after < low.size() && !EndsElementName(low[after])) continue;
            const std::size_t closeAt = close.Next(low, after);
            // A start tag with no ">" on this line is taken to run to the end of the line.
            const std::size_t tagEnd = closeAt == std::string::npos ? low.size() : closeAt;
            const std::size_t sig = signature.Next(low, after);
            // The signature text, 9 bytes, must lie completely inside this tag. A hit found only
            // in a later tag rejects the current candidate.
            if (sig == std::string::npos || sig + 9 > tagEnd) continue;
            // With an empty id, any object carrying the signature matches.
            if (!id.empty()) {
                const std::size_t idAt = idAttribute.Next(low, after);
                if (idAt == std::string::npos || idAt >= tagEnd) continue;
                // Candidates that reach the same id attribute reuse the earlier comparison instead
                // of decoding the value again.
                if (idAt != lastId) {
                    // 5 is the length of ` id="`. A value without a closing quote runs to the end
                    // of the line.
                    const std::size_t from = idAt + 5;
                    const std::size_t q = quote.Next(low, from);
                    const std::size_t valueEnd = q == std::string::npos ? low.size() : q;
                    // The value is cut from the original line, not the lowered one, then decoded
                    // and compared with EqualAnsiStrings, which ignores case.
                    const std::string value =
                        StripLTBlanks(DecodeXMLEntities(line.substr(from, valueEnd - from)));
                    lastId = idAt;
                    lastIdMatched = EqualAnsiStrings(value, id);
                }
                if (!lastIdMatched) continue;
            }
            std::string attributes = line.substr(after, tagEnd - after);
            // The tag counts as empty only when it is closed on this line by "/>". For example, `
            // sig="x" /` becomes Empty, and the attributes are stored as `sig="x"`.
            Empty = closeAt != std::string::npos && !attributes.empty() && attributes.back() == '/';
            if (Empty) attributes.pop_back();
            Attributes = StripLTBlanks(attributes);
            const std::size_t rest = closeAt == std::string::npos ? line.size() : closeAt + 1;
            // The text after ">" goes back to Src so the next read starts with the object's
            // content. When there is no ">", the whole line has been used and an empty string is
            // put back.
            Src.PutBack(line.substr(rest));
            return true;
        }
    }
}

} // namespace

// ---- TXMLWriter ---------------------------------------------------------------------------------

TXMLWriter::TXMLWriter(TextFile& File, std::optional<int> Indent)
    : File_(&File), Base_(Indent ? std::max(*Indent, 1) : 0) {}

// Each constructor turns a given Indent below 1 into 1, so an explicit 0 still indents by one
// blank. Without an Indent, Base_ is 0.
TXMLWriter::TXMLWriter(Stream& Dest, std::optional<int> Indent)
    : Stream_(&Dest), Base_(Indent ? std::max(*Indent, 1) : 0) {}

TXMLWriter::TXMLWriter(std::string& Text, std::optional<int> Indent)
    : Text_(&Text), Base_(Indent ? std::max(*Indent, 1) : 0) {}

// Only one of the three destinations is set by each constructor; only the string form adds CRLF
// here itself.
void TXMLWriter::Emit(const std::string& Text) {
    if (File_) {
        File_->WriteLine(Text);
    } else if (Stream_) {
        WriteLnStream(*Stream_, Text);
    } else {
        Text_->append(Text);
        Text_->append("\r\n");
    }
}

std::string TXMLWriter::Pad(std::size_t Level) const {
    // Base_ plus two blanks per level. For example, Base_ 4 at level 2 gives 8 blanks.
    return std::string(static_cast<std::size_t>(Base_) + 2 * Level, ' ');
}

// Base_ plus two per open item. With Base_ 1 and two items open, the result is 5.
int TXMLWriter::ChildIndent() const {
    return Base_ + 2 * static_cast<int>(Open_.size());
}

void TXMLWriter::BeginObject(const TXMLEnvelope& Envelope, bool CreateHeader, const std::string& ID,
                             const TXMLAttribs& Extra) {
    // FindObjectStart compares the id within a single line of input, so an ID containing a line
    // break could never be found again.
    if (ID.find_first_of("\r\n") != std::string::npos)
        throw EZELError("TXMLWriter.BeginObject: the ID must not contain line breaks");
    const std::size_t level = Open_.size();
    const std::string comment = "<!-- " + Envelope.ClassName + " / " + Envelope.Product + " -->";
    // The start tag is one line holding sig, vers and id before the Extra attributes, and Extra is
    // always quoted. This gives the finder its signature and ` id="` inside a single line.
    const std::string start = Pad(level) + "<" + Envelope.ElementName + " sig=\"" + XMLSignature +
                              "\" vers=\"" + EncodeXMLEntities(Envelope.Version) + "\" id=\"" +
                              EncodeXMLEntities(ID) + "\"" + AttribText(Extra, true) + ">";
    // With an indentation every line of the object starts with it, the declaration and the empty
    // line included (files of other writers look like that).
    if (CreateHeader) Emit(Pad(level) + "<?xml version=\"1.0\"?>");
    // There are two layouts: the comment as the first child, one level deeper, or an empty line
    // and the comment placed before the start tag.
    if (Envelope.CommentAfterStartTag) {
        Emit(start);
        Emit(Pad(level + 1) + comment);
    } else {
        Emit(Pad(level));
        Emit(Pad(level) + comment);
        Emit(start);
    }
    Open_.push_back({Envelope.ElementName, true});
}

void TXMLWriter::End(bool Object) {
    // The kind on top of the stack must match the call. A mismatch throws and leaves the stack
    // unchanged.
    if (Open_.empty() || Open_.back().Object != Object)
        throw EZELError(std::string("TXMLWriter.") + (Object ? "EndObject" : "EndElement") +
                        ": no " + (Object ? "object" : "element") + " is open");
    // The name is copied before pop_back destroys the entry. The end tag then uses the parent's
    // level, which equals its start tag's level.
    const std::string name = Open_.back().Name;
    Open_.pop_back();
    Emit(Pad(Open_.size()) + "</" + name + ">");
}

void TXMLWriter::EndObject() {
    End(true);
}

void TXMLWriter::Element(const std::string& Name, const TXMLAttribs& Attribs) {
    // The element is self-closing and is never pushed, so it needs no end call. TextElement
    // encodes only the text, never the name.
    Emit(Pad(Open_.size()) + "<" + Name + AttribText(Attribs, false) + " />");
}

void TXMLWriter::TextElement(const std::string& Name, const std::string& Text) {
    Emit(Pad(Open_.size()) + "<" + Name + ">" + EncodeXMLEntities(Text) + "</" + Name + ">");
}

void TXMLWriter::BeginElement(const std::string& Name, const TXMLAttribs& Attribs) {
    Emit(Pad(Open_.size()) + "<" + Name + AttribText(Attribs, false) + ">");
    Open_.push_back({Name, false});
}

void TXMLWriter::EndElement() {
    End(false);
}

// Text is emitted as given, with no entity encoding, at the current level.
void TXMLWriter::Line(const std::string& Text) {
    Emit(Pad(Open_.size()) + Text);
}

// ---- TXMLReader ---------------------------------------------------------------------------------

TXMLReader::TXMLReader(TextFile& File) : File_(&File) {}

TXMLReader::TXMLReader(Stream& Source) : Stream_(&Source) {}

// Pos is 1-based; values below 1 start at the beginning.
TXMLReader::TXMLReader(const std::string& Text, int Pos)
    : Text_(&Text), Index_(Pos < 1 ? 0 : static_cast<std::size_t>(Pos) - 1) {}

template <class Action>
auto TXMLReader::WithSource(Action&& Do) {
    if (Stream_) {
        detail::StreamReader reader(*Stream_);
        auto result = Do(reader);
        reader.Finish();
        return result;
    }
    if (Text_) {
        detail::StringSource source(*Text_, std::min(Index_, Text_->size()));
        auto result = Do(source);
        Index_ = source.Index();
        return result;
    }
    detail::TextFileSource source(*File_, &Pending_);
    auto result = Do(source);
    source.Sync();
    FileOffset_ += source.Offset();
    return result;
}

namespace {

// The 1-based line of byte Offset of a stream (LF bytes before it, plus one); the stream's position
// is kept. Only called for a failed read, so the extra pass costs nothing in the normal case.
int LineAtStreamOffset(Stream& Source, std::int64_t Offset) {
    const std::int64_t Back = Source.Position();
    Source.SetPosition(0);
    std::int64_t Lines = 1;
    std::int64_t Left = Offset;
    char Block[65536];
    while (Left > 0) {
        const std::int64_t Got = Source.Read(Block, std::min<std::int64_t>(Left, sizeof Block));
        if (Got <= 0) break;
        Lines += std::count(Block, Block + Got, '\n');
        Left -= Got;
    }
    Source.SetPosition(Back);
    return static_cast<int>(std::min<std::int64_t>(Lines, INT32_MAX));
}

} // namespace

void TXMLReader::Fail(const std::string& Reason) {
    LastError_.Reason = Reason;
    LastError_.Line = 0;
    if (Stream_) {
        LastError_.Offset = Stream_->Position();
        LastError_.Line = LineAtStreamOffset(*Stream_, LastError_.Offset);
    } else if (Text_) {
        const std::size_t End = std::min(Index_, Text_->size());
        LastError_.Offset = static_cast<std::int64_t>(End);
        // The count is capped at INT32_MAX - 1 so that adding 1 cannot overflow. For a text file,
        // Line stays 0 and only the offset is kept.
        LastError_.Line = 1 + static_cast<int>(std::min<std::ptrdiff_t>(
                                  std::count(Text_->begin(), Text_->begin() + static_cast<std::ptrdiff_t>(End), '\n'),
                                  INT32_MAX - 1));
    } else {
        LastError_.Offset = FileOffset_;
    }
}

bool TXMLReader::FindObject(const std::string& ElementName, const std::string& ID) {
    // Clears everything a previous object left behind, so a failed search never reports stale
    // attributes or errors.
    Damaged_ = false;
    LastError_ = ReadError();
    ObjectAttributes_.clear();
    ObjectIsEmpty_ = false;
    const bool Found = WithSource([&](auto& Src) {
        return FindObjectStart(Src, ElementName, ID, ObjectAttributes_, ObjectIsEmpty_);
    });
    if (!Found) {
        std::string Reason = "no <" + ToLowerCp1252(ElementName) + "> object";
        if (!ID.empty()) Reason += " with id \"" + ID + "\"";
        Fail(Reason + " before the end of the data");
    }
    return Found;
}

int TXMLReader::NextTag(const std::vector<std::string>& Tags, std::string& Attributes,
                        std::string& Contents) {
    const auto Result = WithSource([&](auto& Src) {
        detail::TagReadFlags flags;
        const int result = detail::ReadNextTag(Src, Tags, Attributes, Contents, &flags);
        // Damaged_ stays set across calls until the next FindObject. Within one call, truncation
        // is reported before damage.
        Damaged_ = Damaged_ || flags.Damaged || flags.Truncated;
        return std::make_pair(result, flags);
    });
    // The first fault found is the one reported.
    if (!LastError_.Failed()) {
        if (Result.second.Truncated)
            Fail("the data ends inside a tag or an element");
        else if (Result.second.Damaged)
            Fail("an element has no end tag");
    }
    return Result.first;
}

bool TXMLReader::ReadObject(const std::string& ElementName, const std::string& ID,
                            const std::vector<std::string>& Children,
                            const TXMLChildHandler& OnChild) {
    if (!FindObject(ElementName, ID)) return false;
    // An object written as an empty tag has no children and no end tag to read.
    if (ObjectIsEmpty_) return true;
    std::vector<std::string> tags = Children;
    // For Children {"a","b"}, tags become {"a","b","/obj",""} and endTag is 2. Index 3 (unknown
    // names) is neither kept nor ends the loop.
    const int endTag = static_cast<int>(tags.size());
    std::string endName(1, '/');
    endName += ToLowerCp1252(ElementName);
    tags.push_back(std::move(endName));
    tags.push_back("");  // the placeholder for unknown names
    std::string attributes;
    std::string contents;
    // The children are kept until the object is known to be complete, so that a damaged object
    // changes nothing in the class reading it.
    struct Child {
        int Index;
        std::string Attributes, Contents;
    };
    std::vector<Child> children;
    // Each NextTag consumes at least one byte or reports the end of the data, so this ends.
    for (;;) {
        const int tag = NextTag(tags, attributes, contents);
        if (tag == TagEndOfData) {
            // If NextTag has already recorded a fault, that reason is kept.
            if (!LastError_.Failed()) Fail("the data ends before </" + ToLowerCp1252(ElementName) + ">");
            return false;
        }
        if (tag == endTag) break;
        if (tag < endTag && OnChild) children.push_back({tag, std::move(attributes), std::move(contents)});
    }
    // Damaged_ also covers faults seen before the end tag, even when the end tag was then found.
    if (Damaged_) return false;
    if (OnChild)
        for (const Child& c : children) OnChild(c.Index, c.Attributes, c.Contents);
    return true;
}

} // namespace zel
