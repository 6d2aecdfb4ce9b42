// ZEL_streams: the tag readers on streams and text files and the stream tag routines, all on the
// tag algorithm shared with ZEL_stringl (detail/tag_core.h).
#include <zel/ZEL_streams.h>

#include "detail/streams_reader.h"
#include "detail/streams_sources.h"
#include "detail/tag_core.h"

#include <zel/platform/strutil.h>

#include <algorithm>

namespace zel {
namespace {

using detail::StreamReader;

// A source that keeps a copy of every byte it hands out, for routines that return raw text.
template <class Source>
class RecordingSource {
public:
    // RecordingSource wraps another source and appends every byte it passes on to Record, so the
    // raw text of a span can be returned later.
    explicit RecordingSource(Source& Src) : Src_(Src) {}
    bool Next(char& C) {
        if (!Src_.Next(C)) return false;
        Record.push_back(C);
        return true;
    }
    std::int64_t Offset() const { return Src_.Offset(); }
    // Starts a new record at the current offset.
    void Restart() {
        Record.clear();
        RecordStart = Src_.Offset();
    }

    std::string Record;
    std::int64_t RecordStart = 0;

private:
    Source& Src_;
};

// The comparison is exact and case-sensitive, so callers lower-case the names they pass in.
bool Contains(const std::vector<std::string>& Names, const std::string& Name) {
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

} // namespace

// The search itself is the shared ReadNextTag; the StreamReader is finished once it returns.
int ReadNextTagInStream(Stream& Source, const std::vector<std::string>& Tags,
                        std::string& Attributes, std::string& Contents) {
    StreamReader reader(Source);
    const int result = detail::ReadNextTag(reader, Tags, Attributes, Contents);
    reader.Finish();
    return result;
}

// The text file is read through a TextFileSource, with no finishing step afterwards.
int ReadNextTagInTextFile(TextFile& File, const std::vector<std::string>& Tags,
                          std::string& Attributes, std::string& Contents) {
    detail::TextFileSource source(File);
    return detail::ReadNextTag(source, Tags, Attributes, Contents);
}

// Both outputs are cleared first. On a false result they are always empty, because Contents is
// only kept when the tag is found.
bool ScanStreamForXMLTag(Stream& Source, const std::string& TagName, std::string& Attributes,
                         std::string& Contents) {
    Attributes.clear();
    Contents.clear();
    const std::string wanted = ToLowerCp1252(TagName);
    StreamReader reader(Source);
    std::string text;
    bool found = false;
    for (;;) {
        const detail::TagTextResult r = detail::ReadTagText(reader, text);
        if (r == detail::TagTextResult::None) break;
        if (detail::IsPassedOverTag(text)) continue;
        // A truncated tag text ends the search. It counts as found only if the whole text equals
        // the lower-cased name, and then no attributes or contents are given.
        if (r == detail::TagTextResult::Truncated) {
            found = text == wanted;  // looked up as it is, like the tag readers do
            break;
        }
        detail::ParsedTag tag = detail::ParseTag(text);
        if (tag.Name != wanted) continue;  // its contents are scanned for nested elements
        // If an enclosing end tag comes before this tag's own end, the element is treated as
        // damaged. Its contents are dropped and the search continues after it.
        if (tag.OpensContents) {
            std::string enclosing;
            if (detail::ReadContents(reader, tag.Name, Contents, enclosing) ==
                detail::ContentsEnd::Enclosing) {
                Contents.clear();  // damaged: passed over, the search goes on
                continue;
            }
        }
        Attributes = std::move(tag.Attributes);
        found = true;
        break;
    }
    reader.Finish();
    return found;
}

// Index becomes the position in Tags of the first tag whose parsed name equals an entry exactly,
// or TagEndOfData if the data ends first. The text read before that tag is returned.
std::string ReadStreamUntilTagList(Stream& Source, const std::vector<std::string>& Tags,
                                   int& Index) {
    Index = TagEndOfData;
    StreamReader reader(Source);
    std::string before;  // everything consumed before the current tag
    std::string text;
    for (;;) {
        std::int64_t tagStart = 0;
        const detail::TagTextResult r = detail::ReadTagText(reader, text, &before, &tagStart);
        if (r == detail::TagTextResult::None) break;
        if (r == detail::TagTextResult::Complete && !detail::IsPassedOverTag(text)) {
            const detail::ParsedTag tag = detail::ParseTag(text);
            const auto it = std::find(Tags.begin(), Tags.end(), tag.Name);
            if (it != Tags.end()) {
                Index = static_cast<int>(it - Tags.begin());
                // Repositioning to tagStart leaves the found tag unread, so the next read starts
                // at its "<".
                reader.Reposition(tagStart);  // on its "<"
                break;
            }
        }
        // Unwanted, passed-over and truncated tags go back into the returned text with their "<",
        // so it keeps the source text.
        before.push_back('<');
        before.append(text);
    }
    reader.Finish();
    return before;
}

// Each complete element whose lower-cased name is in Names is written to Target with CRLF after
// it. The count of elements written is returned.
int ExtractFromStream(Stream& Source, MemoryStream& Target, const std::vector<std::string>& Names) {
    std::vector<std::string> wanted;
    for (const std::string& name : Names) wanted.push_back(ToLowerCp1252(name));
    StreamReader reader(Source, 4096);
    RecordingSource<StreamReader> recorder(reader);
    std::string text;
    std::string contents;
    int taken = 0;
    for (;;) {
        recorder.Restart();
        std::int64_t tagStart = 0;
        const detail::TagTextResult r = detail::ReadTagText(recorder, text, nullptr, &tagStart);
        if (r == detail::TagTextResult::None) break;
        if (r == detail::TagTextResult::Truncated || detail::IsPassedOverTag(text)) continue;
        const detail::ParsedTag tag = detail::ParseTag(text);
        // End tags and nameless tags are never taken.
        if (tag.Name.empty() || tag.Name[0] == '/' || !Contains(wanted, tag.Name)) continue;
        if (tag.OpensContents) {
            std::string enclosing;
            if (detail::ReadContents(recorder, tag.Name, contents, enclosing) !=
                detail::ContentsEnd::EndTag)
                continue;  // damaged or cut off: not taken
        }
        // The slice starts at the tag's "<". For example, with RecordStart 100 and tagStart 112,
        // from is 12, so the 12 bytes of text before the tag are dropped.
        const std::size_t from = static_cast<std::size_t>(tagStart - recorder.RecordStart);
        WriteStringStream(Target, recorder.Record.substr(from) + "\r\n");
        ++taken;
    }
    reader.Finish();
    return taken;
}

} // namespace zel
