// ZEL_streams: the XML envelope: the exact layout written, indentation, finding objects by element
// and id in text files, streams and strings, hostile text, several objects in one file, and
// damaged files.
#include <zel/ZEL_streams.h>
#include <zel/platform/strutil.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Only the class and element names are given. The layout test shows the defaults this leaves:
// vers="1.0" and the product in the comment line.
const TXMLEnvelope LabelEnvelope{.ClassName = "TCustomTextLabel", .ElementName = "custtextlbl"};

// A small persistent object: what a class of the library does with the helper.
struct Label {
    // FormatShortest writes X and Y without trailing zeros, so 1.5 and 2 appear as "x=1.5 y=2".
    double X = 0, Y = 0;
    std::string Caption;
    std::string Font;

    void Write(TXMLWriter& W, bool CreateHeader, const std::string& ID) const {
        // BeginObject writes the optional header and the start tag carrying the id. The children
        // follow, and EndObject writes the matching end tag.
        W.BeginObject(LabelEnvelope, CreateHeader, ID);
        W.Element("posxy", {{"x", FormatShortest(X)}, {"y", FormatShortest(Y)}});
        W.Element("font", {{"name", Font}});
        // The caption is written as element text, and Read runs it through DecodeXMLEntities to
        // get the original text back.
        W.TextElement("caption", Caption);
        W.EndObject();
    }
    bool Read(TXMLReader& R, const std::string& ID) {
        // Child is the index of the element name in the list passed here: 0 posxy, 1 caption, 2
        // font. It does not depend on the order Write used.
        return R.ReadObject("custtextlbl", ID, {"posxy", "caption", "font"},
                            [this](int Child, const std::string& Attributes, const std::string& Contents) {
                                if (Child == 0) {
                                    TryParseFloat(ScanForXMLAttrib(Attributes, "x"), X);
                                    TryParseFloat(ScanForXMLAttrib(Attributes, "y"), Y);
                                } else if (Child == 1) {
                                    Caption = DecodeXMLEntities(Contents);
                                } else {
                                    Font = ScanForXMLAttrib(Attributes, "name");
                                }
                            });
    }
    friend bool operator==(const Label&, const Label&) = default;
};

// The writer appends to text. A null Indent gives the layout with no leading indent and children
// two blanks in.
std::string Written(const Label& L, bool CreateHeader, const std::string& ID, std::optional<int> Indent) {
    std::string text;
    TXMLWriter w(text, Indent);
    L.Write(w, CreateHeader, ID);
    return text;
}

} // namespace

TEST(StreamsXmlEnvelope, WritesTheDocumentedLayout) {
    const Label l{1.5, 2, "Hello", "Arial"};
    // Without indentation the object starts at the left margin. Children are indented by two
    // blanks, and every line ends in CR LF.
    EXPECT_EQ(Written(l, true, "Lbl1", std::nullopt),
              "<?xml version=\"1.0\"?>\r\n"
              "\r\n"
              "<!-- TCustomTextLabel / ZEL Component Suite -->\r\n"
              "<custtextlbl sig=\"VIZEDaror\" vers=\"1.0\" id=\"Lbl1\">\r\n"
              "  <posxy x=1.5 y=2 />\r\n"
              "  <font name=Arial />\r\n"
              "  <caption>Hello</caption>\r\n"
              "</custtextlbl>\r\n");
    // Indentation 0 counts as 1; every line of the object starts with it, the declaration and the
    // empty line included.
    EXPECT_EQ(Written(l, true, "", 0),
              " <?xml version=\"1.0\"?>\r\n"
              " \r\n"
              " <!-- TCustomTextLabel / ZEL Component Suite -->\r\n"
              " <custtextlbl sig=\"VIZEDaror\" vers=\"1.0\" id=\"\">\r\n"
              "   <posxy x=1.5 y=2 />\r\n"
              "   <font name=Arial />\r\n"
              "   <caption>Hello</caption>\r\n"
              " </custtextlbl>\r\n");
    // A negative indentation also counts as 1. Without the header the object still opens with an
    // empty line, so a single blank line comes before the comment.
    EXPECT_EQ(Written(l, false, "a", -7).substr(0, 7), " \r\n <!-");
}

