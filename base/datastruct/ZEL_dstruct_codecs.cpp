// ZEL_dstruct: the Base64 (RFC 4648) and ASCII85 stream coders.
#include <zel/ZEL_dstruct.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace zel {
namespace {

// ---- Buffered access to the streams -----------------------------------------------------------------

// Input is read in blocks of this many bytes: a multiple of 45 (one Base64 line) and of 4 (one
// ASCII85 group), so only the last block of a stream holds a partial line or group.
constexpr std::size_t InBlock = 45 * 4 * 364;  // 65520

// Reads the source block by block. A memory stream (other than the destination) is read in
// place, without copying its bytes.
class Input {
public:
    Input(Stream& Source, const Stream& Dest)
        : Source_(Source), Memory_(&Source != &Dest ? dynamic_cast<MemoryStream*>(&Source) : nullptr) {
        if (Memory_ == nullptr) Buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(InBlock);
    }
    // Points Block at the next InBlock bytes (fewer only at the end of the stream, the Stream
    // contract) and returns their count; 0 at the end. The block stays valid until the next call
    // or until the source is changed.
    std::size_t Next(const std::uint8_t*& Block) {
        if (Memory_ != nullptr) {
            const std::int64_t position = Memory_->Position();
            const std::int64_t left = Memory_->Size() - position;
            if (left <= 0) return 0;
            const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(InBlock)));
            Block = Memory_->Memory() + position;
            Memory_->Seek(static_cast<std::int64_t>(n), SeekFromCurrent);
            return n;
        }
        const std::int64_t got = Source_.Read(Buffer_.get(), static_cast<std::int64_t>(InBlock));
        Block = Buffer_.get();
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

private:
    Stream& Source_;
    MemoryStream* Memory_;
    std::unique_ptr<std::uint8_t[]> Buffer_;
};

// The bytes left in Source from its position on (0 at or beyond the end).
std::int64_t BytesLeft(const Stream& Source) {
    return std::max<std::int64_t>(Source.Size() - Source.Position(), 0);
}

