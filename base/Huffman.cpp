#include "base/Huffman.h"

#include "base/ByteReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <queue>

namespace zav::huffman {

namespace {

// Children of the inner nodes 256-510; a child below 256 is a leaf value.
// Unset children are 0, the leaf value 0, as in a cleared table.
struct Tree {
    std::array<uint16_t, kNodeLimit> zero{};
    std::array<uint16_t, kNodeLimit> one{};
    uint16_t root = 0;
};

// Reads single bits, most significant first, and fails rather than read past
// the end of the source.
class BitCursor {
public:
    explicit BitCursor(std::span<const uint8_t> bits) : m_bits(bits) {}

    bool Bit(int& bit)
    {
        if (m_pos >= m_bits.size() * 8)
            return false;
        bit = (m_bits[m_pos >> 3] >> (7 - (m_pos & 7))) & 1;
        ++m_pos;
        return true;
    }

    bool Byte(int& value)
    {
        value = 0;
        for (int i = 0; i < 8; ++i) {
            int bit = 0;
            if (!Bit(bit))
                return false;
            value = (value << 1) | bit;
        }
        return true;
    }

    size_t BitPosition() const { return m_pos; }
    size_t BitsLeft() const { return m_bits.size() * 8 - m_pos; }

private:
    std::span<const uint8_t> m_bits;
    size_t m_pos = 0;
};

// Reads one subtree; false when the bits run out. The depth is bounded by
// the 255 node numbers, so the recursion is too.
bool ReadSubtree(BitCursor& bits, Tree& tree, int& nextFree, uint16_t& node)
{
    int bit = 0;
    if (!bits.Bit(bit))
        return false;
    if (bit == 0) {
        int value = 0;
        if (!bits.Byte(value))
            return false;
        node = static_cast<uint16_t>(value);
        return true;
    }
    if (nextFree >= kNodeLimit) {
        node = 0;
        return true;
    }
    node = static_cast<uint16_t>(nextFree++);
    return ReadSubtree(bits, tree, nextFree, tree.zero[node]) && ReadSubtree(bits, tree, nextFree, tree.one[node]);
}

bool ReadTree(BitCursor& bits, Tree& tree)
{
    int nextFree = kFirstInnerNode;
    return ReadSubtree(bits, tree, nextFree, tree.root);
}

DecodeResult Finish(DecodeResult result, size_t written, bool streamEnded)
{
    result.written = written;
    if (streamEnded)
        result.status = DecodeStatus::StreamEnded;
    else if (written < result.length)
        result.status = DecodeStatus::DestinationFull;
    else
        result.status = DecodeStatus::Ok;
    return result;
}

// Lookup table of the fast decoder, indexed by the next kTableBits bits. An
// entry is either a leaf reached within those bits (value, code length) or
// the inner node reached after all of them, from which decoding goes on bit
// by bit (long codes are the rare ones).
constexpr int kTableBits = 11;
constexpr uint32_t kEntryPartial = 0x10000;

struct CodeTable {
    std::array<uint32_t, 1u << kTableBits> entries{};

    static uint32_t Leaf(uint16_t value, int length) { return value | (static_cast<uint32_t>(length) << 9); }
    static uint32_t Partial(uint16_t node) { return node | kEntryPartial; }

    void Fill(const Tree& tree, uint16_t node, uint32_t prefix, int depth)
    {
        if (node < kFirstInnerNode || depth == kTableBits) {
            const uint32_t entry = node < kFirstInnerNode ? Leaf(node, depth) : Partial(node);
            const int freeBits = kTableBits - depth;
            const uint32_t first = prefix << freeBits;
            std::fill_n(entries.begin() + first, size_t{1} << freeBits, entry);
            return;
        }
        Fill(tree, tree.zero[node], prefix << 1, depth + 1);
        Fill(tree, tree.one[node], (prefix << 1) | 1, depth + 1);
    }
};

// A 64-bit window on the code bits, left-aligned. Bits below `count` that
// a wide refill brought in early are the stream's own next bits, and bits
// past the end of the source are zero, so peeking is always safe.
class BitWindow {
public:
    BitWindow(std::span<const uint8_t> bytes, size_t startBit) : m_data(bytes.data()), m_end(bytes.data() + bytes.size())
    {
        m_next = m_data + startBit / 8;
        Refill();
        const int skip = static_cast<int>(startBit % 8);
        m_buffer <<= skip;
        m_count -= skip;
    }

    void Refill()
    {
        if (m_end - m_next >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, m_next, 8);
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            m_buffer |= word >> m_count;
            const int take = (63 - m_count) >> 3;
            m_next += take;
            m_count += take * 8;
            return;
        }
        while (m_count <= 56 && m_next < m_end) {
            m_buffer |= static_cast<uint64_t>(*m_next++) << (56 - m_count);
            m_count += 8;
        }
    }

