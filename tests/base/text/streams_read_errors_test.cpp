// A failed XML read says where and why, and leaves the object being read as it was.
#include <zel/ZEL_streams.h>
#include <zel/platform/stream.h>
#include <zel/platform/textfile.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <string>

using namespace zel;

namespace {

// A small persistent object: its values change only in the child handler.
struct Point3 {
    std::string X = "old", Caption = "old";

    bool Read(TXMLReader& R) {
        return R.ReadObject("pt", "", {"x", "caption"},
                            [&](int Child, const std::string& Attr, const std::string& Text) {
                                if (Child == 0) X = ScanForXMLAttrib(Attr, "v");
                                if (Child == 1) Caption = Text;
                            });
    }
};

const std::string Good = "<pt sig=\"VIZEDaror\" vers=\"1.0\" id=\"\">\r\n"
                         "  <x v=7 />\r\n"
                         "  <caption>new</caption>\r\n"
                         "</pt>\r\n";
// Line 3 lost its end tag, and the object's end tag is missing too.
const std::string Damaged = "<pt sig=\"VIZEDaror\" vers=\"1.0\" id=\"\">\r\n"
                            "  <x v=7 />\r\n"
                            "  <caption>new\r\n";

} // namespace

TEST(StreamsReadErrors, DamagedObjectReportsWhereAndWhyAndChangesNothing) {
    {
        Point3 p;
        TXMLReader r(Good);
        EXPECT_TRUE(p.Read(r));
        EXPECT_FALSE(r.LastError().Failed());
        EXPECT_EQ(p.X, "7");
        EXPECT_EQ(p.Caption, "new");
    }
    // The same damage through each kind of source: string, stream, text file.
    const std::string Reason = "the data ends inside a tag or an element";
    {
        Point3 p;
        TXMLReader r(Damaged);
        EXPECT_FALSE(p.Read(r));
        EXPECT_EQ(p.X, "old");  // the complete <x> child was not applied either
        EXPECT_EQ(p.Caption, "old");
        EXPECT_EQ(r.LastError().Reason, Reason);
        EXPECT_EQ(r.LastError().Offset, static_cast<std::int64_t>(Damaged.size()));
        EXPECT_EQ(r.LastError().Line, 4);  // after the third line end
        EXPECT_EQ(r.LastError().Describe(), "line 4 (byte " + std::to_string(Damaged.size()) + "): " + Reason);
    }
    {
        MemoryStream m;
        WriteStringStream(m, "junk\n" + Damaged);
        m.SetPosition(5);
        Point3 p;
        TXMLReader r(m);
        EXPECT_FALSE(p.Read(r));
        EXPECT_EQ(p.Caption, "old");
        EXPECT_EQ(r.LastError().Offset, m.Size());  // absolute, counted from the stream's start
        EXPECT_EQ(r.LastError().Line, 5);
        EXPECT_EQ(m.Position(), m.Size());          // finding the line did not move the stream
    }
    {
        const zel::test::ScratchDir Dir;
        const std::string Name = Dir.File("damaged.xml");
        TextFile f(Name);
        f.OpenWrite();
        f.Write(Damaged);
        f.Close();
        f.OpenRead();
        Point3 p;
        TXMLReader r(f);
        EXPECT_FALSE(p.Read(r));
        EXPECT_EQ(p.X, "old");
        EXPECT_EQ(r.LastError().Reason, Reason);
        EXPECT_EQ(r.LastError().Offset, static_cast<std::int64_t>(Damaged.size()));
    }
}

TEST(StreamsReadErrors, MissingObjectAndLostEndTagHaveTheirOwnReasons) {
    Point3 p;
    TXMLReader none(Good);
    EXPECT_FALSE(none.ReadObject("pt", "P9", {}, nullptr));
    EXPECT_EQ(none.LastError().Reason, "no <pt> object with id \"P9\" before the end of the data");

    const std::string Lost = "<pt sig=\"VIZEDaror\" vers=\"1.0\" id=\"\">\r\n"
                             "  <caption>lost</pt>\r\n"
                             "<pt sig=\"VIZEDaror\" vers=\"1.0\" id=\"\">\r\n"
                             "  <caption>next</caption>\r\n"
                             "</pt>\r\n";
    TXMLReader r(Lost);
    EXPECT_FALSE(p.Read(r));
    EXPECT_EQ(p.Caption, "old");
    EXPECT_FALSE(r.LastError().Reason.empty());
    EXPECT_GT(r.LastError().Offset, 0);
    // The next object is still read, and a successful read clears the error.
    EXPECT_TRUE(p.Read(r));
    EXPECT_EQ(p.Caption, "next");
    EXPECT_FALSE(r.LastError().Failed());
}
