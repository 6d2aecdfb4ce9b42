// Demo section of the text streams: two objects of a small class written into one XML file with
// the envelope helper, the second read back by its id, and a few stream scanners.
#include "demo.h"

#include <zel/ZEL_streams.h>
#include <zel/ZEL_stringl.h>
#include <zel/platform/strutil.h>
#include <zel/platform/textfile.h>

#include <string>

namespace {

using namespace zel;

// A measuring station: what a persistent class of the library writes and reads.
struct Station {
    // Field order matters: the brace initialisers in EnvelopeSection fill Name, Lat, Long and Note
    // in this order.
    std::string Name;
    double Lat = 0, Long = 0;
    std::string Note;

    // Writer and reader share this envelope, so the reader looks for the same element name the
    // writer wrote.
    static inline const TXMLEnvelope Envelope{.ClassName = "TStation", .ElementName = "station"};

    // EnvelopeSection passes CreateHeader as true for the first object and false for the second;
    // ID marks the element so a reader can pick it out.
    void WriteToOpenXMLFile(TextFile& F, bool CreateHeader, const std::string& ID) const {
        TXMLWriter w(F);
        w.BeginObject(Envelope, CreateHeader, ID);
        w.Element("position", {{"lat", strff(Lat, 1, 4)}, {"long", strff(Long, 1, 4)}});
        w.TextElement("name", Name);
        w.TextElement("note", Note);
        w.EndObject();
    }

    // Returns whether the element with ID was found; the callback gets each child as its index in
    // the list given here, so the list and the switch must keep the same order.
    bool ReadFromOpenXMLFile(TextFile& F, const std::string& ID) {
        TXMLReader r(F);
        return r.ReadObject(Envelope.ElementName, ID, {"position", "name", "note"},
                            [this](int Child, const std::string& Attributes, const std::string& Contents) {
                                switch (Child) {
                                    case 0:
                                        TryParseFloat(ScanForXMLAttrib(Attributes, "lat"), Lat);
                                        TryParseFloat(ScanForXMLAttrib(Attributes, "long"), Long);
                                        break;
                                    case 1: Name = DecodeXMLEntities(Contents); break;
                                    // Index 2, the note; any other index also lands here.
                                    default: Note = DecodeXMLEntities(Contents); break;
                                }
                            });
    }
};

void EnvelopeSection(const std::string& Output) {
    const std::string name = Output + "/stations.xml";
    TextFile f(name);
    f.OpenWrite();
    Station{"Sonnblick", 47.0542, 12.9578, "summit station"}.WriteToOpenXMLFile(f, true, "st1");
    // Quote, < and & in the text; the reader decodes entities for name and note.
    Station{"Graz \"Uni\"", 47.0779, 15.4495, "roof < 20 m & windy"}.WriteToOpenXMLFile(f, false, "st2");
    f.Close();

    demo::Say("wrote two stations into " + name + ":");
    f.OpenRead();
    while (!f.AtEnd()) demo::Say("  | " + f.ReadLine());
    f.Close();

    f.OpenRead();
    Station second;
    // Asks in upper case for the id that was written as "st2"; the printed found or not found
    // shows how the reader matches ids.
    const bool found = second.ReadFromOpenXMLFile(f, "ST2");
    f.Close();
    demo::Say(std::string("read back by id \"ST2\": ") + (found ? "found" : "not found") + ", name \"" +
              second.Name + "\", note \"" + second.Note + "\", at " + strff(second.Lat, 1, 4) + " / " +
              strff(second.Long, 1, 4));

    // A damaged copy: the file ends inside the second station. The read fails, says where and
    // why, and the station it was reading into keeps its values.
    const std::string damagedName = Output + "/stations_damaged.xml";
    TextFile d(damagedName);
    d.OpenWrite();
    // Written by hand with no closing note, station or end of document, so the reader runs out of
    // data inside the element.
    d.Write("<station sig=\"VIZEDaror\" vers=\"1.0\" id=\"st3\">\r\n  <name>Rax</name>\r\n  <note>cut off");
    d.Close();
    d.OpenRead();
    TXMLReader r(d);
    const bool ok = r.ReadObject("station", "st3", {"name", "note"},
                                 [&](int Child, const std::string&, const std::string& Contents) {
                                     // Only the name is stored, without entity decoding.
                                     if (Child == 0) second.Name = Contents;
                                 });
    d.Close();
    demo::Say(std::string("a damaged file: ") + (ok ? "read" : "not read") + " (" + r.LastError().Describe() +
              "), the station still reads \"" + second.Name + "\"");
}

// Works in memory only, so the output folder is not used.
void ScannersSection(const std::string&) {
    MemoryStream m;
    // Three numbers, then a line break: the second uses a decimal comma, and 4294967297 is 2^32 +
    // 1, which wraps to 1 as the printed note says.
    WriteStringStream(m, "  -12.5e2; 1,25 4294967297 rest of the line\r\nnext line");
    // Rewinds so the scanners read what was just written.
    m.SetPosition(0);
    const double a = ScanStreamFPNum(m, true, dsDot);
    const double b = ScanStreamFPNum(m, true, dsBoth);
    const int c = ScanStreamDecimal(m);
    bool eos = false;
    const std::string rest = ReadLnStream(m, eos, 0);
    demo::Say("scanned " + FormatShortest(a) + ", " + FormatShortest(b) + " and " + FormatInt(c) +
              " (decimal integers wrap modulo 2^32); the line goes on with \"" + rest + "\"");
    std::string attributes, contents;
    int pos = 1;
    // The input has a start tag whose end never comes, followed by a different end tag.
    const int tag = ReadNextTagInString("<caption>no end</custtextlbl>", pos,
                                        {"caption", "/custtextlbl", "dummy"}, attributes, contents);
    demo::Say("an element without its end tag is dropped: the reader returns tag " + FormatInt(tag) +
              " (\"/custtextlbl\") instead of swallowing the rest");
}

// Orders 220 and 230 place these after the string sections (200, 210) and before the vector ones
// (500, 510).
const demo::Register r1("XML envelope: two objects in one file", &EnvelopeSection, 220);
const demo::Register r2("Stream scanners and tag readers", &ScannersSection, 230);

} // namespace
