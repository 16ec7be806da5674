// The checks of a Vorbis stream's header packets, over a small setup header
// written here field by field: the valid one is accepted (by the check and
// by the decoding library), and each row changes one field into what the
// check must refuse.
#include "audio/VorbisHeaderCheck.h"

#include <gtest/gtest.h>
#include <vorbis/codec.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace zav::test {
namespace {

// Writes bit fields least significant bit first, as Vorbis packs them.
class BitWriter {
public:
    void Put(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i, ++m_bit) {
            if ((m_bit & 7) == 0)
                m_bytes.push_back(0);
            m_bytes.back() |= static_cast<uint8_t>(((value >> i) & 1u) << (m_bit & 7));
        }
    }
    void PutName(uint8_t type)
    {
        Put(type, 8);
        for (const char c : std::string("vorbis"))
            Put(static_cast<uint8_t>(c), 8);
    }
    std::vector<uint8_t> Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_bit = 0;
};

// The fields of a stereo setup header: book 0 is a scalar book of two
// codewords (floor subclass and residue classification book), book 1 a
// two-dimensional vector book with a type 1 lookup (the residue's stage book).
struct Setup {
    uint32_t book0Dimensions = 1;
    uint32_t book1Dimensions = 2;
    uint32_t book1Entries = 4;
    std::vector<uint32_t> book1Lengths = {2, 2, 2, 2};
    uint32_t book1Lookup = 1;
    uint32_t timeTransform = 0;
    uint32_t floorType = 1;
    uint32_t floorSubclassBook = 1; // book number plus one
    uint32_t floorSecondX = 64;
    uint32_t residueType = 2;
    uint32_t classifications = 2;
    uint32_t classBook = 0;
    uint32_t stageBook = 1;
    uint32_t couplingAngle = 1;
    uint32_t mappingReserved = 0;
    uint32_t submapFloor = 0;
    uint32_t modeMapping = 0;
    bool framing = true;
    size_t cutBytes = 0;
};

void PutBook(BitWriter& out, uint32_t dimensions, uint32_t entries, const std::vector<uint32_t>& lengths,
             uint32_t lookup)
{
    out.Put(0x564342, 24);
    out.Put(dimensions, 16);
    out.Put(entries, 24);
    out.Put(0, 1); // not ordered
    out.Put(0, 1); // not sparse
    for (const uint32_t length : lengths)
        out.Put(length - 1, 5);
    out.Put(lookup, 4);
    if (lookup == 0)
        return;
    out.Put(0x60000000u, 32); // minimum
    out.Put(0x60000000u, 32); // step
    out.Put(3, 4);            // four bits per value
    out.Put(0, 1);
    for (int i = 0; i < 2; ++i) // lookup1 values of four entries in two dimensions
        out.Put(static_cast<uint32_t>(i), 4);
}

std::vector<uint8_t> SetupPacket(const Setup& s)
{
    BitWriter out;
    out.PutName(5);
    out.Put(1, 8); // two codebooks
    PutBook(out, s.book0Dimensions, 2, {1, 1}, 0);
    PutBook(out, s.book1Dimensions, s.book1Entries, s.book1Lengths, s.book1Lookup);
    out.Put(0, 6);
    out.Put(s.timeTransform, 16);
    out.Put(0, 6); // one floor
    out.Put(s.floorType, 16);
    out.Put(1, 5);  // one partition
    out.Put(0, 4);  // of class 0
    out.Put(1, 3);  // two dimensions
    out.Put(0, 2);  // no subclasses
    out.Put(s.floorSubclassBook, 8);
    out.Put(1, 2);  // multiplier
    out.Put(7, 4);  // range bits: x up to 128
    out.Put(32, 7);
    out.Put(s.floorSecondX, 7);
    out.Put(0, 6); // one residue
    out.Put(s.residueType, 16);
    out.Put(0, 24);
    out.Put(128, 24);
    out.Put(15, 24);
    out.Put(s.classifications - 1, 6);
    out.Put(s.classBook, 8);
    for (uint32_t i = 0; i < s.classifications; ++i) {
        out.Put(i == 0 ? 0 : 1, 3); // classification 0 is silent, the others have one stage
        out.Put(0, 1);
    }
    for (uint32_t i = 1; i < s.classifications; ++i)
        out.Put(s.stageBook, 8);
    out.Put(0, 6); // one mapping
    out.Put(0, 16);
    out.Put(0, 1); // one submap
    out.Put(1, 1); // coupled
    out.Put(0, 8); // one step
    out.Put(0, 1);
    out.Put(s.couplingAngle, 1);
    out.Put(s.mappingReserved, 2);
    out.Put(0, 8);
    out.Put(s.submapFloor, 8);
    out.Put(0, 8);
    out.Put(1, 6); // two modes
    for (uint32_t blockFlag = 0; blockFlag < 2; ++blockFlag) {
        out.Put(blockFlag, 1);
        out.Put(0, 16);
        out.Put(0, 16);
        out.Put(s.modeMapping, 8);
    }
    out.Put(s.framing ? 1 : 0, 1);
    std::vector<uint8_t> bytes = out.Bytes();
    bytes.resize(bytes.size() - std::min(s.cutBytes, bytes.size()));
    return bytes;
}

std::vector<uint8_t> IdentificationPacket()
{
    BitWriter out;
    out.PutName(1);
    out.Put(0, 32);
    out.Put(2, 8);
    out.Put(44100, 32);
    for (int i = 0; i < 3; ++i)
        out.Put(0, 32);
    out.Put(8, 4);  // short blocks of 256
    out.Put(11, 4); // long blocks of 2048
    out.Put(1, 1);
    return out.Bytes();
}

