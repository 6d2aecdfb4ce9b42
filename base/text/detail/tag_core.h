// The one tag algorithm under every tag reader of the library: ReadNextTagInString and
// DetectNextTagInString (ZEL_stringl), ReadNextTagInStream, ReadNextTagInTextFile, the stream tag
// routines and the XML envelope reader (ZEL_streams).
//
// The algorithm works on a byte source, any class with
//     bool Next(char& C);          // the next byte, false at the end of the data
//     std::int64_t Offset() const; // bytes consumed so far
// so the string, stream and text-file readers give the same results on the same bytes.
//
// The rules (the public headers document them for users):
//   - a tag is "<" followed by its text up to and including the next ">"; a "<" met inside the
//     text starts the tag over (the earlier "<" was a stray character of the text around it);
//   - a comment "<!--" ... "-->" ends at "-->" and may contain "<" and ">"; other tags whose text
//     starts with "!" end at the first ">"; tags starting with "!" or "?" (declarations,
//     processing instructions) are passed over;
//   - a tag containing "/>" is self-closing: its name is the text before the first blank (the
//     whole text, "/>" included, when there is no blank), its attributes the text between that
//     blank and "/>" stripped of blanks;
//   - otherwise the name is the text before the first blank (or the text without ">"), the
//     attributes the rest without ">" stripped of blanks; a name that is not empty and does not
//     start with "/" opens contents, which run up to the matching end tag; elements nested in
//     the contents are matched on the way, so "<a><a>x</a></a>" has the contents "<a>x</a>";
//   - an end tag in the contents that closes nothing opened there ends the element as damaged:
//     its own end tag is missing, and the end tag met belongs to an enclosing element;
//   - names are lowered with the cp1252 case tables.
#pragma once

#include <zel/ZEL_stringl.h>
#include <zel/platform/strutil.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel::detail {

// How reading a tag's text ended.
enum class TagTextResult {
    None,       // the data ended before a "<"
    Complete,   // the text ends with its ">"
    Truncated,  // the data ended inside the tag
};

// True for the text of a comment tag ("!--" ...).
inline bool IsCommentText(const std::string& Text) {
    return Text.size() >= 3 && Text[0] == '!' && Text[1] == '-' && Text[2] == '-';
}

// True for tags that are passed over: comments, declarations, processing instructions.
inline bool IsPassedOverTag(const std::string& Text) {
    return !Text.empty() && (Text[0] == '!' || Text[0] == '?');
}

// Skips to the next "<" and reads the tag text after it into Text (">" included when complete).
// Skipped, when given, receives every byte passed over as text: the bytes before the "<" and the
// stray "<"s of restarted tags with what followed them. TagStart, when given, receives the offset
// of the tag's "<".
template <class Source>
TagTextResult ReadTagText(Source& Src, std::string& Text, std::string* Skipped = nullptr,
                          std::int64_t* TagStart = nullptr) {
    char c = 0;
    for (;;) {
        if (!Src.Next(c)) return TagTextResult::None;
        if (c == '<') break;
        if (Skipped) Skipped->push_back(c);
    }
    if (TagStart) *TagStart = Src.Offset() - 1;
    Text.clear();
    for (;;) {
        if (!Src.Next(c)) return TagTextResult::Truncated;
        if (c == '<' && !IsCommentText(Text)) {
            // The earlier "<" was text; this one starts the tag.
            if (Skipped) {
                Skipped->push_back('<');
                Skipped->append(Text);
            }
            if (TagStart) *TagStart = Src.Offset() - 1;
            Text.clear();
            continue;
        }
        Text.push_back(c);
        if (c != '>') continue;
        if (!IsCommentText(Text)) return TagTextResult::Complete;
        if (Text.size() >= 6 && Text.compare(Text.size() - 3, 3, "-->") == 0)
            return TagTextResult::Complete;
    }
}

// A complete tag split into name and attributes.
struct ParsedTag {
    std::string Name;        // lowered; end tags keep their "/"
    std::string Attributes;  // stripped of leading and trailing blanks
    bool OpensContents = false;
};

// Splits the text of a complete tag (ending with ">").
inline ParsedTag ParseTag(const std::string& Text) {
    ParsedTag tag;
    const std::size_t blank = Text.find(' ');
    const bool selfClosing = Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "/>") == 0;
    if (selfClosing) {
        if (blank == std::string::npos) {
            tag.Name = ToLowerCp1252(Text);  // not recognised: the name keeps "/>"
        } else {
            tag.Name = ToLowerCp1252(Text.substr(0, blank));
            tag.Attributes = StripLTBlanks(Text.substr(blank + 1, Text.size() - 2 - (blank + 1)));
        }
        return tag;
    }
    const std::size_t body = Text.size() - 1;  // without ">"
    if (blank != std::string::npos && blank < body) {
        tag.Name = ToLowerCp1252(Text.substr(0, blank));
        tag.Attributes = StripLTBlanks(Text.substr(blank + 1, body - (blank + 1)));
    } else {
        tag.Name = ToLowerCp1252(Text.substr(0, body));
    }
    tag.OpensContents = !tag.Name.empty() && tag.Name[0] != '/';
    return tag;
}