TEST(StreamsXmlEnvelope, LearnerLayoutNestingAndQuoting) {
    std::string text;
    // Base indentation 3: the object's children sit at 5, and children of the element "modeldata"
    // sit at 7, as ChildIndent reports.
    TXMLWriter w(text, 3);
    w.BeginObject({.ClassName = "TMemBasedLearner", .ElementName = "membasedlearner", .Version = "1.000",
                   .Product = "Quistor", .CommentAfterStartTag = true},
                  true, "M\"1", {{"extra", "v"}});
    w.Element("empty", {});
    // Values that are empty or contain a blank, "=" or special characters are quoted, with "<&>"
    // escaped. "plain" is quoted only because of its third field.
    w.Element("q", {{"a", ""}, {"b", "x y"}, {"c", "1=2"}, {"d", "<&>"}, {"e", "plain", true}});
    w.BeginElement("modeldata");
    EXPECT_EQ(w.ChildIndent(), 7);
    // The nested object is written without a header, so it gets the empty line and the comment at
    // indentation 7.
    w.BeginObject({.ClassName = "TDataTable", .ElementName = "datatable"}, false, "MBLModel");
    w.Line("<raw />");
    w.EndObject();
    w.EndElement();
    w.EndObject();
    EXPECT_EQ(text,
              "   <?xml version=\"1.0\"?>\r\n"
              "   <membasedlearner sig=\"VIZEDaror\" vers=\"1.000\" id=\"M&quot;1\" extra=\"v\">\r\n"
              "     <!-- TMemBasedLearner / Quistor -->\r\n"
              "     <empty />\r\n"
              "     <q a=\"\" b=\"x y\" c=\"1=2\" d=\"&lt;&amp;&gt;\" e=\"plain\" />\r\n"
              "     <modeldata>\r\n"
              "       \r\n"
              "       <!-- TDataTable / ZEL Component Suite -->\r\n"
              "       <datatable sig=\"VIZEDaror\" vers=\"1.0\" id=\"MBLModel\">\r\n"
              "         <raw />\r\n"
              "       </datatable>\r\n"
              "     </modeldata>\r\n"
              "   </membasedlearner>\r\n");
    // All objects are closed at this point, so a further EndObject throws.
    EXPECT_THROW(w.EndObject(), EZELError);
    const std::size_t length = text.size();
    // An id containing a line break is rejected before anything is written, which leaves text at
    // its old length.
    EXPECT_THROW(w.BeginObject(LabelEnvelope, false, "two\nlines"), EZELError);
    EXPECT_EQ(text.size(), length);
    w.BeginElement("x");
    // An element left open blocks EndObject.
    EXPECT_THROW(w.EndObject(), EZELError);

    // The nested object is found inside the contents of its element.
    TXMLReader r(text);
    std::vector<std::string> seen;
    // The id is matched without regard to case after decoding "&quot;", so "m\"1" finds
    // "M&quot;1".
    EXPECT_TRUE(r.ReadObject("membasedlearner", "m\"1", {"modeldata", "q"},
                             [&](int Child, const std::string& Attributes, const std::string& Contents) {
                                 if (Child == 1) {
                                     for (const char* n : {"a", "b", "c", "d", "e"})
                                         seen.push_back(ScanForXMLAttrib(Attributes, n));
                                     return;
                                 }
                                 // The contents of "modeldata" hold the whole nested object, so a
                                 // second reader over that string finds it. A null callback is
                                 // accepted when the children are not needed.
                                 TXMLReader inner(Contents);
                                 EXPECT_TRUE(inner.ReadObject("datatable", "MBLModel", {"raw"}, nullptr));
                                 seen.push_back("table");
                             }));
    EXPECT_EQ(seen, (std::vector<std::string>{"", "x y", "1=2", "<&>", "plain", "table"}));
    EXPECT_EQ(ScanForXMLAttrib(r.ObjectAttributes(), "extra"), "v");
}

TEST(StreamsXmlEnvelope, HostileTextRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
    const std::vector<Label> labels = {
        {0.1, -3e-300, "a < b > c & \"d\" </caption></custtextlbl>", "F\"o<n>t & co"},
        {1e308, 0, "&lt; is not decoded twice: &amp;lt;", " lead and trail "},
        {-0.5, 7, all, all},
        {2, 3, "", ""},
    };
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Objects alternate between the default layout and indentation 4, and only the first one
        // has a header, so the reader must cope with mixed layouts in one text.
        TXMLWriter w(text, i % 2 ? std::optional<int>(4) : std::nullopt);
        labels[i].Write(w, i == 0, "id" + std::to_string(i));
    }
    // In file order with empty ids, then each one by its id.
    TXMLReader sequential(text);
    // With an empty id each Read takes the next object after the previous one. Once all four are
    // read, a further Read fails.
    for (const Label& expected : labels) {
        Label got;
        EXPECT_TRUE(got.Read(sequential, ""));
        EXPECT_EQ(got, expected);
    }
    EXPECT_FALSE(Label().Read(sequential, ""));
    // A fresh reader is made for each id, taken in reverse order with "ID" in upper case, so each
    // object is found by its id alone.
    for (std::size_t i = labels.size(); i-- > 0;) {
        TXMLReader r(text);
        Label got;
        EXPECT_TRUE(got.Read(r, "ID" + std::to_string(i)));
        EXPECT_EQ(got, labels[i]);
    }
}