// Collects output in a block and writes it to the stream in large pieces. The coder says how many
// bytes it expects to write (from the input length): the block is not much larger, and a memory
// stream (other than the source) is given the room for all of them at once, so it allocates once
// and each byte is copied in once (nothing is zero-filled first). Where a memory stream already
// holds bytes at the writing position, the coder writes over them in place. When the stream ends
// up with much more room than bytes (the coder wrote less than it expected), Finish gives the
// surplus back.
class Output {
public:
    Output(Stream& Dest, const Stream& Source, std::int64_t Expected)
        : Dest_(Dest), Expected_(std::max<std::int64_t>(Expected, 0)) {
        Memory_ = &Dest != &Source ? dynamic_cast<MemoryStream*>(&Dest) : nullptr;
        if (Memory_ != nullptr) {
            CapacityBefore_ = Memory_->Capacity();
            At_ = Memory_->Position();
            // An expectation beyond the int64 range is left to the writes, which fail there.
            if (Expected_ <= std::numeric_limits<std::int64_t>::max() - At_) Memory_->Reserve(At_ + Expected_);
        }
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    // A coder left by an exception still leaves what it produced in a memory stream, as the
    // bytes written before the failure are in any other stream.
    ~Output() {
        if (Memory_ == nullptr) return;
        try {
            Flush();
        } catch (...) {
        }
    }
    // Room for at least Count more bytes (Count <= Capacity) for the next Commit; valid until the
    // next Reserve.
    std::uint8_t* Reserve(std::size_t Count) {
        InPlace_ = Memory_ != nullptr && Used_ == 0 && At_ <= Memory_->Size() &&
                   Count <= static_cast<std::uint64_t>(Memory_->Size() - At_);
        if (InPlace_) return Memory_->Memory() + At_;
        if (Used_ + Count > Size_) {
            Flush();
            if (Count > Size_) {
                // A little more than expected: a coder reserves its room per input block by a bound.
                const std::size_t first =
                    static_cast<std::size_t>(std::min(Expected_, static_cast<std::int64_t>(Capacity) - 64)) + 64;
                const std::size_t size = Size_ == 0 ? first : std::min(2 * Size_, Capacity);
                Buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(std::max(Count, size));
                Size_ = std::max(Count, size);
            }
        }
        return Buffer_.get() + Used_;
    }
    void Commit(std::size_t Count) {
        if (InPlace_) At_ += static_cast<std::int64_t>(Count);
        else Used_ += Count;
    }
    void Put(std::uint8_t b) {
        *Reserve(1) = b;
        Commit(1);
    }
    // Makes everything written so far part of the stream, with the position after it.
    void Flush() {
        if (Memory_ != nullptr) Memory_->Seek(At_, SeekFromStart);
        if (Used_ > 0) Dest_.WriteExactly(Buffer_.get(), static_cast<std::int64_t>(Used_));
        At_ += static_cast<std::int64_t>(Used_);
        Used_ = 0;
    }
    // The coder's last call: Flush, and a memory stream's surplus room given back.
    void Finish() {
        Flush();
        if (Memory_ == nullptr) return;
        // Room this call added that is more than an eighth of the bytes and more than a few KiB:
        // given back (a vector growing by itself may keep as much as it holds).
        const std::int64_t capacity = Memory_->Capacity(), size = Memory_->Size();
        const std::int64_t surplus = capacity - size;
        if (capacity > CapacityBefore_ && surplus > 4096 && surplus > size / 8) Memory_->ShrinkToSize();
    }

    static constexpr std::size_t Capacity = 128 * 1024;  // the largest block

private:
    Stream& Dest_;
    std::int64_t Expected_;
    MemoryStream* Memory_ = nullptr;  // Dest, when it is a memory stream other than the source
    std::int64_t CapacityBefore_ = 0;
    std::int64_t At_ = 0;             // memory stream: where the next byte goes
    bool InPlace_ = false;            // the last Reserve gave room in the stream's own bytes
    std::unique_ptr<std::uint8_t[]> Buffer_;
    std::size_t Size_ = 0;  // bytes in Buffer_
    std::size_t Used_ = 0;  // bytes collected in Buffer_
};

// ---- Base64 -------------------------------------------------------------------------------------------

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t Base64LineBytes = 45;  // 60 characters

// The characters EncodeBase64 writes for Bytes bytes: four per three bytes ("=" padded), and CR LF
// after each line of up to 45 bytes when LineBreaks.
constexpr std::int64_t Base64EncodedSize(std::int64_t Bytes, bool LineBreaks) {
    const std::int64_t lines = (Bytes + 44) / 45;
    return (Bytes + 2) / 3 * 4 + (LineBreaks ? 2 * lines : 0);
}

// The two characters of every 12-bit value, first character in the low byte, so that one 16-bit
// store writes them in order (x86-64 is little-endian).
constexpr std::array<std::uint16_t, 4096> MakeBase64Pairs() {
    std::array<std::uint16_t, 4096> t{};
    for (unsigned i = 0; i < 4096; ++i)
        t[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(Base64Alphabet[i >> 6]) |
                                          static_cast<unsigned char>(Base64Alphabet[i & 63]) << 8);
    return t;
}
constexpr std::array<std::uint16_t, 4096> Base64Pairs = MakeBase64Pairs();

// Decoding classes of the input bytes: 0..63 the value of an alphabet character, and three marks
// with bit 6 or 7 set, so that one test of four values ORed together finds any of them.
constexpr std::uint8_t B64Pad = 0x40;      // '='
constexpr std::uint8_t B64Skip = 0x41;     // CR, LF
constexpr std::uint8_t B64Invalid = 0xFF;  // everything else

constexpr std::array<std::uint8_t, 256> MakeBase64Values() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = B64Invalid;
    for (unsigned i = 0; i < 64; ++i) t[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<std::uint8_t>(i);
    t['='] = B64Pad;
    t['\r'] = B64Skip;
    t['\n'] = B64Skip;
    return t;
}
constexpr std::array<std::uint8_t, 256> Base64Values = MakeBase64Values();

// Encodes n bytes into Out (4 * ceil(n / 3) characters, "=" padded) and returns the count.
std::size_t Base64EncodeRun(const std::uint8_t* In, std::size_t n, std::uint8_t* Out) {
    std::uint8_t* o = Out;
    std::size_t i = 0;
    // Six bytes (48 bits, four 12-bit values) per step, read as one 8-byte load while 8 bytes remain.
    for (; i + 8 <= n; i += 6, o += 8) {
        std::uint64_t v;
        std::memcpy(&v, In + i, 8);
        v = __builtin_bswap64(v) >> 16;
        const std::uint64_t chars = static_cast<std::uint64_t>(Base64Pairs[(v >> 36) & 0xFFF]) |
                                    static_cast<std::uint64_t>(Base64Pairs[(v >> 24) & 0xFFF]) << 16 |
                                    static_cast<std::uint64_t>(Base64Pairs[(v >> 12) & 0xFFF]) << 32 |
                                    static_cast<std::uint64_t>(Base64Pairs[v & 0xFFF]) << 48;
        std::memcpy(o, &chars, 8);
    }
    for (; i + 3 <= n; i += 3, o += 4) {
        const unsigned v = static_cast<unsigned>(In[i]) << 16 | static_cast<unsigned>(In[i + 1]) << 8 | In[i + 2];
        const std::uint16_t a = Base64Pairs[v >> 12], b = Base64Pairs[v & 0xFFF];
        std::memcpy(o, &a, 2);
        std::memcpy(o + 2, &b, 2);
    }
    if (i < n) {
        const unsigned b0 = In[i];
        const unsigned b1 = i + 1 < n ? In[i + 1] : 0;
        o[0] = static_cast<std::uint8_t>(Base64Alphabet[b0 >> 2]);
        o[1] = static_cast<std::uint8_t>(Base64Alphabet[((b0 & 3) << 4) | (b1 >> 4)]);
        o[2] = i + 1 < n ? static_cast<std::uint8_t>(Base64Alphabet[(b1 & 15) << 2]) : '=';
        o[3] = '=';
        o += 4;
    }
    return static_cast<std::size_t>(o - Out);
}

// ---- ASCII85 -------------------------------------------------------------------------------------------

constexpr int A85GroupsPerLine = 12;
constexpr std::uint8_t A85First = '!';  // digit 0
constexpr std::uint8_t A85Last = 'u';   // digit 84

// The characters EncodeASCII85 writes for Bytes bytes when no group of four is all zeros ("z"
// makes it shorter): five digits per group, k + 1 for a last group of k bytes, CR LF after every
// 12 groups when LineBreaks, and the terminator "~>".
constexpr std::int64_t ASCII85EncodedSize(std::int64_t Bytes, bool LineBreaks) {
    const std::int64_t groups = (Bytes + 3) / 4;
    const std::int64_t digits = Bytes / 4 * 5 + (Bytes % 4 != 0 ? Bytes % 4 + 1 : 0);
    return digits + (LineBreaks ? groups / A85GroupsPerLine * 2 : 0) + 2;
}

// The most characters one input block of n bytes gives, the line ends included: its groups may
// complete one more line than they fill, since a line runs on from the block before.
constexpr std::size_t ASCII85BlockBound(std::size_t n) {
    const std::size_t groups = (n + 3) / 4;
    return groups * 5 + (groups / A85GroupsPerLine + 1) * 2;
}

// Writes the Digits base-85 digits of Value, most significant first.
void A85Digits(std::uint32_t Value, int Digits, std::uint8_t* Out) {
    for (int k = Digits - 1; k >= 0; --k) {
        Out[k] = static_cast<std::uint8_t>(A85First + Value % 85);
        Value /= 85;
    }
}

} // namespace

