// The XML envelope: finding and reading objects in arbitrary bytes ends and agrees between string
// and stream sources; any text written through the envelope reads back exactly.
#include "fuzz_target.h"

#include <zel/ZEL_streams.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool Condition) {
    if (!Condition) std::abort();
}

const std::vector<std::string> Children = {"posxy", "caption", "font"};

// Every object "custtextlbl" the reader finds, as the text of its children.
template <class MakeReader>
std::vector<std::string> ReadAll(MakeReader&& Make, std::size_t Size) {
    std::vector<std::string> objects;
    auto reader = Make();
    for (std::size_t i = 0; i <= Size; ++i) {
        std::string seen;
        const bool ok = reader.ReadObject("custtextlbl", "", Children,
                                          [&](int Child, const std::string& Attributes, const std::string& Contents) {
                                              seen += std::to_string(Child) + Attributes + "|" + Contents + "|";
                                          });
        if (!ok && !reader.Damaged()) break;
        objects.push_back(ok ? seen : "damaged:" + seen);
    }
    return objects;
}

} // namespace

ZEL_FUZZ_TARGET(xml_envelope) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    zel::MemoryStream stream;
    zel::WriteStringStream(stream, text);
    stream.SetPosition(0);
    const auto fromString = ReadAll([&] { return zel::TXMLReader(text); }, Size);
    const auto fromStream = ReadAll([&] { return zel::TXMLReader(stream); }, Size);
    Check(fromString == fromStream);

    // Split the bytes into an id, a caption and an attribute value, write them, read them back.
    const std::size_t a = Size / 3, b = 2 * Size / 3;
    std::string id = text.substr(0, a);
    for (char& c : id)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string caption = text.substr(a, b - a);
    const std::string font = text.substr(b);
    std::string written;
    zel::TXMLWriter w(written, Size % 3 == 0 ? std::optional<int>() : std::optional<int>(static_cast<int>(Size % 7)));
    w.BeginObject({.ClassName = "TCustomTextLabel", .ElementName = "custtextlbl"}, Size % 2 == 0, id);
    w.Element("font", {{"name", font}});
    w.TextElement("caption", caption);
    w.EndObject();
    zel::TXMLReader r(written);
    std::string gotCaption = "unset", gotFont = "unset";
    const bool ok = r.ReadObject("custtextlbl", id, Children,
                                 [&](int Child, const std::string& Attributes, const std::string& Contents) {
                                     if (Child == 1) gotCaption = zel::DecodeXMLEntities(Contents);
                                     if (Child == 2) gotFont = zel::ScanForXMLAttrib(Attributes, "name");
                                 });
    Check(ok && gotCaption == caption && gotFont == font);
    return 0;
}
