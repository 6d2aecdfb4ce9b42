/*
 * Turns a ReadError into one text: the known parts of its location, then the reason.
 */
#include <zel/platform/readerror.h>

#include <zel/platform/strutil.h>

namespace zel {

std::string ReadError::Describe() const {
    std::string Text;
    if (Line > 0) {
        Text = "line " + FormatInt(Line);
        if (Offset >= 0) Text += " (byte " + FormatInt(Offset) + ")";
        Text += ": ";
    } else if (Offset >= 0) {
        Text = "byte " + FormatInt(Offset) + ": ";
    }
    // With neither Line nor Offset known, only the reason remains.
    return Text + Reason;
}

} // namespace zel