    bool CanRefillWide() const { return m_end - m_next >= 8; }
    uint32_t Peek(int bits) const { return static_cast<uint32_t>(m_buffer >> (64 - bits)); }
    int Count() const { return m_count; }
    void Consume(int bits)
    {
        m_buffer <<= bits;
        m_count -= bits;
    }

private:
    const uint8_t* m_data;
    const uint8_t* m_end;
    const uint8_t* m_next = nullptr;
    uint64_t m_buffer = 0;
    int m_count = 0;
};

// One byte by table and, for codes longer than the table, bit by bit;
// false when the bits run out.
bool DecodeOne(const Tree& tree, const CodeTable& table, BitWindow& window, uint8_t& value)
{
    if (window.Count() < kTableBits)
        window.Refill();
    const uint32_t entry = table.entries[window.Peek(kTableBits)];
    if (!(entry & kEntryPartial)) {
        const int codeLength = static_cast<int>(entry >> 9);
        if (codeLength > window.Count())
            return false;
        window.Consume(codeLength);
        value = static_cast<uint8_t>(entry);
        return true;
    }
    if (window.Count() < kTableBits)
        return false;
    window.Consume(kTableBits);
    uint16_t node = static_cast<uint16_t>(entry & 0xFFFF);
    while (node >= kFirstInnerNode) {
        if (window.Count() == 0)
            window.Refill();
        if (window.Count() == 0)
            return false;
        node = window.Peek(1) ? tree.one[node] : tree.zero[node];
        window.Consume(1);
    }
    value = static_cast<uint8_t>(node);
    return true;
}

// Decodes `length` bytes after the tree; false when the bits run out.
bool DecodeCodes(const Tree& tree, std::span<const uint8_t> bits, size_t startBit, uint8_t* out, size_t length,
                 size_t& written)
{
    CodeTable table;
    table.Fill(tree, tree.root, 0, 0);
    BitWindow window(bits, startBit);
    size_t i = 0;
    // While eight source bytes remain, a refill leaves at least 56 bits:
    // enough for five table hits without counting bits.
    constexpr size_t kHitsPerRefill = 56 / kTableBits;
    while (length - i >= kHitsPerRefill && window.CanRefillWide()) {
        window.Refill();
        size_t hits = 0;
        for (; hits < kHitsPerRefill; ++hits) {
            const uint32_t entry = table.entries[window.Peek(kTableBits)];
            if (entry & kEntryPartial)
                break;
            window.Consume(static_cast<int>(entry >> 9));
            out[i++] = static_cast<uint8_t>(entry);
        }
        if (hits < kHitsPerRefill && !DecodeOne(tree, table, window, out[i++])) {
            written = i - 1;
            return false;
        }
    }
    for (; i < length; ++i) {
        if (!DecodeOne(tree, table, window, out[i])) {
            written = i;
            return false;
        }
    }
    written = length;
    return true;
}

struct Prepared {
    DecodeResult result;
    Tree tree;
    size_t codeStartBit = 0;
    size_t codeBitsLeft = 0;
    bool ready = false; // header and tree read; codes may follow
};

Prepared Prepare(std::span<const uint8_t> source)
{
    Prepared p;
    ByteReader reader(source);
    p.result.length = reader.U32();
    if (!reader.Ok()) {
        p.result = DecodeResult{};
        return p;
    }
    if (p.result.length == 0) {
        p.result.status = DecodeStatus::Ok;
        return p;
    }
    BitCursor bits(reader.Rest());
    if (!ReadTree(bits, p.tree)) {
        p.result.status = DecodeStatus::StreamEnded;
        return p;
    }
    p.codeStartBit = bits.BitPosition();
    p.codeBitsLeft = bits.BitsLeft();
    p.ready = true;
    return p;
}

DecodeResult DecodePrepared(const Prepared& p, std::span<const uint8_t> source, std::span<uint8_t> destination)
{
    const size_t length = std::min<size_t>(p.result.length, destination.size());
    if (p.tree.root < kFirstInnerNode) {
        std::fill_n(destination.begin(), length, static_cast<uint8_t>(p.tree.root));
        return Finish(p.result, length, false);
    }
    size_t written = 0;
    const bool complete = DecodeCodes(p.tree, source.subspan(kHeaderSize), p.codeStartBit, destination.data(),
                                      length, written);
    return Finish(p.result, written, !complete);
}

} // namespace

std::optional<uint32_t> StoredLength(std::span<const uint8_t> source)
{
    ByteReader reader(source);
    const uint32_t length = reader.U32();
    if (!reader.Ok())
        return std::nullopt;
    return length;
}

DecodeResult Decode(std::span<const uint8_t> source, std::span<uint8_t> destination)
{
    const Prepared p = Prepare(source);
    if (!p.ready)
        return p.result;
    return DecodePrepared(p, source, destination);
}

