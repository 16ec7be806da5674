/*
 * Walks the header packets of a Vorbis stream and stops at the first fault, which comes back as
 * text. VorbisHeaderProblem checks the packet types, takes the channel count from the
 * identification header and passes it to a SetupParser, whose mapping section depends on it. The
 * parser follows the order of the bit stream, as later sections refer by index to codebooks,
 * floors, residues and mappings counted before them. Reads past the end yield zeros, so Ok() is
 * tested at chosen points instead of after each read.
 */
#include "audio/VorbisHeaderCheck.h"

#include "audio/VorbisBitReader.h"
#include "base/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zav::audio {

namespace {

constexpr uint32_t kCodebookSync = 0x564342;
// A codebook's entries and dimensions share 24 bits of the decoder's tables.
constexpr int kMaxCodebookBits = 24;
constexpr int kMaxCodewordLength = 32;
// Points a floor of type 1 may list, its two ends included.
constexpr size_t kMaxFloor1Points = 65;
// The weight of a full code tree: codeword lengths are 1 to 32 bits.
constexpr uint64_t kFullCodeTree = uint64_t{1} << kMaxCodewordLength;

std::string N(uint64_t value)
{
    return std::to_string(value);
}

// Bits needed to write `value` (none for 0).
int ILog(uint32_t value)
{
    // 4 is binary 100 and takes three shifts to reach zero, giving 3; the value 3 gives 2.
    int bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

bool IsHeaderOfType(std::span<const uint8_t> packet, uint8_t type)
{
    // The size test comes first so that memcmp stays inside the packet. Passing it also guarantees
    // the seven bytes that SetupParser and ReadIdentification step over.
    return packet.size() >= 7 && packet[0] == type && std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// `base` raised to `exponent` (at least 1) is at most `limit`.
bool PowerAtMost(uint64_t base, uint32_t exponent, uint64_t limit)
{
    // Powers of 0 and 1 do not grow, so the loop below would run for the whole exponent; the
    // answer is known at once.
    if (base <= 1)
        return base <= limit;
    uint64_t value = 1;
    for (uint32_t i = 0; i < exponent; ++i) {
        // The product cannot overflow: value is at most limit here, and the callers' limits are
        // entry counts below 2^24 with bases hardly larger. As base is at least 2, the loop also
        // ends within 24 rounds, however large the exponent.
        value *= base;
        if (value > limit)
            return false;
    }
    return true;
}

// Values per dimension of a lookup of type 1: the greatest r with
// r^dimensions <= entries. The floating guess is corrected by integers.
uint32_t Lookup1Values(uint32_t entries, uint32_t dimensions)
{
    // For 81 entries and 4 dimensions the root is 3, but rounding could leave the guess at 2; the
    // second loop then raises it, as 3^4 = 81 fits and 4^4 = 256 does not. Dimensions must not be
    // 0, which ReadLookup ensures.
    auto values = static_cast<uint32_t>(std::floor(std::pow(static_cast<double>(entries), 1.0 / dimensions)));
    while (values > 0 && !PowerAtMost(values, dimensions, entries))
        --values;
    while (PowerAtMost(uint64_t{values} + 1, dimensions, entries))
        ++values;
    return values;
}

// What later sections need to know of a codebook once its own bits have been passed.
struct Codebook {
    uint32_t dimensions = 0;
    uint32_t entries = 0;
    bool hasValues = false; // a value lookup, so it can be read as vectors
};

// The codeword lengths of one codebook, summed as the share of the code tree
// they take (a codeword of n bits takes 2^(32-n)).
struct CodeTree {
    uint64_t weight = 0;
    uint64_t used = 0;

    void Add(uint32_t length, uint64_t count)
    {
        used += count;
        // Lengths 1, 2 and 2 add 2^31 + 2^30 + 2^30 and fill the tree exactly. Once the sum is
        // over the full weight it stays there, so more codewords can neither overflow it nor bring
        // it back to a valid value. The length must be 1 to 32, or the shift is out of range.
        if (weight <= kFullCodeTree)
            weight += count << (kMaxCodewordLength - length);
    }
};

// Reads the setup header after its packet type and name. Each Read* returns
// false with m_problem set at the first fault; a read past the end of the
// packet makes the fault "ends early", whatever the value read as.
class SetupParser {
public:
    SetupParser(std::span<const uint8_t> packet, int channels) : m_bits(packet.subspan(7)), m_channels(channels) {}

    // Empty only when ReadAll got as far as a set framing bit. The call uses up the reader, so a
    // parser serves for one call.
    std::string Problem()
    {
        if (!ReadAll() && m_problem.empty())
            m_problem = "setup header: ends early";
        return m_problem;
    }

private:
    bool Fail(const std::string& where, const std::string& what)
    {
        // The reader's state decides the wording, since values read after the end are zeros and
        // would lead to a misleading reason. Callers whose only possible fault is a failed read
        // therefore pass an empty `what`.
        m_problem = "setup header: " + where + ": " + (m_bits.Ok() ? what : "the header ends inside it");
        return false;
    }

    bool ReadAll()
    {
        // Section counts are stored less one, so a stored 0 means one item and no section is ever
        // empty.
        const uint32_t books = m_bits.Bits(8) + 1;
        for (uint32_t i = 0; i < books; ++i)
            if (!ReadCodebook("codebook " + N(i)))
                return false;
        const uint32_t transforms = m_bits.Bits(6) + 1;
        for (uint32_t i = 0; i < transforms; ++i)
            if (m_bits.Bits(16) != 0)
                return Fail("time domain transform " + N(i), "not of type 0");
        // The counts of floors, residues and mappings are kept as members because ReadMapping and
        // ReadMode check their indices against them.
        m_floors = m_bits.Bits(6) + 1;
        for (uint32_t i = 0; i < m_floors; ++i)
            if (!ReadFloor("floor " + N(i)))
                return false;
        m_residues = m_bits.Bits(6) + 1;
        for (uint32_t i = 0; i < m_residues; ++i)
            if (!ReadResidue("residue " + N(i)))
                return false;
        m_mappings = m_bits.Bits(6) + 1;
        for (uint32_t i = 0; i < m_mappings; ++i)
            if (!ReadMapping("mapping " + N(i)))
                return false;
        const uint32_t modes = m_bits.Bits(6) + 1;
        for (uint32_t i = 0; i < modes; ++i)
            if (!ReadMode("mode " + N(i)))
                return false;
        // A failed read yields 0 and failure is sticky, so a packet that ran out anywhere earlier
        // cannot pass this test.
        if (!m_bits.Flag())
            return Fail("the end", "the framing bit is not set");
        return true;
    }

    bool ReadCodebook(const std::string& name)
    {
        if (m_bits.Bits(24) != kCodebookSync)
            return Fail(name, "no sync pattern");
        Codebook book;
        book.dimensions = m_bits.Bits(16);
        book.entries = m_bits.Bits(24);
        // Four dimensions take 3 bits, which leaves 21 bits for the entries. The limit also keeps
        // entries times dimensions below 2^24 for the products in ReadLookup. Zero dimensions take
        // no bits and pass here; they are refused where the book is used for values or
        // classifications.
        if (ILog(book.dimensions) + ILog(book.entries) > kMaxCodebookBits)
            return Fail(name, N(book.entries) + " entries of " + N(book.dimensions) + " dimensions are too many");
        CodeTree tree;
        if (!(m_bits.Flag() ? ReadOrderedLengths(name, book, tree) : ReadListedLengths(name, book, tree)))
            return false;
        if (!CheckCodeTree(name, tree) || !ReadLookup(name, book))
            return false;
        // Added only after its checks, so a book's place in m_books is its number in the header.
        m_books.push_back(book);
        return true;
    }

    bool ReadListedLengths(const std::string& name, const Codebook& book, CodeTree& tree)
    {
        const bool sparse = m_bits.Flag();
        // A sparse list has at least one flag bit per entry, a full one exactly 5 bits. Testing
        // this minimum first refuses a huge entry count without looping over it; the lengths of
        // used sparse entries come on top and are covered by Ok() at the end.
        if (!m_bits.Has(uint64_t{book.entries} * (sparse ? 1 : 5)))
            return Fail(name, "its codeword lengths run past the end of the header");
        for (uint32_t i = 0; i < book.entries; ++i)
            if (!sparse || m_bits.Flag())
                tree.Add(m_bits.Bits(5) + 1, 1);
        return m_bits.Ok() || Fail(name, "");
    }

    bool ReadOrderedLengths(const std::string& name, const Codebook& book, CodeTree& tree)
    {
        uint32_t length = m_bits.Bits(5) + 1;
        // Each round reads how many codewords have the current length, then moves on to the next
        // length. The count's field narrows with the entries left: 4 entries starting at length 1
        // may read 1 in 3 bits, 1 in 2 bits and 2 in 2 bits, giving lengths 1, 2, 3 and 3.
        for (uint32_t entry = 0; entry < book.entries; ++length) {
            // A count may be 0 and leave `entry` where it is, so this limit is what ends the loop;
            // it also keeps the shift in CodeTree::Add valid.
            if (length > kMaxCodewordLength)
                return Fail(name, "codewords longer than 32 bits");
            const uint32_t count = m_bits.Bits(ILog(book.entries - entry));
            if (!m_bits.Ok() || count > book.entries - entry)
                return Fail(name, "more codeword lengths than entries");
            tree.Add(length, count);
            entry += count;
        }
        return true;
    }

    // The decoder builds a codebook only from lengths that fill the code
    // tree exactly, or from one codeword of one bit.
    bool CheckCodeTree(const std::string& name, const CodeTree& tree)
    {
        // A book with no used entry passes too, having nothing to place in the tree. One codeword
        // of one bit weighs 2^31, half of the full tree.
        if (tree.used == 0 || (tree.used == 1 && tree.weight == kFullCodeTree / 2) || tree.weight == kFullCodeTree)
            return true;
        if (tree.used == 1)
            return Fail(name, "its one codeword is longer than one bit");
        return Fail(name, tree.weight > kFullCodeTree ? "its codeword lengths overfill the code tree"
                                                      : "its codeword lengths leave the code tree incomplete");
    }

    bool ReadLookup(const std::string& name, Codebook& book)
    {
        const uint32_t type = m_bits.Bits(4);
        // hasValues stays false, so VectorBook later refuses this book while plain index checks
        // still accept it.
        if (type == 0)
            return m_bits.Ok() || Fail(name, "");
        if (type > 2)
            return Fail(name, "lookup type " + N(type) + " is not 0, 1 or 2");
        m_bits.Skip(64); // the minimum and the step, as floats
        const uint32_t valueBits = m_bits.Bits(4) + 1;
        m_bits.Flag(); // values in sequence
        if (!m_bits.Ok())
            return Fail(name, "");
        // Must come before Lookup1Values, which divides by the dimensions.
        if (book.dimensions == 0)
            return Fail(name, "a value lookup over zero dimensions");
        // Type 1 stores one short list shared by all dimensions, type 2 a value for each dimension
        // of each entry. With 81 entries of 4 dimensions that is 3 values against 324.
        const uint64_t values =
            type == 1 ? Lookup1Values(book.entries, book.dimensions) : uint64_t{book.entries} * book.dimensions;
        if (!m_bits.Skip(values * valueBits))
            return Fail(name, "its lookup values run past the end of the header");
        book.hasValues = true;
        return true;
    }

    bool BookExists(const std::string& name, uint32_t index)
    {
        // Codebook 0 always exists, so a 0 from a reader that has run out passes here; a later
        // test of Ok() or the framing bit catches it.
        return index < m_books.size() || Fail(name, "codebook " + N(index) + " does not exist");
    }

    // A codebook decoded as vectors of values: stage books of residues and
    // the books of floors of type 0. The decoder divides by its dimensions,
    // which a book with values has at least one of (ReadLookup).
    bool VectorBook(const std::string& name, uint32_t index)
    {
        if (!BookExists(name, index))
            return false;
        return m_books[index].hasValues || Fail(name, "codebook " + N(index) + " has no values to read as vectors");
    }

    bool ReadFloor(const std::string& name)
    {
        const uint32_t type = m_bits.Bits(16);
        if (type == 1)
            return ReadFloor1(name);
        if (type != 0)
            return Fail(name, "type " + N(type) + " is not 0 or 1");
        const uint32_t order = m_bits.Bits(8);
        const uint32_t rate = m_bits.Bits(16);
        const uint32_t barkMapSize = m_bits.Bits(16);
        m_bits.Skip(6 + 8); // amplitude bits and offset
        const uint32_t books = m_bits.Bits(4) + 1;
        if (!m_bits.Ok())
            return Fail(name, "");
        if (order == 0 || rate == 0 || barkMapSize == 0)
            return Fail(name, "its order, rate and bark map size must not be 0");
        // Each book number is checked as it is read, against the complete list of codebooks.
        for (uint32_t i = 0; i < books; ++i)
            if (!VectorBook(name, m_bits.Bits(8)))
                return false;
        return true;
    }

    bool ReadFloor1(const std::string& name)
    {
        std::vector<uint32_t> partitionClasses(m_bits.Bits(5));
        uint32_t classes = 0;
        for (uint32_t& partitionClass : partitionClasses) {
            partitionClass = m_bits.Bits(4);
            // The highest class named sets how many class descriptions follow: partitions of
            // classes 0, 2 and 1 mean three. It also keeps classDimensions[partitionClass] below
            // in range. Without partitions there are no classes.
            classes = std::max(classes, partitionClass + 1);
        }
        std::vector<uint32_t> classDimensions(classes);
        for (uint32_t& dimensions : classDimensions) {
            dimensions = m_bits.Bits(3) + 1;
            const uint32_t subclassBits = m_bits.Bits(2);
            // The class's own book is present in the stream only when it has more than one
            // subclass; reading it regardless would shift all later fields.
            if (subclassBits != 0 && !BookExists(name, m_bits.Bits(8)))
                return false;
            // Subclass books are stored plus one, with 0 for none: a stored 5 means codebook 4.
            for (uint32_t j = 0; j < (1u << subclassBits); ++j)
                if (const uint32_t book = m_bits.Bits(8); book != 0 && !BookExists(name, book - 1))
                    return false;
        }
        m_bits.Skip(2); // multiplier
        const int rangeBits = static_cast<int>(m_bits.Bits(4));
        // The two ends are implied, not stored. Listed points have rangeBits bits and so lie below
        // the upper end, but they can equal 0 or each other. With rangeBits 0 any listed point
        // reads as 0 and is refused as a twin of the first end.
        std::vector<uint32_t> xs = {0, 1u << rangeBits};
        for (const uint32_t partitionClass : partitionClasses) {
            for (uint32_t k = 0; k < classDimensions[partitionClass]; ++k) {
                // Up to 31 partitions of up to 8 points could list 248, so the limit is tested
                // before each point is added.
                if (xs.size() == kMaxFloor1Points)
                    return Fail(name, "more than 65 points");
                xs.push_back(m_bits.Bits(rangeBits));
            }
        }
        if (!m_bits.Ok())
            return Fail(name, "");
        // Sorting brings equal points side by side for adjacent_find; the order in the stream does
        // not matter for this check.
        std::sort(xs.begin(), xs.end());
        if (const auto twin = std::adjacent_find(xs.begin(), xs.end()); twin != xs.end())
            return Fail(name, "two points at x " + N(*twin) + " make a segment of zero length");
        return true;
    }

    bool ReadResidue(const std::string& name)
    {
        const uint32_t type = m_bits.Bits(16);
        if (type > 2)
            return Fail(name, "type " + N(type) + " is not 0, 1 or 2");
        m_bits.Skip(24 + 24 + 24); // begin, end, partition size less one
        std::vector<uint32_t> cascades(m_bits.Bits(6) + 1);
        const uint32_t classBook = m_bits.Bits(8);
        // Each cascade is a bit set of the stages that have a book. Low bits 5 with high bits 2
        // give 5 | 16 = 21, which is stages 0, 2 and 4.
        for (uint32_t& cascade : cascades) {
            cascade = m_bits.Bits(3);
            if (m_bits.Flag())
                cascade |= m_bits.Bits(5) << 3;
        }
        // The stream lists all cascades before the first book number, hence a second loop. One
        // number follows for each set bit, so a cascade of 21 reads three.
        for (const uint32_t cascade : cascades)
            for (int stage = 0; stage < 8; ++stage)
                if ((cascade & (1u << stage)) != 0 && !VectorBook(name, m_bits.Bits(8)))
                    return false;
        if (!m_bits.Ok())
            return Fail(name, "");
        // The classification book codes `dimensions` classifications per
        // codeword: it divides by them, and needs an entry for every mix.
        if (!BookExists(name, classBook))
            return false;
        const Codebook& book = m_books[classBook];
        if (book.dimensions == 0)
            return Fail(name, "classification codebook " + N(classBook) + " has zero dimensions");
        // Four classifications in 3 dimensions make 4^3 = 64 mixes, so the book needs at least 64
        // entries.
        if (!PowerAtMost(cascades.size(), book.dimensions, book.entries))
            return Fail(name, "classification codebook " + N(classBook) + " has fewer entries than classifications");
        return true;
    }

    bool ReadMapping(const std::string& name)
    {
        if (const uint32_t type = m_bits.Bits(16); type != 0)
            return Fail(name, "type " + N(type) + " is not 0");
        const uint32_t submaps = m_bits.Flag() ? m_bits.Bits(4) + 1 : 1;
        if (m_bits.Flag()) {
            const uint32_t steps = m_bits.Bits(8) + 1;
            // Six channels need ILog(5) = 3 bits, which can also write 6 and 7, so the range is
            // tested below. For one channel the width is 0 and both numbers read as 0, so any
            // coupling step is refused as a channel paired with itself.
            const int channelBits = ILog(static_cast<uint32_t>(m_channels - 1));
            for (uint32_t i = 0; i < steps; ++i) {
                const uint32_t magnitude = m_bits.Bits(channelBits);
                const uint32_t angle = m_bits.Bits(channelBits);
                if (magnitude == angle || magnitude >= static_cast<uint32_t>(m_channels) ||
                    angle >= static_cast<uint32_t>(m_channels))
                    return Fail(name, "coupling step " + N(i) + " pairs channels " + N(magnitude) + " and " + N(angle));
            }
        }
        if (m_bits.Bits(2) != 0)
            return Fail(name, "reserved bits are set");
        // The submap of each channel is stored only when there are several submaps; with one, no
        // bits are read here.
        for (int channel = 0; submaps > 1 && channel < m_channels; ++channel)
            if (const uint32_t submap = m_bits.Bits(4); submap >= submaps)
                return Fail(name, "channel " + N(channel) + " uses submap " + N(submap) + " of " + N(submaps));
        for (uint32_t i = 0; i < submaps; ++i) {
            m_bits.Skip(8); // unused time configuration
            const uint32_t floor = m_bits.Bits(8);
            const uint32_t residue = m_bits.Bits(8);
            // Floors and residues were all counted before the first mapping, so these indices can
            // be checked at once.
            if (floor >= m_floors)
                return Fail(name, "floor " + N(floor) + " does not exist");
            if (residue >= m_residues)
                return Fail(name, "residue " + N(residue) + " does not exist");
        }
        return m_bits.Ok() || Fail(name, "");
    }

    bool ReadMode(const std::string& name)
    {
        m_bits.Flag(); // long or short block
        const uint32_t window = m_bits.Bits(16);
        const uint32_t transform = m_bits.Bits(16);
        const uint32_t mapping = m_bits.Bits(8);
        if (window != 0 || transform != 0)
            return Fail(name, "window and transform types must be 0");
        // Mappings are the last section before the modes, so m_mappings is final here.
        if (mapping >= m_mappings)
            return Fail(name, "mapping " + N(mapping) + " does not exist");
        return m_bits.Ok() || Fail(name, "");
    }

    VorbisBitReader m_bits;
    // At least 1, as ReadIdentification refuses 0; ReadMapping relies on it when it subtracts one.
    int m_channels;
    std::vector<Codebook> m_books;
    uint32_t m_floors = 0;
    uint32_t m_residues = 0;
    uint32_t m_mappings = 0;
    std::string m_problem;
};

// The channel count, or 0 with `problem` set.
int ReadIdentification(std::span<const uint8_t> packet, std::string& problem)
{
    ByteReader reader(packet);
    reader.Skip(7);
    const uint32_t version = reader.U32();
    const int channels = reader.U8();
    const uint32_t rate = reader.U32();
    reader.Skip(12); // bit rates
    const uint8_t blockSizes = reader.U8();
    const bool framed = (reader.U8() & 1) != 0;
    // The low four bits hold the exponent of the short block, the high four that of the long one:
    // 0xB8 means 2^8 = 256 and 2^11 = 2048.
    const int shortBits = blockSizes & 15;
    const int longBits = blockSizes >> 4;
    if (!reader.Ok())
        problem = "identification header: cut short";
    else if (version != 0)
        problem = "identification header: version " + N(version) + " is not 0";
    else if (channels == 0 || rate == 0)
        problem = "identification header: no channels or no sample rate";
    else if (shortBits < 6 || longBits < shortBits || longBits > 13)
        problem = "identification header: block sizes 2^" + N(shortBits) + " and 2^" + N(longBits) +
                  " are not 64 <= short <= long <= 8192";
    else if (!framed)
        problem = "identification header: the framing bit is not set";
    // `problem` must come in empty. A count of 0 sets a problem itself, so 0 is returned for
    // faults alone and the caller need test nothing else.
    return problem.empty() ? channels : 0;
}

} // namespace

std::string VorbisHeaderProblem(std::span<const uint8_t> identification, std::span<const uint8_t> comment,
                                std::span<const uint8_t> setup)
{
    if (!IsHeaderOfType(identification, 1))
        return "the first packet is not a Vorbis identification header";
    // Of the comment packet only the type and name are checked; its contents are not read.
    if (!IsHeaderOfType(comment, 3))
        return "the second packet is not a Vorbis comment header";
    if (!IsHeaderOfType(setup, 5))
        return "the third packet is not a Vorbis setup header";
    std::string problem;
    const int channels = ReadIdentification(identification, problem);
    if (channels == 0)
        return problem;
    return SetupParser(setup, channels).Problem();
}

} // namespace zav::audio
