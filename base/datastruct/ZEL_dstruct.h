// ZEL_dstruct: small data structures and byte-level algorithms of the base library.
//
//  - TBitFld       a field of bits 0..Size (selection marks of matrices, tables, grids, maps);
//  - TByteMatrix   a two-dimensional matrix of bytes with bit access;
//  - TFifo         a byte ring buffer;
//  - TRLEncoder    a block-oriented run-length coder;
//  - TStringAccu   distinct strings with occurrence counts;
//  - combinations and permutations of small sets (NextCombination, NextPermutation);
//  - CRC-16 (XMODEM and CCITT-FALSE), CRC-32, SHA-1;
//  - Base64 and the library's ASCII85 variant as stream coders;
//  - IndexOfNearestArrayValue.
//
// Conventions of the whole module:
//   - The classes are components with an owner (<zel/platform/component.h>); none is safe for use
//     from several threads at once. The checksum and coder routines keep no state between calls
//     and may run on several threads at once (on different streams).
//   - Rows, columns and string indexes count from 1; bit numbers of TBitFld, bit numbers inside a
//     byte (0 = least significant) and the positions of a FIFO count from 0.
//   - Out-of-range arguments are ignored as each member states; nothing here throws for them.
//   - When memory for a bit field, byte matrix, string list or coder buffer cannot be obtained,
//     EZELDStructError "Component \"<Name>\": not enough memory on heap" is thrown (for TFifo:
//     "Component \"<Name>\": FIFO structure too large"); the object keeps its previous state
//     (a run-length coder keeps the output it had produced before).
//   - Checksums and digests are of bytes; a std::string is taken as its bytes (cp1252 text is
//     one byte per character).
#pragma once

#include <zel/ZEL_zelbase.h>
#include <zel/platform/component.h>
#include <zel/platform/stream.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zel {

// ------------------------------------------------------------------------------------------------
// Enumerations
// ------------------------------------------------------------------------------------------------

// A bitwise combination a := a op b. The "Not" forms complement b first: loANDNot is a and not b,
// loORNot a or not b, loXORNot a xor not b.
enum TLogicOp : std::uint8_t { loAND, loOR, loXOR, loANDNot, loORNot, loXORNot };

// The start value of CRC16ofBuffer: crcZModem starts from 0 (CRC-16/XMODEM), crcCCITT from $FFFF
// (CRC-16/CCITT-FALSE).
enum TCRC16Mode : std::uint8_t { crcZModem, crcCCITT };

// The states of the run-length decoder: plain data, lead-in seen (the count comes next), count
// seen (the value comes next).
enum TDecodeSt : std::uint8_t { rlData, rlLeadin, rlCnt };

// ------------------------------------------------------------------------------------------------
// TBitFld
// ------------------------------------------------------------------------------------------------

// A field of Size + 1 bits numbered 0..Size (a new field: Size 1000, bits 0..1000, all clear).
// Bit numbers outside 0..Size are ignored by the setters and read as false.
//
// Bits beyond Size never exist: shrinking the field forgets them, so growing it again gives
// clear bits there, and Invert, RandomFill and CombineWith touch bits 0..Size only.
class TBitFld : public Component {
public:
    explicit TBitFld(Component* AOwner = nullptr);

    // The highest bit number (the field holds Size + 1 bits).
    int Size() const { return Size_; }
    // Resizes the field to bits 0..n when n > 0 and n differs from Size; bits 0..min(old, new Size)
    // keep their values, new bits are clear. n <= 0 is ignored. Throws EZELDStructError
    // "... not enough memory on heap" when the memory cannot be had (the field is unchanged).
    void SetSize(int n);

    // Sets (Value true) or clears bit Bit; ignored outside 0..Size.
    void SetBit(int Bit, bool Value);
    // Complements bit Bit; ignored outside 0..Size.
    void ToggleBit(int Bit);
    // The value of bit Bit; false outside 0..Size.
    bool GetBit(int Bit) const;

    // Clears every bit.
    void Clear();
    // Complements every bit 0..Size.
    void Invert();
    // Takes size and bits of Source. Does nothing when Source is nullptr or this field.
    void Clone(const TBitFld* Source);
    // Bit by bit: this := this Op Other (see TLogicOp). Does nothing when the sizes differ.
    void CombineWith(const TBitFld& Other, TLogicOp Op);

