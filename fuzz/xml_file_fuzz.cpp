// The XML envelope reader on the paths files take, with objects looked up by id:
//   - on the bytes after the header, a reader over a text file (which holds the rest of a start
//     tag's line and reads it first next time), over a stream read in blocks cut short in the
//     header's pattern, over a memory stream and over the string take the same steps (finding
//     objects by id, reading them, single tags) in an order taken from the header, and the streams
//     stand where the string reader stands;
//   - objects written with TXMLWriter into a text file, with ids, captions and fonts cut from the
//     data, read back in order with one reader, and each one by its id with a new reader, which
//     finds the first object whose id equals it (stripped of blanks, without regard to case).
#include "buffered_support.h"
#include "fuzz_target.h"

#include <zel/ZEL_stringl.h>

namespace {

using zel::fuzz::BufferedInput;
using zel::fuzz::Check;

zel::fuzz::ScratchFile& File() {
    static zel::fuzz::ScratchFile file("xml_file");
    return file;
}

const std::vector<std::string> Children = {"posxy", "caption", "font"};
const std::vector<std::string> Tags = {"posxy", "caption", "/custtextlbl", "custtextlbl", ""};

// What one step of a reader gave.
struct Outcome {
    int Result = 0;  // ReadObject / FindObject: 0 or 1; NextTag: the tag index
    bool Damaged = false;
    std::string Text;  // children met, or the tag's attributes and contents
    std::string ObjectAttributes;
    bool ObjectIsEmpty = false;
    bool operator==(const Outcome&) const = default;
    bool AtEnd(int Op) const { return Op == 2 ? Result == zel::TagEndOfData : Result == 0 && !Damaged; }
};

Outcome Step(zel::TXMLReader& R, int Op, const std::string& Element, const std::string& ID) {
    Outcome o;
    if (Op == 0) {
        o.Result = R.ReadObject(Element, ID, Children, [&](int Child, const std::string& A, const std::string& C) {
            o.Text += std::to_string(Child) + A + "|" + C + "|";
        });
    } else if (Op == 1) {
        o.Result = R.FindObject(Element, ID);
    } else {
        std::string attributes, contents;
        o.Result = R.NextTag(Tags, attributes, contents);
        o.Text = attributes + "|" + contents;
    }
    o.Damaged = R.Damaged();
    o.ObjectAttributes = R.ObjectAttributes();
    o.ObjectIsEmpty = R.ObjectIsEmpty();
    return o;
}

// The value of the first id attribute in Text, or "" when there is none.
std::string FirstID(const std::string& Text) {
    const std::size_t at = Text.find("id=\"");
    if (at == std::string::npos) return "";
    const std::size_t from = at + 4;
    const std::size_t end = Text.find('"', from);
    return Text.substr(from, (end == std::string::npos ? Text.size() : end) - from);
}

void ReadFourWays(const BufferedInput& In) {
    File().Write(In.Text);
    zel::TextFile file(File().Path());
    file.OpenRead();
    zel::MemoryStream m;
    In.Load(m);
    zel::test::ChunkedStream c(In.Whole, In.Chunks);
    c.SetPosition(In.Start);
    zel::TXMLReader fromFile(file), fromMemory(m), fromChunks(c), fromString(In.Text);

    const std::string ids[] = {"", "Lbl1", FirstID(In.Text)};
    for (std::size_t step = 0; step <= In.Text.size(); ++step) {
        const unsigned b = In.Byte(step % zel::fuzz::HeaderSize) + static_cast<unsigned>(step / 4);
        const int op = static_cast<int>(b % 3);
        const std::string element = b / 3 % 4 == 3 ? "posxy" : "custtextlbl";
        const std::string& id = ids[b / 12 % 3];
        const Outcome o = Step(fromString, op, element, id);
        Check(Step(fromMemory, op, element, id) == o);
        Check(Step(fromChunks, op, element, id) == o);
        Check(Step(fromFile, op, element, id) == o);
        Check(m.Position() == In.Start + fromString.Pos() - 1 && c.Position() == m.Position());
        if (o.AtEnd(op)) break;
    }
}

// Whether a lookup for ID finds an object written with Written.
bool Matches(const std::string& Written, const std::string& ID) {
    const std::string id = zel::StripLTBlanks(ID);
    return id.empty() || zel::EqualAnsiStrings(zel::StripLTBlanks(Written), id);
}

void WriteAndLookUp(const BufferedInput& In) {
    struct Object {
        std::string ID, Caption, Font;
    };
    const std::size_t count = 1 + In.Byte(0) % 3;
    std::vector<Object> objects;
    const std::size_t share = In.Text.size() / count;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string part = In.Text.substr(k * share, k + 1 == count ? std::string::npos : share);
        const std::size_t a = part.size() / 3, b = 2 * part.size() / 3;
        Object o{part.substr(0, a), part.substr(a, b - a), part.substr(b)};
        for (char& ch : o.ID)
            if (ch == '\r' || ch == '\n') ch = ' ';
        objects.push_back(o);
    }
    {
        zel::TextFile file(File().Path());
        file.OpenWrite();
        const unsigned indent = In.Byte(1) % 4;
        zel::TXMLWriter w(file, indent == 0 ? std::optional<int>() : std::optional<int>(static_cast<int>(indent)));
        for (std::size_t k = 0; k < count; ++k) {
            w.BeginObject({.ClassName = "TCustomTextLabel", .ElementName = "custtextlbl"}, k == 0, objects[k].ID);
            w.Element("font", {{"name", objects[k].Font}});
            w.TextElement("caption", objects[k].Caption);
            w.EndObject();
        }
        file.Close();
    }
    auto read = [](zel::TXMLReader& R, const std::string& ID, std::string& Caption, std::string& Font) {
        Caption = Font = "unset";
        return R.ReadObject("custtextlbl", ID, Children, [&](int Child, const std::string& A, const std::string& C) {
            if (Child == 1) Caption = zel::DecodeXMLEntities(C);
            if (Child == 2) Font = zel::ScanForXMLAttrib(A, "name");
        });
    };
    std::string caption, font;
    // In order, with one reader.
    zel::TextFile file(File().Path());
    file.OpenRead();
    zel::TXMLReader reader(file);
    for (const Object& o : objects) {
        Check(read(reader, o.ID, caption, font));
        Check(caption == o.Caption && font == o.Font);
    }
    Check(!read(reader, "", caption, font));
    // Each by its id, from the start of the file.
    for (const Object& o : objects) {
        std::size_t first = 0;
        while (!Matches(objects[first].ID, o.ID)) ++first;
        file.OpenRead();
        zel::TXMLReader lookup(file);
        Check(read(lookup, o.ID, caption, font));
        Check(caption == objects[first].Caption && font == objects[first].Font);
    }
    file.Close();
}

} // namespace

ZEL_FUZZ_TARGET(xml_file) {
    const BufferedInput in(Data, Size);
    ReadFourWays(in);
    WriteAndLookUp(in);
    return 0;
}