TEST(StreamsXmlEnvelope, ObjectsShareOneFileAndAreFoundByIdInEachSource) {
    test::ScratchDir dir;
    const std::string name = dir.File("labels.xml");
    TextFile f(name);
    f.OpenWrite();
    const Label a{1, 2, "first", "A"}, b{3, 4, "second", "B"}, c{5, 6, "third", "C"};
    {
        TXMLWriter w(f);
        a.Write(w, true, "Lbl1");
        // The id is written with its surrounding blanks; the reads below show that these are
        // ignored when matching.
        b.Write(w, false, " Lbl2 ");
        c.Write(w, false, "Lbl3");
    }
    f.Close();

    // Open text file: by id (case and surrounding blanks ignored), reading forward only.
    f.OpenRead();
    {
        TXMLReader r(f);
        Label got;
        EXPECT_TRUE(got.Read(r, "lbl2"));
        EXPECT_EQ(got, b);
        EXPECT_TRUE(got.Read(r, ""));  // the next object in the file
        EXPECT_EQ(got, c);
        // A text-file reader only moves forward, and "Lbl1" is behind the current position, so it
        // is not found.
        EXPECT_FALSE(got.Read(r, "Lbl1"));  // behind the position
    }
    f.Close();

    // Stream: the position is left right after each object's end tag.
    MemoryStream m;
    m.LoadFromFile(name);
    {
        TXMLReader r(m);
        Label got;
        EXPECT_TRUE(got.Read(r, "LBL1"));
        EXPECT_EQ(got, a);
        const std::string rest = StreamAsByteString(m);
        // The stream stands right after "</custtextlbl>". The first CR LF ends that line and the
        // second is the empty line that starts the header-less object b.
        EXPECT_EQ(rest.substr(0, 4), "\r\n\r\n");
        m.SetPosition(0);
        EXPECT_TRUE(got.Read(r, "Lbl3"));
        EXPECT_EQ(got, c);
        // After the last object only its closing CR LF is left, which is 2 bytes.
        EXPECT_EQ(m.Position(), m.Size() - 2);
        EXPECT_FALSE(got.Read(r, "Lbl3"));
        // A failed search uses up the rest of the stream.
        EXPECT_EQ(m.Position(), m.Size());
    }

    // String: Pos() moves the same way.
    const std::string text(m.Bytes().begin(), m.Bytes().end());
    TXMLReader r(text);
    Label got;
    EXPECT_TRUE(got.Read(r, "Lbl2"));
    // Pos() is 1-based and stands just after ">", so Pos() - 15 is the 0-based start of the
    // 14-character end tag.
    EXPECT_EQ(text.substr(static_cast<std::size_t>(r.Pos()) - 15, 14), "</custtextlbl>");
    EXPECT_FALSE(got.Read(r, "nope"));
    // After a failed search Pos() is one past the last character.
    EXPECT_EQ(r.Pos(), static_cast<int>(text.size()) + 1);
}