    // The number of set bits (0..Size + 1).
    int CountTrueBits() const;
    // The lowest set bit number, -1 when no bit is set.
    int FirstTrueBit() const;
    // Fills List with the numbers of all bits equal to Value, ascending (an empty list when none).
    void MakeListOfBits(TIntArray& List, bool Value) const;

    // Leaves exactly n randomly chosen bits set and all others clear, where n is Percent per cent
    // of the Size + 1 bits, rounded half to even (Percent is clamped to 0..100; NaN counts as 0):
    // RandomFill(100.0) sets every bit. Uses the process-wide generator (<zel/platform/random.h>):
    // positions are drawn uniformly from 0..Size until one in the wrong state is hit; when more
    // than half of the bits are to be set, the field is filled and Size + 1 - n bits are cleared
    // that way instead, so at most half of the bits are ever drawn for.
    void RandomFill(double Percent);
    // The same with the count of set bits given: Count is clamped to 0..Size + 1.
    // On a new field RandomFill(600) leaves exactly 600 of the 1001 bits set.
    void RandomFill(int Count);

    // Copies size and bits from another TBitFld; other sources throw EConversionError.
    void Assign(const Persistent& Source) override;

private:
    // Clears the bits of the last word that lie beyond Size.
    void MaskTail();

    int Size_ = 1000;
    std::vector<std::uint64_t> Words_;  // bit n is bit n % 64 of word n / 64
};

// ------------------------------------------------------------------------------------------------
// TByteMatrix
// ------------------------------------------------------------------------------------------------

// A matrix of NrOfColumns x NrOfRows bytes (a new matrix: 1 x 1, holding 0), addressed
// (column, row), both from 1. New cells are 0.
//
// OnChange is raised once at the end of every call that writes cells (Resize, SetNrCols,
// SetNrRows, SetByte, SetBit, ToggleBit, Fill, MirrorColumns, MirrorRows, Assign); calls that
// change nothing because an argument is out of range raise nothing, and CombineWith never raises it.
class TByteMatrix : public Component {
public:
    explicit TByteMatrix(Component* AOwner = nullptr);

    int NrOfColumns() const { return Cols_; }
    int NrOfRows() const { return Rows_; }
    // Resize(n, NrOfRows) with n below 1 taken as 1.
    void SetNrCols(int n);
    // Resize(NrOfColumns, n) with n below 1 taken as 1.
    void SetNrRows(int n);
    // The property setters; the same as SetNrCols and SetNrRows.
    void SetNrOfColumns(int n) { SetNrCols(n); }
    void SetNrOfRows(int n) { SetNrRows(n); }

    // The value GetByte and GetBit read outside the matrix (initially 0).
    std::uint8_t DefaultValue() const { return DefaultValue_; }
    void SetDefaultValue(std::uint8_t Value) { DefaultValue_ = Value; }

    // Changes the dimensions to Cols x Rows: cells inside both the old and the new bounds keep
    // their values, new cells are 0; raises OnChange and returns true. Returns false and does
    // nothing when the size is unchanged or Cols or Rows is <= 0. Throws EZELDStructError
    // "... not enough memory on heap" when the cells cannot be had (the matrix is unchanged).
    bool Resize(int Cols, int Rows);

    // Writes a cell; ignored outside the matrix.
    void SetByte(int Col, int Row, std::uint8_t Value);
    // Reads a cell; DefaultValue outside the matrix.
    std::uint8_t GetByte(int Col, int Row) const;
    // Sets or clears bit BitNr (0..7, 0 = least significant) of a cell; ignored outside the
    // matrix or for other bit numbers.
    void SetBit(int Col, int Row, int BitNr, bool Value);
    // Complements bit BitNr of a cell; ignored as SetBit.
    void ToggleBit(int Col, int Row, int BitNr);
    // Bit BitNr of a cell; outside the matrix bit BitNr of DefaultValue; false for a bit number
    // outside 0..7.
    bool GetBit(int Col, int Row, int BitNr) const;

