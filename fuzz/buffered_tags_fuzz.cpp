// The tag readers on the paths files take: ReadNextTagInStream on a stream read in blocks cut
// short in the header's pattern and ReadNextTagInTextFile on a file (through the text file's
// 64 KiB buffer) give the steps ReadNextTagInString gives on the same bytes, and the stream tag
// routines (scanning for a tag, reading up to a tag, which gives back the bytes after the "<"
// found, and extracting elements) give the same results and positions on that stream as on a
// memory stream read in place.
#include "buffered_support.h"
#include "fuzz_target.h"

#include <zel/ZEL_stringl.h>

namespace {

using zel::fuzz::BufferedInput;
using zel::fuzz::Check;

const std::vector<std::string> Tags = {"posxy", "caption", "a", "/a", "/custtextlbl", "dummy"};

zel::fuzz::ScratchFile& File() {
    static zel::fuzz::ScratchFile file("buffered_tags");
    return file;
}

} // namespace

ZEL_FUZZ_TARGET(buffered_tags) {
    const BufferedInput in(Data, Size);
    const std::int64_t start = in.Start;
    zel::MemoryStream m;
    in.Load(m);
    zel::test::ChunkedStream c(in.Whole, in.Chunks);
    c.SetPosition(start);
    File().Write(in.Text);
    zel::TextFile file(File().Path());
    file.OpenRead();

    // The string reader, the buffered stream and the text file, step by step.
    int pos = 1;
    std::string attributes, contents, streamAttributes, streamContents, fileAttributes, fileContents;
    for (std::size_t step = 0;; ++step) {
        Check(step <= in.Text.size());
        const int result = zel::ReadNextTagInString(in.Text, pos, Tags, attributes, contents);
        Check(zel::ReadNextTagInStream(c, Tags, streamAttributes, streamContents) == result);
        Check(streamAttributes == attributes && streamContents == contents);
        Check(c.Position() == start + pos - 1);
        Check(zel::ReadNextTagInTextFile(file, Tags, fileAttributes, fileContents) == result);
        Check(fileAttributes == attributes && fileContents == contents);
        if (result == zel::TagEndOfData) break;
    }
    Check(file.AtEnd());
    file.Close();

    // Scanning for a tag, repeatedly, from the start.
    const std::string wanted = in.Byte(0) % 2 == 0 ? "a" : "caption";
    c.SetPosition(start);
    for (std::size_t step = 0;; ++step) {
        Check(step <= in.Text.size() + 1);
        std::string attributesM, contentsM, attributesB, contentsB;
        const bool found = zel::ScanStreamForXMLTag(m, wanted, attributesM, contentsM);
        Check(zel::ScanStreamForXMLTag(c, wanted, attributesB, contentsB) == found);
        Check(attributesM == attributesB && contentsM == contentsB && m.Position() == c.Position());
        if (!found || m.Position() == m.Size()) break;
    }

    // Reading up to a tag leaves the stream on its "<"; stepping over that byte finds the next.
    const std::vector<std::string> until = {"caption", "/a", in.Byte(1) % 2 == 0 ? "a" : "posxy"};
    m.SetPosition(start);
    c.SetPosition(start);
    for (std::size_t step = 0;; ++step) {
        Check(step <= in.Text.size() + 1);
        int indexM = 0, indexB = 0;
        const std::string before = zel::ReadStreamUntilTagList(m, until, indexM);
        Check(zel::ReadStreamUntilTagList(c, until, indexB) == before);
        Check(indexM == indexB && m.Position() == c.Position());
        if (indexM == zel::TagEndOfData) break;
        Check(in.Whole[static_cast<std::size_t>(m.Position())] == '<');
        m.Seek(1, zel::SeekFromCurrent);
        c.Seek(1, zel::SeekFromCurrent);
    }

    // Extracting, into a target that already holds bytes, written at a position inside them.
    const std::vector<std::string> names = {"caption", "A"};
    zel::MemoryStream targetM, targetB;
    for (zel::MemoryStream* t : {&targetM, &targetB}) {
        zel::WriteStringStream(*t, in.Header);
        t->SetPosition(static_cast<std::int64_t>(in.Byte(2) % (in.Header.size() + 1)));
    }
    m.SetPosition(start);
    c.SetPosition(start);
    const int taken = zel::ExtractFromStream(m, targetM, names);
    Check(zel::ExtractFromStream(c, targetB, names) == taken);
    Check(targetM.Bytes() == targetB.Bytes() && targetM.Position() == targetB.Position());
    Check(m.Position() == m.Size() && c.Position() == m.Size());
    return 0;
}