// ================================================================================================
// Base64
// ================================================================================================

void EncodeBase64(Stream& Source, Stream& Dest, bool LineBreaks) {
    static_assert(Base64EncodedSize(InBlock, true) <= Output::Capacity);
    Input input(Source, Dest);
    Output out(Dest, Source, Base64EncodedSize(BytesLeft(Source), LineBreaks));
    for (;;) {
        const std::uint8_t* in = nullptr;
        const std::size_t n = input.Next(in);
        if (n == 0) break;
        std::uint8_t* o = out.Reserve(static_cast<std::size_t>(Base64EncodedSize(static_cast<std::int64_t>(n), LineBreaks)));
        std::size_t written = 0;
        if (!LineBreaks) {
            written = Base64EncodeRun(in, n, o);
        } else {
            for (std::size_t i = 0; i < n; i += Base64LineBytes) {
                written += Base64EncodeRun(in + i, std::min(Base64LineBytes, n - i), o + written);
                o[written++] = '\r';
                o[written++] = '\n';
            }
        }
        out.Commit(written);
        if (n < InBlock) break;
    }
    out.Finish();
}

int DecodeBase64(Stream& Source, Stream& Dest) {
    Input input(Source, Dest);
    // At most three bytes per four characters (fewer with line ends).
    Output out(Dest, Source, BytesLeft(Source) / 4 * 3 + 3);
    std::uint32_t acc = 0;  // the 6-bit values of the group so far
    int count = 0;          // characters of the group so far, "=" included
    int pads = 0;           // "=" in the group so far
    bool ended = false;     // a padded group has ended the data
    int result = 0;
    for (;;) {
        const std::uint8_t* in = nullptr;
        const std::size_t n = input.Next(in);
        if (n == 0) break;
        const std::uint8_t* p = in;
        std::size_t i = 0;
        while (i < n && result == 0) {
            if (count == 0 && !ended) {
                // Whole groups of four alphabet characters, the common case.
                std::uint8_t* o = out.Reserve(3 * ((n - i) / 4) + 3);
                std::size_t produced = 0;
                for (; i + 4 <= n; i += 4) {
                    const unsigned a = Base64Values[p[i]], b = Base64Values[p[i + 1]], c = Base64Values[p[i + 2]],
                                   d = Base64Values[p[i + 3]];
                    if ((a | b | c | d) & 0xC0u) break;
                    const unsigned v = a << 18 | b << 12 | c << 6 | d;
                    o[produced] = static_cast<std::uint8_t>(v >> 16);
                    o[produced + 1] = static_cast<std::uint8_t>(v >> 8);
                    o[produced + 2] = static_cast<std::uint8_t>(v);
                    produced += 3;
                }
                out.Commit(produced);
                if (i >= n) break;
            }
            const std::uint8_t v = Base64Values[p[i++]];
            if (v == B64Skip) continue;
            if (ended || v == B64Invalid) {
                result = -1;
            } else if (v == B64Pad) {
                if (count < 2) {
                    result = -1;  // "=" cannot stand in the first or second place
                } else if (count == 2) {
                    pads = 1;
                    count = 3;
                } else {  // fourth place: the group is complete
                    out.Put(static_cast<std::uint8_t>(pads == 1 ? acc >> 4 : acc >> 10));
                    if (pads == 0) out.Put(static_cast<std::uint8_t>(acc >> 2));
                    ended = true;
                    count = 0;
                    acc = 0;
                    pads = 0;
                }
            } else if (pads > 0) {
                result = -1;  // a third-place "=" must be followed by "="
            } else {
                acc = acc << 6 | v;
                if (++count == 4) {
                    std::uint8_t* o = out.Reserve(3);
                    o[0] = static_cast<std::uint8_t>(acc >> 16);
                    o[1] = static_cast<std::uint8_t>(acc >> 8);
                    o[2] = static_cast<std::uint8_t>(acc);
                    out.Commit(3);
                    count = 0;
                    acc = 0;
                }
            }
        }
        if (result != 0 || n < InBlock) break;
    }
    if (result == 0 && !ended) {
        // A last group without its padding: two characters give one byte, three give two
        // ("xx=" at the very end, one "=" short, gives one byte); a single character none.
        if (count == 1) {
            result = -1;
        } else if (count == 2 || (count == 3 && pads == 1)) {
            out.Put(static_cast<std::uint8_t>(acc >> 4));
        } else if (count == 3) {
            out.Put(static_cast<std::uint8_t>(acc >> 10));
            out.Put(static_cast<std::uint8_t>(acc >> 2));
        }
    }
    out.Finish();
    return result;
}