    // Sets every cell to Value.
    void Fill(std::uint8_t Value);
    // Reverses the order of the columns (column 1 becomes the last).
    void MirrorColumns();
    // Reverses the order of the rows (row 1 becomes the last).
    void MirrorRows();
    // Cell by cell: this := this Op Other (see TLogicOp). Does nothing when the dimensions differ.
    void CombineWith(const TByteMatrix& Other, TLogicOp Op);

    // Copies dimensions, DefaultValue, cells and the OnChange handler of another TByteMatrix, then
    // raises OnChange (the copied handler); other sources throw EConversionError.
    void Assign(const Persistent& Source) override;

    NotifyEvent OnChange;

private:
    std::size_t Index(int Col, int Row) const;
    bool Inside(int Col, int Row) const;
    void Changed() { CallEvent(OnChange, this); }

    int Cols_ = 1;
    int Rows_ = 1;
    std::uint8_t DefaultValue_ = 0;
    std::vector<std::uint8_t> Cells_;  // row by row: (Col, Row) at (Row - 1) * Cols + Col - 1
};

// ------------------------------------------------------------------------------------------------
// TFifo
// ------------------------------------------------------------------------------------------------

// A byte FIFO (first in, first out) in a ring buffer of Size bytes, holding at most Size - 1 bytes
// (a new FIFO: Size 256, empty).
class TFifo : public Component {
public:
    explicit TFifo(Component* AOwner = nullptr);

    // The ring size; the FIFO holds up to Size - 1 bytes.
    int Size() const { return Size_; }
    // Changes the ring size to n when n >= 2 and n differs from Size; other values are ignored
    // (a ring of one byte could hold nothing). The bytes held stay, in order, as far as they fit:
    // when the FIFO holds more than n - 1 bytes the oldest n - 1 are kept and the newer ones are
    // dropped. Throws EZELDStructError "... FIFO structure too large" when the memory cannot be
    // had (the FIFO is unchanged).
    void SetSize(int n);

    // Appends b and returns true; returns false and stores nothing when the FIFO is full.
    bool PutByte(std::uint8_t b);
    // Appends b. When the FIFO is full the oldest byte is dropped first and the result is true;
    // otherwise the result is false (nothing was dropped).
    bool ForceByte(std::uint8_t b);
    // Removes the oldest byte into b and returns true; false (b unchanged) when empty.
    bool GetByte(std::uint8_t& b);
    // Reads the byte Offset places after the oldest one (0 = the oldest) without removing it;
    // false (b unchanged) when Offset < 0 or Offset >= CountBytes().
    bool SenseByte(int Offset, std::uint8_t& b) const;
    // Puts b back at the output end, so that it is the next byte GetByte returns, and returns
    // true. On a full FIFO it returns false and changes nothing (taking it would lose every byte
    // held).
    bool LoadBack(std::uint8_t b);
    // The number of bytes held (0..Size - 1).
    int CountBytes() const;
    // Empties the FIFO.
    void Clear();

private:
    int Size_ = 256;
    int In_ = 0;   // where the next byte is put
    int Out_ = 0;  // where the oldest byte is
    std::vector<std::uint8_t> Ring_;
};

// ------------------------------------------------------------------------------------------------
// TRLEncoder
// ------------------------------------------------------------------------------------------------

// A run-length coder working in blocks of BufLeng bytes (a new coder: BufLeng 256).
//
// Encoded form: a run of equal bytes is written as three bytes, the lead-in $A5, the count
// (1..255) and the value; a run of one or two bytes that are not $A5 is written as the plain
// bytes. A run of the lead-in value is always written as a triple. An encoding ends with one more
// triple (see Finish), whose count 0 stands for nothing.
//
//     TRLEncoder Coder;                            // encoding
//     TBytes Block;
//     for (each piece of input)
//         if (Coder.Encode(Piece, Piece.size()))
//             while (Coder.CountWaiting() >= Coder.BufLeng()) { Coder.GetResult(Block); Out(Block); }
//     while (Coder.Finish(Block) > 0) Out(Block);   // the rest, in blocks of up to BufLeng bytes
//
// Decoding is the same with Decode(b) for each encoded byte. The coder's output waits in a
// working buffer until collected; the buffer starts with room for 4 x BufLeng bytes and grows
// when more is waiting, so no output is ever lost whatever the calling rhythm.
class TRLEncoder : public Component {
public:
    // The lead-in byte of the encoded form.
    static constexpr std::uint8_t LeadIn = 0xA5;