TEST(StreamsXmlEnvelope, FinderMatchesWholeElementNamesSignatureAndId) {
    struct Case {
        std::string Text;
        std::string ID;
        bool Found;
        std::string Attributes;
    };
    // A match needs the whole element name and the signature inside the same tag. The id is
    // decoded and compared without regard to case, and an empty ID accepts any id. Among repeated
    // "<custtextlbl" openings, the one whose tag closes is found.
    const Case cases[] = {
        {"<custtextlbl2 sig=\"VIZEDaror\" id=\"a\">\r\n", "", false, ""},   // another element
        {"<custtextlbl sig=\"other\" id=\"a\">\r\n", "", false, ""},        // no signature
        {"<CUSTTEXTLBL SIG=\"vizedaror\" ID=\"A\">", "a", true, "SIG=\"vizedaror\" ID=\"A\""},
        {"<custtextlbl sig=\"VIZEDaror\" xid=\"a\">", "a", false, ""},      // not the id attribute
        {"<custtextlbl sig=\"VIZEDaror\" id=\"b\"> <custtextlbl sig=\"VIZEDaror\" id=\"a\">", "a", true,
         "sig=\"VIZEDaror\" id=\"a\""},                                        // second tag on the line
        {"<custtextlbl id=\"a\"> sig=\"VIZEDaror\"", "", false, ""},         // signature outside the tag
        {"<custtextlbl sig=\"VIZEDaror\" id=\"&lt;x&gt;\">", "<X>", true, "sig=\"VIZEDaror\" id=\"&lt;x&gt;\""},
        {"<custtextlbl sig=\"VIZEDaror\" id=\"a\"/>", "", true, "sig=\"VIZEDaror\" id=\"a\""},
        {"<custtextlbl<custtextlbl<custtextlbl sig=\"VIZEDaror\">", "", true, "sig=\"VIZEDaror\""},
    };
    for (const Case& c : cases) {
        TXMLReader r(c.Text);
        EXPECT_EQ(r.FindObject("custtextlbl", c.ID), c.Found) << c.Text;
        EXPECT_EQ(r.ObjectAttributes(), c.Attributes) << c.Text;
    }
    const std::string selfClosing = "<custtextlbl sig=\"VIZEDaror\" id=\"a\" />\r\n<caption>x</caption>";
    TXMLReader empty(selfClosing);
    Label got;
    // A self-closing object has no children, so the caption that follows it is not read as its
    // child.
    EXPECT_TRUE(got.Read(empty, "a"));  // self-closing: an object without children
    EXPECT_EQ(got.Caption, "");

    // Children on the start tag's line are read from a text file too (the reader keeps the rest
    // of that line).
    test::ScratchDir dir;
    TextFile f(dir.File("one-line.xml"));
    f.OpenWrite();
    // Both objects are written on one line, which checks that the text-file reader keeps the rest
    // of a line after a start tag.
    f.Write("<custtextlbl sig=\"VIZEDaror\" id=\"a\"><caption>one</caption></custtextlbl>"
            "<custtextlbl sig=\"VIZEDaror\" id=\"b\"><caption>two</caption></custtextlbl>");
    f.Close();
    f.OpenRead();
    TXMLReader r(f);
    EXPECT_TRUE(got.Read(r, ""));
    EXPECT_EQ(got.Caption, "one");
    EXPECT_TRUE(got.Read(r, ""));
    EXPECT_EQ(got.Caption, "two");
}

TEST(StreamsXmlEnvelope, DamagedObjectsNeitherLoopNorSwallowTheNextObject) {
    const Label good{9, 8, "good", "G"};
    const std::string goodText = Written(good, false, "ok", std::nullopt);
    struct Case {
        std::string Damaged;
        std::string Why;
    };
    const Case cases[] = {
        {"<custtextlbl sig=\"VIZEDaror\" id=\"bad\">\r\n  <caption>no end\r\n</custtextlbl>\r\n",
         "an element without its end tag"},
        {"<custtextlbl sig=\"VIZEDaror\" id=\"bad\">\r\n  <posxy x=1 y=2/ >\r\n</custtextlbl>\r\n",
         "a self-closing tag written wrongly"},
    };
    for (const Case& c : cases) {
        // In each damaged case the bad object comes first, so the test shows that reading it fails
        // without passing over the good one after it.
        const std::string text = c.Damaged + goodText;
        TXMLReader r(text);
        Label got;
        EXPECT_FALSE(got.Read(r, "bad")) << c.Why;
        EXPECT_TRUE(got.Read(r, "ok")) << c.Why;
        EXPECT_EQ(got, good) << c.Why;
    }
    // Truncated anywhere before the end tag's ">": the reader reports failure and ends.
    for (std::size_t cut = 0; cut + 2 < goodText.size(); ++cut) {
        const std::string text = goodText.substr(0, cut);
        TXMLReader r(text);
        Label got;
        EXPECT_FALSE(got.Read(r, "ok")) << cut;
    }
    // Through an open text file as well.
    test::ScratchDir dir;
    TextFile f(dir.File("damaged.xml"));
    f.OpenWrite();
    // The same damaged text is read through a text file as well, which reads forward only.
    f.Write(cases[0].Damaged + goodText);
    f.Close();
    f.OpenRead();
    TXMLReader r(f);
    Label got;
    EXPECT_FALSE(got.Read(r, "bad"));
    EXPECT_TRUE(got.Read(r, "ok"));
    EXPECT_EQ(got, good);
}