// ================================================================================================
// ASCII85
// ================================================================================================

void EncodeASCII85(Stream& Source, Stream& Dest, bool LineBreaks) {
    static_assert(ASCII85BlockBound(InBlock) <= Output::Capacity);
    Input input(Source, Dest);
    Output out(Dest, Source, ASCII85EncodedSize(BytesLeft(Source), LineBreaks));
    int groupsInLine = 0;
    for (;;) {
        const std::uint8_t* in = nullptr;
        const std::size_t n = input.Next(in);
        if (n == 0) break;
        std::uint8_t* o = out.Reserve(ASCII85BlockBound(n));
        std::size_t w = 0;
        for (std::size_t i = 0; i < n; i += 4) {
            const std::size_t bytes = std::min<std::size_t>(4, n - i);
            std::uint32_t value = 0;
            for (std::size_t k = 0; k < bytes; ++k) value = value << 8 | in[i + k];
            if (bytes == 4 && value == 0) {
                o[w++] = 'z';  // only whole groups; "z" does not count toward the line length
                continue;
            }
            A85Digits(value, static_cast<int>(bytes) + 1, o + w);
            w += bytes + 1;
            if (LineBreaks && ++groupsInLine == A85GroupsPerLine) {
                o[w++] = '\r';
                o[w++] = '\n';
                groupsInLine = 0;
            }
        }
        out.Commit(w);
        if (n < InBlock) break;
    }
    std::uint8_t* o = out.Reserve(2);
    o[0] = '~';
    o[1] = '>';
    out.Commit(2);
    out.Finish();
}