    explicit TRLEncoder(Component* AOwner = nullptr);

    // The block length of GetResult and Finish.
    int BufLeng() const { return BufLeng_; }
    // Sets the block length to n (n <= 0 is ignored) and empties the working buffer (waiting
    // output is dropped; the pending run and the decoder state stay). Throws EZELDStructError
    // "... not enough memory on heap" when 4 x n bytes cannot be had.
    void SetBufLeng(int n);

    // Encodes the first Count bytes of Buffer (Count is clamped to 0..Buffer.size()) and returns
    // true when at least BufLeng encoded bytes are waiting. The last run stays pending (it may go
    // on in the next call) until a different byte, a count of 255 or Finish ends it.
    bool Encode(const TBytes& Buffer, int Count);
    // Decodes one encoded byte and returns true when at least BufLeng decoded bytes are waiting.
    // A triple writes its value count times (count 0 writes nothing); any byte other than the
    // lead-in outside a triple is written unchanged.
    bool Decode(std::uint8_t b);

    // The number of bytes waiting in the working buffer.
    int CountWaiting() const;
    // The state of the decoder: rlData between triples, rlLeadin or rlCnt inside one (after the
    // last byte of a complete encoding it is rlData; anything else means the input was cut short).
    TDecodeSt DecodeState() const { return State_; }

    // When at least BufLeng bytes wait, Dest becomes the first BufLeng of them, which leave the
    // working buffer; otherwise nothing happens (Dest is unchanged).
    void GetResult(TBytes& Dest);
    // Ends an encoding: when Encode was called since the last Reset or Finish, the pending run
    // is appended as a triple (lead-in, count, value; count 0 when nothing is pending, with the
    // value of the last byte encoded, or 0 when none was). Then Dest becomes up to BufLeng
    // waiting bytes, which leave the working buffer, and their number is returned. While the
    // result equals BufLeng, more may wait: call Finish again (no further triple is appended)
    // until it returns less. After Decode, or on a coder that has not encoded anything, Finish
    // appends nothing and only moves the waiting bytes out the same way (so decoded data never
    // gets an encoder's triple).
    int Finish(TBytes& Dest);
    // Empties the working buffer, forgets the pending run and the last byte, and sets the decoder
    // state to rlData.
    void Reset();

private:
    void Put(std::uint8_t b);
    void PutRepeated(std::uint8_t b, int Count);
    void FlushRun();
    bool Full() const { return CountWaiting() >= BufLeng_; }
    void TakeOut(TBytes& Dest, std::size_t Count);
    [[noreturn]] void OutOfMemory() const;

    int BufLeng_ = 256;
    std::vector<std::uint8_t> Work_;  // waiting output: Work_[Head_ ..]
    std::size_t Head_ = 0;
    int RunCount_ = 0;                // the pending run, 0..254 bytes of RunValue_
    std::uint8_t RunValue_ = 0;
    bool Encoding_ = false;           // Encode was called since the last Reset, Finish or Decode
    TDecodeSt State_ = rlData;
    int DecodeCount_ = 0;             // the count of the triple being decoded
};

// ------------------------------------------------------------------------------------------------
// TStringAccu
// ------------------------------------------------------------------------------------------------

// Distinct strings with an occurrence count each, in order of first appearance. Strings are
// compared exactly (bytes, case-sensitive). Add is O(1) on average.
class TStringAccu : public Component {
public:
    explicit TStringAccu(Component* AOwner = nullptr);

    // Counts S once more: a string already listed has its count incremented, a new one is
    // appended with count 1.
    void Add(const std::string& S);
    // The number of distinct strings.
    int NrOfStrings() const { return static_cast<int>(Strings_.size()); }
    // The string at Index (1..NrOfStrings); "" outside.
    std::string GetString(int Index) const;
    // The count of the string at Index (1..NrOfStrings); 0 outside.
    int GetCount(int Index) const;
    // Empties the list.
    void Clear();

private:
    std::vector<std::string> Strings_;
    std::vector<int> Counts_;
    std::unordered_map<std::string, int> Index_;  // string -> 0-based position
};

// ------------------------------------------------------------------------------------------------
// Combinations and permutations
// ------------------------------------------------------------------------------------------------

