// ZEL_dstruct run-length coder: the encoded form of small inputs, Finish and GetResult, the
// working buffer under a rhythm that used to overflow it, and decoding cut-short input.
#include <zel/ZEL_dstruct.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zel;

TBytes FromHex(const std::string& Hex) {
    TBytes bytes;
    for (std::size_t i = 0; i + 1 < Hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Everything an encoder gives for Input in one Encode call, collected with Finish.
TBytes EncodeAll(TRLEncoder& Coder, const TBytes& Input) {
    TBytes out, block;
    Coder.Encode(Input, static_cast<int>(Input.size()));
    for (int n = Coder.BufLeng(); n == Coder.BufLeng();) {
        n = Coder.Finish(block);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

TEST(RLECoder, EncodedFormOfSmallInputs) {
    struct Case {
        TBytes Input;
        std::string Encoded;
    };
    const Case cases[] = {
        {{}, "A50000"},                          // an empty encoding is its end triple
        {{0x41}, "A50141"},                      // the pending run is always ended as a triple
        {{0x41, 0x42}, "41A50142"},
        {{0x41, 0x41, 0x42}, "4141A50142"},
        {{0x41, 0x41, 0x41, 0x42}, "A50341A50142"},
        {{0xA5, 0x42}, "A501A5A50142"},          // a single lead-in byte needs a triple
        {{0x00, 0x00, 0x07}, "0000A50107"},      // no empty triple before the first run
        {TBytes(255, 0x78), "A5FF78A50078"},     // a full run is written at once
        {TBytes(256, 0x78), "A5FF78A50178"},
        {TBytes(510, 0x00), "A5FF00A5FF00A50000"},
    };
    for (const Case& c : cases) {
        TRLEncoder coder;
        EXPECT_EQ(EncodeAll(coder, c.Input), FromHex(c.Encoded)) << c.Encoded;
    }
}

TEST(RLECoder, FinishMovesBlocksAndAppendsItsTripleOnce) {
    TRLEncoder coder;
    coder.SetBufLeng(4);
    const TBytes input = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_TRUE(coder.Encode(input, 100));  // Count beyond the buffer: the 10 bytes
    TBytes block = {42};
    coder.GetResult(block);
    EXPECT_EQ(block, (TBytes{1, 2, 3, 4}));
    EXPECT_EQ(coder.CountWaiting(), 5);  // 5 .. 9; 10 is pending
    EXPECT_EQ(coder.Finish(block), 4);   // + A5 01 0A: 8 waiting, 4 moved
    EXPECT_EQ(block, (TBytes{5, 6, 7, 8}));
    EXPECT_EQ(coder.Finish(block), 4);
    EXPECT_EQ(block, (TBytes{9, 0xA5, 1, 10}));
    EXPECT_EQ(coder.Finish(block), 0);   // nothing left, and no second triple
    EXPECT_TRUE(block.empty());
    block = {42};
    coder.GetResult(block);              // fewer than BufLeng waiting: nothing happens
    EXPECT_EQ(block, (TBytes{42}));
    EXPECT_FALSE(coder.Encode(input, -1));
    EXPECT_EQ(coder.CountWaiting(), 0);
}

TEST(RLECoder, NoOutputIsLostWhenItOutgrowsTheBlockRhythm) {
    // Lead-in bytes alternating with others double the data: with BufLeng bytes in per Encode
    // and one GetResult per true, the waiting output grows past 4 x BufLeng without bound.
    TBytes input;
    for (int i = 0; i < 20000; ++i) input.push_back(i % 2 ? 0xA5 : static_cast<std::uint8_t>(i));
    TRLEncoder coder;
    coder.SetBufLeng(16);
    TBytes encoded, block;
    for (std::size_t i = 0; i < input.size(); i += 16) {
        const TBytes piece(input.begin() + static_cast<std::ptrdiff_t>(i), input.begin() + static_cast<std::ptrdiff_t>(i + 16));
        if (coder.Encode(piece, 16)) {
            coder.GetResult(block);
            encoded.insert(encoded.end(), block.begin(), block.end());
        }
    }
    EXPECT_GT(coder.CountWaiting(), 4 * 16);
    while (coder.Finish(block) > 0) encoded.insert(encoded.end(), block.begin(), block.end());

    // Decoding with a block shorter than a run: one triple gives up to 255 bytes at once.
    TRLEncoder decoder;
    decoder.SetBufLeng(3);
    TBytes decoded;
    for (std::uint8_t b : encoded)
        if (decoder.Decode(b)) {
            decoder.GetResult(block);
            decoded.insert(decoded.end(), block.begin(), block.end());
        }
    while (decoder.Finish(block) > 0) decoded.insert(decoded.end(), block.begin(), block.end());
    EXPECT_EQ(decoded, input);
}

TEST(RLECoder, DecodingReportsInputCutShortAndAppendsNothingOnFinish) {
    struct Case {
        std::string Encoded;
        std::string Decoded;
        TDecodeSt State;
    };
    const Case cases[] = {
        {"41A50342", "41424242", rlData},    // the end of an encoding
        {"41A5", "41", rlLeadin},
        {"41A503", "41", rlCnt},
        {"A50041A5FF", "", rlCnt},          // count 0 writes nothing
        {"A500414243", "4243", rlData},
    };
    for (const Case& c : cases) {
        TRLEncoder coder;
        for (std::uint8_t b : FromHex(c.Encoded)) coder.Decode(b);
        EXPECT_EQ(coder.DecodeState(), c.State) << c.Encoded;
        TBytes block;
        coder.Finish(block);  // after decoding: only the waiting bytes, no encoder triple
        EXPECT_EQ(block, FromHex(c.Decoded)) << c.Encoded;
        EXPECT_EQ(coder.Finish(block), 0);
        coder.Reset();
        EXPECT_EQ(coder.DecodeState(), rlData);
    }
}

TEST(RLECoder, BlockLengthAndReset) {
    TRLEncoder coder;
    EXPECT_EQ(coder.BufLeng(), 256);
    coder.Encode(TBytes{1, 2, 3}, 3);
    coder.SetBufLeng(0);  // ignored
    EXPECT_EQ(coder.BufLeng(), 256);
    EXPECT_EQ(coder.CountWaiting(), 2);
    coder.SetBufLeng(2);  // the waiting output is dropped, the pending run stays
    EXPECT_EQ(coder.CountWaiting(), 0);
    TBytes block;
    EXPECT_EQ(coder.Finish(block), 2);
    EXPECT_EQ(block, (TBytes{0xA5, 1}));
    EXPECT_EQ(coder.Finish(block), 1);
    EXPECT_EQ(block, (TBytes{3}));
    // Reset forgets the pending run and the last byte.
    coder.Encode(TBytes{7, 7}, 2);
    coder.Reset();
    coder.SetBufLeng(256);
    EXPECT_EQ(EncodeAll(coder, {}), FromHex("A50000"));
}

} // namespace
