// The tag readers on arbitrary bytes: the string, stream and text-file forms share one algorithm
// and must give the same steps; every step consumes data, so no loop over them hangs; the tag
// scanning routines and the attribute scanner end on anything.
#include "fuzz_target.h"

#include <zel/ZEL_streams.h>
#include <zel/ZEL_stringl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Tags = {"posxy", "caption", "a", "/a", "/custtextlbl", "dummy"};

void Check(bool Condition) {
    if (!Condition) std::abort();
}

} // namespace

ZEL_FUZZ_TARGET(tag_reader) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    zel::MemoryStream stream;
    zel::WriteStringStream(stream, text);
    stream.SetPosition(0);

    int pos = 1;
    std::string attributes, contents, streamAttributes, streamContents;
    for (std::size_t step = 0;; ++step) {
        Check(step <= text.size());  // each step consumes at least one byte
        const int before = pos;
        const int result = zel::ReadNextTagInString(text, pos, Tags, attributes, contents);
        const int streamResult = zel::ReadNextTagInStream(stream, Tags, streamAttributes, streamContents);
        Check(result == streamResult && attributes == streamAttributes && contents == streamContents);
        Check(stream.Position() == pos - 1);
        if (result == zel::TagEndOfData) break;
        Check(pos > before && result >= 0 && result < static_cast<int>(Tags.size()));
        Check(contents.size() <= text.size());
        (void)zel::ScanForXMLAttrib(attributes, "x");
        (void)zel::ScanForXMLAttrib(attributes, "caption");
    }

    pos = 1;
    for (std::size_t step = 0;; ++step) {
        Check(step <= text.size());
        int endPos = 0;
        std::string name;
        bool isEnd = false;
        const int before = pos;
        if (zel::DetectNextTagInString(text, pos, endPos, Tags, name, isEnd) == zel::TagEndOfData) break;
        Check(pos >= before && endPos >= pos && endPos <= static_cast<int>(text.size()));
        pos = endPos + 1;
    }

    stream.SetPosition(0);
    int index = 0;
    const std::string before = zel::ReadStreamUntilTagList(stream, {"caption", "/a"}, index);
    Check(before.size() <= text.size() && text.compare(0, before.size(), before) == 0);
    stream.SetPosition(0);
    (void)zel::ScanStreamForXMLTag(stream, "a", attributes, contents);
    stream.SetPosition(0);
    zel::MemoryStream extracted;
    const int taken = zel::ExtractFromStream(stream, extracted, {"caption", "a"});
    Check(extracted.Size() <= static_cast<std::int64_t>(text.size()) + 2 * taken);
    return 0;
}