int DecodeASCII85(Stream& Source, Stream& Dest) {
    Input input(Source, Dest);
    // Four bytes per five digits; "z" gives four bytes from one character, and the stream grows
    // by itself when there are many.
    Output out(Dest, Source, BytesLeft(Source) / 5 * 4 + 4);
    std::uint64_t value = 0;  // five digits reach 85^5 - 1 > 2^32: checked when the group ends
    int digits = 0;
    int result = ASCII85Ok;
    bool terminated = false;

    // Writes the group of `digits` digits as digits - 1 bytes, or reports that it cannot be.
    auto endGroup = [&]() {
        if (digits == 0) return true;
        const int bytes = digits - 1;
        if (bytes == 0 || value >> (8 * bytes) != 0) return false;
        std::uint8_t* o = out.Reserve(4);
        for (int k = 0; k < bytes; ++k) o[k] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - k)));
        out.Commit(static_cast<std::size_t>(bytes));
        value = 0;
        digits = 0;
        return true;
    };

    for (;;) {
        const std::uint8_t* in = nullptr;
        const std::size_t n = input.Next(in);
        if (n == 0) break;
        std::size_t i = 0;
        for (; i < n && result == ASCII85Ok && !terminated; ++i) {
            const std::uint8_t c = in[i];
            if (c >= A85First && c <= A85Last) {
                value = value * 85 + (c - A85First);
                if (++digits == 5 && !endGroup()) result = ASCII85BadGroup;
            } else if (c == 'z') {
                if (digits != 0) {
                    result = ASCII85ZInGroup;
                } else {
                    std::memset(out.Reserve(4), 0, 4);
                    out.Commit(4);
                }
            } else if (c == '~') {
                terminated = true;
            } else if (c != '\r' && c != '\n') {
                result = ASCII85BadChar;
            }
        }
        if (terminated) {
            // Leave Source just after the terminator "~>" (or after "~" when no ">" follows).
            std::int64_t unread = static_cast<std::int64_t>(n - i);
            if (unread > 0) {
                if (in[i] == '>') --unread;
            } else {
                std::uint8_t next = 0;
                if (Source.Read(&next, 1) == 1 && next != '>') unread = 1;
            }
            if (unread > 0) Source.Seek(-unread, SeekFromCurrent);
        }
        if (terminated || result != ASCII85Ok || n < InBlock) break;
    }
    if (result == ASCII85Ok && !endGroup()) result = ASCII85BadGroup;
    out.Finish();
    return result;
}

} // namespace zel