DecodeResult DecodeBitwise(std::span<const uint8_t> source, std::span<uint8_t> destination)
{
    DecodeResult result;
    ByteReader reader(source);
    result.length = reader.U32();
    if (!reader.Ok())
        return DecodeResult{};
    if (result.length == 0)
        return Finish(result, 0, false);
    BitCursor bits(reader.Rest());
    Tree tree;
    if (!ReadTree(bits, tree))
        return Finish(result, 0, true);
    const size_t length = std::min<size_t>(result.length, destination.size());
    for (size_t i = 0; i < length; ++i) {
        uint16_t node = tree.root;
        while (node >= kFirstInnerNode) {
            int bit = 0;
            if (!bits.Bit(bit))
                return Finish(result, i, true);
            node = bit ? tree.one[node] : tree.zero[node];
        }
        destination[i] = static_cast<uint8_t>(node);
    }
    return Finish(result, length, false);
}

DecodedBytes DecodeToVector(std::span<const uint8_t> source, size_t maxLength)
{
    DecodedBytes out;
    const Prepared p = Prepare(source);
    if (!p.ready) {
        out.result = p.result;
        return out;
    }
    const size_t length = std::min<size_t>(p.result.length, maxLength);
    // Every byte of a tree with inner nodes costs at least one code bit.
    if (p.tree.root >= kFirstInnerNode && length > p.codeBitsLeft) {
        out.result = Finish(p.result, 0, true);
        return out;
    }
    out.bytes.resize(length);
    out.result = DecodePrepared(p, source, out.bytes);
    out.bytes.resize(out.result.written);
    return out;
}

namespace {

class BitWriter {
public:
    // Appends the low `count` bits of `bits`, most significant first (count <= 57).
    void Put(uint64_t bits, int count)
    {
        m_acc = (m_acc << count) | (bits & ((uint64_t{1} << count) - 1));
        m_count += count;
        while (m_count >= 8) {
            m_count -= 8;
            m_out.push_back(static_cast<uint8_t>(m_acc >> m_count));
        }
    }

    std::vector<uint8_t> Finish()
    {
        if (m_count > 0)
            m_out.push_back(static_cast<uint8_t>(m_acc << (8 - m_count)));
        m_count = 0;
        return std::move(m_out);
    }

    std::vector<uint8_t>& Bytes() { return m_out; }

private:
    std::vector<uint8_t> m_out;
    uint64_t m_acc = 0;
    int m_count = 0;
};

struct EncodeNode {
    uint64_t weight = 0;
    int zero = -1;
    int one = -1;
    uint8_t value = 0;
};

struct Code {
    uint64_t bits = 0;
    int length = 0;
};

void WriteTree(const std::vector<EncodeNode>& nodes, int index, BitWriter& out, uint64_t prefix, int depth,
               std::array<Code, 256>& codes)
{
    const EncodeNode& node = nodes[index];
    if (node.zero < 0) {
        out.Put(node.value, 9); // bit 0, then the 8-bit value
        codes[node.value] = Code{prefix, depth};
        return;
    }
    out.Put(1, 1);
    WriteTree(nodes, node.zero, out, prefix << 1, depth + 1, codes);
    WriteTree(nodes, node.one, out, (prefix << 1) | 1, depth + 1, codes);
}

} // namespace

std::vector<uint8_t> Encode(std::span<const uint8_t> data)
{
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(data.size(), UINT32_MAX));
    data = data.first(length);

    std::array<uint64_t, 256> counts{};
    for (uint8_t b : data)
        ++counts[b];

    std::vector<EncodeNode> nodes;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] > 0)
            nodes.push_back(EncodeNode{counts[v], -1, -1, static_cast<uint8_t>(v)});
    }

    BitWriter out;
    for (int i = 0; i < 4; ++i)
        out.Put((length >> (8 * i)) & 0xFF, 8);

    if (nodes.size() <= 1) {
        out.Put(nodes.empty() ? 0 : nodes[0].value, 9);
        return out.Finish();
    }

    // Lightest two first; ties go to the older node, so the result does not
    // depend on the queue's internals. At most 255 inner nodes: one fewer
    // than the (at most 256) leaves.
    using Item = std::pair<uint64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        queue.emplace(nodes[i].weight, i);
    while (queue.size() > 1) {
        const int a = queue.top().second;
        queue.pop();
        const int b = queue.top().second;
        queue.pop();
        nodes.push_back(EncodeNode{nodes[a].weight + nodes[b].weight, a, b, 0});
        queue.emplace(nodes.back().weight, static_cast<int>(nodes.size()) - 1);
    }

    // With fewer than 2^32 input bytes no code is longer than 46 bits, so a
    // code always fits one Put.
    std::array<Code, 256> codes{};
    WriteTree(nodes, queue.top().second, out, 0, 0, codes);
    out.Bytes().reserve(out.Bytes().size() + data.size() / 2);
    for (uint8_t b : data)
        out.Put(codes[b].bits, codes[b].length);
    return out.Finish();
}

} // namespace zav::huffman
