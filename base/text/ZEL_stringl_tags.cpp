// ZEL_stringl: the tag readers on strings, on the tag algorithm shared with ZEL_streams.
#include <zel/ZEL_stringl.h>

#include "detail/tag_core.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel {
namespace {

// The 0-based start index for a 1-based Pos (Pos < 1 counts as 1).
std::size_t StartIndex(int Pos) {
    // Pos counts from 1, so Pos = 5 gives index 4; Pos 0 or negative starts at index 0.
    return Pos < 1 ? 0 : static_cast<std::size_t>(Pos) - 1;
}

int ToPos(std::size_t Index) {
    return static_cast<int>(Index) + 1;
}

} // namespace

int ReadNextTagInString(const std::string& S, int& Pos, const std::vector<std::string>& Tags,
                        std::string& Attributes, std::string& Contents) {
    detail::StringSource source(S, StartIndex(Pos));
    const int result = detail::ReadNextTag(source, Tags, Attributes, Contents);
    // Pos moves past what ReadNextTag consumed, clamped so that at the end of S it becomes
    // S.size() + 1.
    Pos = ToPos(std::min(source.Index(), S.size()));
    return result;
}

int DetectNextTagInString(const std::string& S, int& Pos, int& EndPos,
                          const std::vector<std::string>& Tags, std::string& TagName,
                          bool& IsEndTag) {
    const std::size_t start = StartIndex(Pos);
    detail::StringSource source(S, start);
    std::string text;
    for (;;) {
        // tagStart is added to start below, so it counts from where this reading began.
        std::int64_t tagStart = 0;
        const detail::TagTextResult r = detail::ReadTagText(source, text, nullptr, &tagStart);
        if (r == detail::TagTextResult::None) break;
        // Tags that IsPassedOverTag accepts are skipped and the scan goes on with the next one.
        if (detail::IsPassedOverTag(text)) continue;
        Pos = ToPos(start + static_cast<std::size_t>(tagStart));
        // A tag with no end in S ends at the string's last character, and its name is taken from
        // the raw text unparsed.
        if (r == detail::TagTextResult::Truncated) {
            EndPos = static_cast<int>(S.size());
            IsEndTag = !text.empty() && text[0] == '/';
            TagName = IsEndTag ? text.substr(1) : text;
            return detail::LookupTag(text, Tags);
        }
        // The 1-based position of the last character read, the tag's closing one.
        EndPos = ToPos(source.Index() - 1);
        detail::ParsedTag tag = detail::ParseTag(text);
        IsEndTag = !tag.Name.empty() && tag.Name[0] == '/';
        TagName = IsEndTag ? tag.Name.substr(1) : tag.Name;
        return detail::LookupTag(tag.Name, Tags);
    }
    // With no tag left, Pos points one past the end of S.
    Pos = ToPos(S.size());
    EndPos = static_cast<int>(S.size());
    TagName.clear();
    IsEndTag = false;
    return TagEndOfData;
}

} // namespace zel