// Steps to the next k-combination of 1..N in lexicographic order. Combi[0] holds k and
// Combi[1..k] the current combination in ascending order (start with 1, 2, ..., k). Returns true
// after the step; returns false and leaves Combi unchanged after the last combination
// (N-k+1, ..., N), and also when Combi does not hold k + 1 bytes, k is 0, N is outside 1..255 or
// k > N. With k = 2, N = 3: (1,2) -> (1,3) -> (2,3) -> false.
bool NextCombination(TBytes& Combi, int N);

// Steps to the next permutation of 1..n. Perm[0] holds n and Perm[1..n] the current permutation
// (start with 1, 2, ..., n). From the identity the steps visit all n! permutations, in this
// library's own order (1 2 3 -> 2 1 3 -> 2 3 1 -> 1 3 2 -> 3 1 2 -> 3 2 1), and then return false.
// Returns false and leaves Perm unchanged when there is no next permutation, when n <= 1, when
// Perm does not hold n + 1 bytes, or when Perm[1..n] is not a permutation reachable that way.
//
// One step at level a (first a = n) moves v = n - a + 1 one place to the right within positions
// 1..a; when v is already at position a, the step for level a - 1 is done first and then
// positions 1..a-1 shift right by one with v put at position 1.
bool NextPermutation(TBytes& Perm);

// ------------------------------------------------------------------------------------------------
// Checksums
// ------------------------------------------------------------------------------------------------

// One step of CRC-16 with polynomial $1021, most significant bit first, no reflection:
// table[(CRC shr 8) xor b] xor (CRC shl 8), kept to 16 bits.
std::uint16_t CalcNextCRC16(std::uint8_t b, std::uint16_t CRC);

// The CRC-16 of the first Count bytes of Data (Count clamped to 0..Data.size()), starting from 0
// (crcZModem: CRC-16/XMODEM) or $FFFF (crcCCITT: CRC-16/CCITT-FALSE), without final complement.
// For "123456789": $31C3 (crcZModem), $29B1 (crcCCITT).
std::uint16_t CRC16ofBuffer(const TBytes& Data, int Count, TCRC16Mode Mode);

// One step of the reflected CRC-32 with polynomial $EDB88320: table[(CRC xor b) and $FF] xor
// (CRC shr 8). The register is used as it is: the standard CRC-32 starts it at $FFFFFFFF and
// complements it at the end.
std::uint32_t CalcNextCRC32(std::uint8_t b, std::uint32_t CRC);

// The standard CRC-32 (ISO-HDLC, as in zip and PNG: reflected $EDB88320, register started at
// $FFFFFFFF, result complemented) of the first Count bytes of Data (Count clamped to
// 0..Data.size()). For "123456789": $CBF43926; for no bytes: 0.
std::uint32_t CRC32ofBuffer(const TBytes& Data, int Count);

// Continues a standard CRC-32 over Count more bytes at Data: CRC is the CRC-32 of the bytes so
// far (0 for none) and the result that of all bytes, so
// UpdateCRC32(UpdateCRC32(0, A, n), B, m) is the CRC-32 of A followed by B.
// Data may be nullptr when Count is 0.
std::uint32_t UpdateCRC32(std::uint32_t CRC, const void* Data, std::size_t Count);

// The CRC-32 of the whole file FileName, or 0 when the file cannot be opened or read (0 is also
// the CRC-32 of an empty file: use TryCalcCRC32ofFile to tell the two apart).
std::uint32_t CalcCRC32ofFile(const std::string& FileName);

// The CRC-32 of the whole file into CRC and true; false (CRC unchanged) when the file cannot be
// opened or read.
bool TryCalcCRC32ofFile(const std::string& FileName, std::uint32_t& CRC);

// A SHA-1 digest: 20 bytes, first byte first (the order of the hexadecimal form).
using TSHA1Digest = std::array<std::uint8_t, 20>;