// The index of Name in Tags; the last index when it is not there (0 for an empty list).
inline int LookupTag(const std::string& Name, const std::vector<std::string>& Tags) {
    for (std::size_t i = 0; i < Tags.size(); ++i)
        if (Tags[i] == Name) return static_cast<int>(i);
    return Tags.empty() ? 0 : static_cast<int>(Tags.size()) - 1;
}

// How the contents of an element ended.
enum class ContentsEnd {
    EndTag,     // its end tag was found and consumed
    Truncated,  // the data ended first
    Enclosing,  // an end tag of an enclosing element came first (consumed); the element is damaged
};

// Reads the contents of the element Name (lowered) up to its end tag, which is consumed but not
// part of Contents. For ContentsEnd::Enclosing, EnclosingName receives the lowered name of the end
// tag met ("/name").
template <class Source>
ContentsEnd ReadContents(Source& Src, const std::string& Name, std::string& Contents,
                         std::string& EnclosingName) {
    Contents.clear();
    std::vector<std::string> open;  // elements opened inside the contents, innermost last
    std::string text;
    for (;;) {
        const TagTextResult r = ReadTagText(Src, text, &Contents);
        if (r == TagTextResult::None) return ContentsEnd::Truncated;
        if (r == TagTextResult::Truncated) {
            Contents.push_back('<');
            Contents.append(text);
            return ContentsEnd::Truncated;
        }
        if (!IsPassedOverTag(text)) {
            ParsedTag tag = ParseTag(text);
            if (!tag.Name.empty() && tag.Name[0] == '/') {
                const std::string closed = tag.Name.substr(1);
                std::size_t i = open.size();
                while (i > 0 && open[i - 1] != closed) --i;
                if (i > 0) {
                    open.resize(i - 1);  // closes it and whatever was left open inside it
                } else if (closed == Name) {
                    return ContentsEnd::EndTag;
                } else {
                    EnclosingName = std::move(tag.Name);
                    return ContentsEnd::Enclosing;
                }
            } else if (tag.OpensContents) {
                open.push_back(std::move(tag.Name));
            }
        }
        Contents.push_back('<');
        Contents.append(text);
    }
}

// What a reader met besides its result (for readers that must not report damaged data as read).
struct TagReadFlags {
    bool Damaged = false;    // an element was dropped because its end tag is missing
    bool Truncated = false;  // the data ended inside a tag or inside an element's contents
};

// The reader's one step: the next element. Returns its index in Tags (LookupTag) or
// TagEndOfData; Attributes and Contents as documented for ReadNextTagInString. Flags, when given,
// collects what was met (it is only ever set, never cleared).
template <class Source>
int ReadNextTag(Source& Src, const std::vector<std::string>& Tags, std::string& Attributes,
                std::string& Contents, TagReadFlags* Flags = nullptr) {
    Attributes.clear();
    Contents.clear();
    std::string text;
    for (;;) {
        const TagTextResult r = ReadTagText(Src, text);
        if (r == TagTextResult::None) return TagEndOfData;
        if (IsPassedOverTag(text)) continue;
        if (r == TagTextResult::Truncated) {
            if (Flags) Flags->Truncated = true;
            return LookupTag(text, Tags);  // looked up as it is
        }
        ParsedTag tag = ParseTag(text);
        if (!tag.OpensContents) {
            Attributes = std::move(tag.Attributes);
            return LookupTag(tag.Name, Tags);
        }
        std::string enclosing;
        const ContentsEnd end = ReadContents(Src, tag.Name, Contents, enclosing);
        if (end == ContentsEnd::Enclosing) {
            Contents.clear();
            if (Flags) Flags->Damaged = true;
            return LookupTag(enclosing, Tags);
        }
        if (end == ContentsEnd::Truncated && Flags) Flags->Truncated = true;
        Attributes = std::move(tag.Attributes);
        return LookupTag(tag.Name, Tags);
    }
}

// A byte source over a string from a 0-based index.
class StringSource {
public:
    StringSource(const std::string& S, std::size_t Index) : S_(S), Index_(Index), Start_(Index) {}
    bool Next(char& C) {
        if (Index_ >= S_.size()) return false;
        C = S_[Index_++];
        return true;
    }
    std::int64_t Offset() const { return static_cast<std::int64_t>(Index_ - Start_); }
    std::size_t Index() const { return Index_; }
    void SetIndex(std::size_t Index) { Index_ = Index; }
    // Gives back the last Tail.size() bytes consumed.
    void PutBack(const std::string& Tail) { Index_ -= Tail.size(); }

private:
    const std::string& S_;
    std::size_t Index_;
    std::size_t Start_;
};

} // namespace zel::detail
