// TextFile: a sequential text file, read line by line or character by character, or written
// piece by piece. File readers and writers share one open TextFile, so several objects can be
// written into (or read from) the same file one after the other.
//
//     zel::TextFile F("points.txt");
//     F.OpenWrite();
//     F.WriteLine("3");                      // "3" CR LF
//     F.Close();
//     F.OpenRead();
//     while (!F.AtEnd()) Process(F.ReadLine());
//
// Lines written end with CR LF. Lines read end at LF; a CR right before the LF is dropped, so
// files with LF and with CR LF line ends read alike. A CR anywhere else is data (AtLineEnd() still
// stops at it). Bytes are taken as they are: any value including NUL, no character set
// conversion.
//
// A file is closed, open for reading (OpenRead) or open for writing (OpenWrite, OpenAppend). Calling a
// read function on a file open for writing, a write function on a file open for reading, or any
// of them on a closed file throws EIOError with code 0; failures of the operating system throw
// EIOError with errno and a message naming the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zel {

class FileStream;

class TextFile {
public:
    // A closed text file with no name.
    TextFile();
    // A closed text file with the given name (nothing is opened yet).
    explicit TextFile(const std::string& FileName);
    // Closes the file, writing what is buffered; errors are swallowed here, so call Close()
    // first where a failing write must be noticed.
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Sets the file name, passed to the operating system unchanged. Throws EIOError when the
    // file is open.
    void SetFileName(const std::string& FileName);
    const std::string& FileName() const { return FileName_; }

    // Opens the existing file for reading from its start (closing it first when open).
    void OpenRead();
    // Creates the file, or empties an existing one, and opens it for writing (closing it first
    // when open).
    void OpenWrite();
    // Opens the file for writing at its end, creating it when missing (closing it first when
    // open).
    void OpenAppend();
    // Writes what is buffered and closes the file. Does nothing on a closed file. When the final
    // write fails the file is closed anyway and the EIOError is thrown.
    void Close();
    bool IsOpen() const;

    // Reading. AtEnd and AtLineEnd look at the next byte without consuming it.
    // True when no byte is left to read.
    bool AtEnd();
    // True when the next byte is CR or LF, or at the end of the file.
    bool AtLineEnd();
    // The next byte; at the end of the file returns '\x1A' (the traditional end-of-file mark) and
    // stays at the end, so a loop must test AtEnd() rather than look for '\x1A', which may also be
    // data.
    char ReadChar();
    // The rest of the current line without its line end, and moves to the start of the next
    // line. The last line of a file needs no line end. At the end of the file returns "" (as for
    // an empty line; tell them apart with AtEnd()).
    std::string ReadLine();

    // Writing: bytes are buffered and reach the file when the buffer is full, on Flush and on
    // Close.
    void Write(const std::string& Text);
    void Write(char C);
    // Writes Text followed by CR LF.
    void WriteLine(const std::string& Text = "");
    // Hands the buffered bytes to the operating system. Does nothing for a file open for reading.
    void Flush();

private:
    enum class FileMode { Closed, Input, Output };

    void OpenForOutput(bool Truncate);
    void RequireOpen() const;
    void RequireInput() const;
    void RequireOutput() const;
    // Refills an empty read buffer; false at the end of the file.
    bool FillBuffer();
    // Writes the buffered bytes; the buffer is empty afterwards even when the write fails.
    void FlushBuffer();

    std::string FileName_;
    FileMode Mode_ = FileMode::Closed;
    std::unique_ptr<FileStream> File_;
    std::vector<char> Buffer_;
    std::size_t BufferPos_ = 0;  // next byte to read
    std::size_t BufferEnd_ = 0;  // bytes held (read mode) or waiting to be written (write mode)
};

} // namespace zel