// The SHA-1 digest (FIPS 180-4, the same function as FIPS 180-1) of the bytes of S.
// SHA1FromString("abc") is A9993E36 4706816A BA3E2571 7850C26C 9CD0D89D.
TSHA1Digest SHA1FromString(const std::string& S);
// The SHA-1 digest of the bytes from the current position of Stream to its end; the stream is
// left at its end. Stream errors propagate (EIOError).
TSHA1Digest SHA1FromStream(Stream& Stream);
// The SHA-1 digest of the whole file. Throws EIOError when it cannot be opened or read.
TSHA1Digest SHA1FromFile(const std::string& FileName);
// The 20 bytes in order as 40 upper-case hexadecimal digits.
std::string SHA1DigestToHex(const TSHA1Digest& Digest);

// ------------------------------------------------------------------------------------------------
// Stream coders
//
// The coders read Source from its current position and write to Dest at its position. Stream
// errors propagate (EIOError). After a decoding error Dest holds the bytes of the groups decoded
// before the offending character, and the position of Source is unspecified.
// ------------------------------------------------------------------------------------------------

// Writes the rest of Source in this library's ASCII85 form (stored data; the form never changes):
//   - every group of four bytes is read as a big-endian 32-bit number and written as five base-85
//     digits, most significant first, each digit + 33 (characters "!".."u"); a group of four zero
//     bytes is written "z" instead;
//   - a last group of n = 1..3 bytes is written as the n + 1 base-85 digits of its n-byte
//     big-endian value (not padded: the bytes 0, 1 give "!!\"");
//   - with LineBreaks, CR LF follows every 12th group written in digits ("z" groups do not count);
//   - the end is marked "~>" (no "<~" at the start). An empty source gives "~>".
void EncodeASCII85(Stream& Source, Stream& Dest, bool LineBreaks);

// Result codes of DecodeASCII85.
inline constexpr int ASCII85Ok = 0;
inline constexpr int ASCII85BadChar = -1;      // a character outside "!".."u", "z", "~", CR, LF
inline constexpr int ASCII85ZInGroup = -2;     // "z" inside a group of digits
inline constexpr int ASCII85BadGroup = -3;     // a group whose value does not fit its bytes

// Decodes the ASCII85 form of EncodeASCII85 from Source into Dest. CR and LF are skipped wherever
// they occur; "z" at the start of a group gives four zero bytes; a group of five digits gives four
// bytes. Decoding stops at "~" (and consumes a ">" right after it; Source is left after the
// terminator) or at the end of Source; the k = 2..4 digits before the end form the last group
// and give k - 1 bytes. Returns 0 on success, ASCII85BadChar (-1) for any other character,
// ASCII85ZInGroup (-2) for "z" inside a group, and ASCII85BadGroup (-3) when a group's value
// exceeds what its bytes hold (five digits above 2^32 - 1, k digits above 256^(k-1) - 1) or a
// single digit is left at the end.
int DecodeASCII85(Stream& Source, Stream& Dest);

// Writes the rest of Source in Base64 (RFC 4648 alphabet "A".."Z", "a".."z", "0".."9", "+", "/",
// with "=" padding). The source is taken in blocks of 45 bytes, each giving 60 characters (the
// last block fewer); with LineBreaks every block's characters are followed by CR LF, also those
// of the last one. An empty source writes nothing.
void EncodeBase64(Stream& Source, Stream& Dest, bool LineBreaks);

// Decodes Base64 from Source into Dest. CR and LF are skipped wherever they occur; every group of
// four characters gives three bytes, or two with "=" in the fourth place, or one with "==" in the
// third and fourth. The last group may lack its padding (two or three characters). Returns 0 on
// success and -1 on the first character that cannot stand where it is: a character outside the
// alphabet, "=" in the first or second place of a group, a third-place "=" not followed by "=",
// anything but CR and LF after a padded group, or a single character left at the end.
int DecodeBase64(Stream& Source, Stream& Dest);

// ------------------------------------------------------------------------------------------------
// Searching
// ------------------------------------------------------------------------------------------------

// The 0-based index of the element of Values nearest to x (the smallest absolute difference); the
// first of equally near elements; -1 for an empty array. NaN elements are never nearest; a NaN x
// (or an array of NaN only) gives -1. IndexOfNearestArrayValue(2.5, {1, 2, 3}) == 1.
int IndexOfNearestArrayValue(double x, const TDoubleArray& Values);
// The same for 32-bit integers (differences are computed without overflow).
int IndexOfNearestArrayValue(int x, const TIntArray& Values);

} // namespace zel