std::vector<uint8_t> CommentPacket()
{
    BitWriter out;
    out.PutName(3);
    out.Put(0, 32);
    out.Put(0, 32);
    out.Put(1, 1);
    return out.Bytes();
}

struct Headers {
    std::vector<uint8_t> identification = IdentificationPacket();
    std::vector<uint8_t> comment = CommentPacket();
    Setup setup;
};

struct HeaderCase {
    const char* name;
    std::function<void(Headers&)> change;
    std::string reason; // part of the problem; empty: accepted
};

TEST(VorbisHeaderCheck, RefusesWhatWouldFaultTheDecoder)
{
    const HeaderCase cases[] = {
        {"valid", [](Headers&) {}, ""},
        {"vector book of zero dimensions", [](Headers& h) { h.setup.book1Dimensions = 0; },
         "codebook 1: a value lookup over zero dimensions"},
        {"entries times dimensions overflow", [](Headers& h) { h.setup.book1Dimensions = 4096, h.setup.book1Entries = 8192; },
         "codebook 1: 8192 entries of 4096 dimensions are too many"},
        {"codeword lengths overfill the tree", [](Headers& h) { h.setup.book1Lengths = {1, 1, 2, 2}; },
         "codebook 1: its codeword lengths overfill the code tree"},
        {"codeword lengths leave the tree open", [](Headers& h) { h.setup.book1Lengths = {2, 2, 2, 3}; },
         "codebook 1: its codeword lengths leave the code tree incomplete"},
        {"single codeword of two bits", [](Headers& h) { h.setup.book1Entries = 1, h.setup.book1Lengths = {2}; },
         "codebook 1: its one codeword is longer than one bit"},
        {"lookup type 3", [](Headers& h) { h.setup.book1Lookup = 3; }, "codebook 1: lookup type 3 is not 0, 1 or 2"},
        {"time domain transform", [](Headers& h) { h.setup.timeTransform = 1; },
         "time domain transform 0: not of type 0"},
        {"floor type 2", [](Headers& h) { h.setup.floorType = 2; }, "floor 0: type 2 is not 0 or 1"},
        {"floor subclass book missing", [](Headers& h) { h.setup.floorSubclassBook = 3; },
         "floor 0: codebook 2 does not exist"},
        {"floor points repeated", [](Headers& h) { h.setup.floorSecondX = 32; },
         "floor 0: two points at x 32 make a segment of zero length"},
        {"residue type 3", [](Headers& h) { h.setup.residueType = 3; }, "residue 0: type 3 is not 0, 1 or 2"},
        {"classification book missing", [](Headers& h) { h.setup.classBook = 5; },
         "residue 0: codebook 5 does not exist"},
        {"classification book of zero dimensions", [](Headers& h) { h.setup.book0Dimensions = 0; },
         "residue 0: classification codebook 0 has zero dimensions"},
        {"classification book too small", [](Headers& h) { h.setup.classifications = 3; },
         "residue 0: classification codebook 0 has fewer entries than classifications"},
        {"stage book without values", [](Headers& h) { h.setup.stageBook = 0; },
         "residue 0: codebook 0 has no values to read as vectors"},
        {"stage book missing", [](Headers& h) { h.setup.stageBook = 2; }, "residue 0: codebook 2 does not exist"},
        {"channel coupled with itself", [](Headers& h) { h.setup.couplingAngle = 0; },
         "mapping 0: coupling step 0 pairs channels 0 and 0"},
        {"mapping reserved bits", [](Headers& h) { h.setup.mappingReserved = 2; }, "mapping 0: reserved bits are set"},
        {"submap floor missing", [](Headers& h) { h.setup.submapFloor = 1; }, "mapping 0: floor 1 does not exist"},
        {"mode mapping missing", [](Headers& h) { h.setup.modeMapping = 1; }, "mode 0: mapping 1 does not exist"},
        {"framing bit clear", [](Headers& h) { h.setup.framing = false; }, "the framing bit is not set"},
        {"setup cut short", [](Headers& h) { h.setup.cutBytes = 12; }, "the header ends inside it"},
        {"no channels", [](Headers& h) { h.identification[11] = 0; }, "identification header: no channels"},
        {"long blocks shorter than short ones", [](Headers& h) { h.identification[28] = 0x79; },
         "identification header: block sizes 2^9 and 2^7"},
        {"identification version 1", [](Headers& h) { h.identification[7] = 1; },
         "identification header: version 1 is not 0"},
        {"comment missing", [](Headers& h) { h.comment = IdentificationPacket(); },
         "the second packet is not a Vorbis comment header"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Headers headers;
        c.change(headers);
        const std::vector<uint8_t> setup = SetupPacket(headers.setup);
        const std::string problem = audio::VorbisHeaderProblem(headers.identification, headers.comment, setup);
        if (c.reason.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

// The valid header of the table is valid for the decoding library too, so
// each refused row is one field away from a stream the library would take.
TEST(VorbisHeaderCheck, TheValidHeaderSetsUpTheDecoder)
{
    Headers headers;
    std::vector<std::vector<uint8_t>> packets = {headers.identification, headers.comment, SetupPacket(headers.setup)};
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    for (size_t i = 0; i < packets.size(); ++i) {
        ogg_packet packet{};
        packet.packet = packets[i].data();
        packet.bytes = static_cast<long>(packets[i].size());
        packet.b_o_s = i == 0;
        packet.packetno = static_cast<ogg_int64_t>(i);
        EXPECT_EQ(vorbis_synthesis_headerin(&info, &comment, &packet), 0) << "packet " << i;
    }
    vorbis_dsp_state dsp;
    EXPECT_EQ(vorbis_synthesis_init(&dsp, &info), 0);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

} // namespace
} // namespace zav::test
