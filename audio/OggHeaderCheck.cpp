#include "audio/OggHeaderCheck.h"

#include "audio/OggPageReader.h"
#include "audio/VorbisHeaderCheck.h"

#include <cstring>
#include <vector>

namespace zav::audio {

namespace {

// Page bytes the check may read with their checksums, over all streams: far
// beyond any real file's headers (cover pictures in the comments included),
// and a bound on the work a file of nothing but page beginnings can cause.
constexpr uint64_t kMaxCheckedBytes = uint64_t{32} << 20;
constexpr size_t kHeaderPackets = 3;

bool StartsVorbisStream(const OggPage& page)
{
    return page.BeginsStream() && !page.Continues() && page.body.size() >= 7 && page.body[0] == 1 &&
           std::memcmp(page.body.data() + 1, "vorbis", 6) == 0;
}

// The first packets of one stream, put together from its pages in order.
class HeaderPackets {
public:
    // Adds a page's packets; false when the page does not follow on from the
    // last (a page missing, or a packet broken off or begun mid-way).
    bool Add(const OggPage& page)
    {
        if (m_pages++ > 0 && page.sequence != m_nextSequence)
            return false;
        m_nextSequence = page.sequence + 1;
        if (page.Continues() != m_open)
            return false;
        size_t at = 0;
        for (const uint8_t lace : page.lacing) {
            if (Complete())
                break;
            m_current.insert(m_current.end(), page.body.begin() + at, page.body.begin() + at + lace);
            at += lace;
            m_open = lace == 255;
            if (!m_open) {
                m_packets.push_back(std::move(m_current));
                m_current.clear();
            }
        }
        return true;
    }

    bool Complete() const { return m_packets.size() == kHeaderPackets; }
    const std::vector<uint8_t>& operator[](size_t i) const { return m_packets[i]; }

private:
    std::vector<std::vector<uint8_t>> m_packets;
    std::vector<uint8_t> m_current;
    bool m_open = false;
    uint32_t m_nextSequence = 0;
    int m_pages = 0;
};

// Walks from the page that begins a stream to its third header packet, past
// the pages of other streams sharing the file.
std::string CheckStream(OggPageReader& reader, const OggPage& first)
{
    HeaderPackets packets;
    if (!packets.Add(first))
        return "the first page continues a packet";
    bool beginningsOver = false;
    uint64_t offset = first.offset + first.size;
    while (!packets.Complete()) {
        std::optional<OggPage> page = reader.NextPage(offset);
        if (!page)
            return "the file ends inside the headers";
        if (reader.CheckedBytes() > kMaxCheckedBytes)
            return "the headers run on past 32 MB";
        offset = page->offset + page->size;
        if (page->BeginsStream()) {
            if (beginningsOver || page->serial == first.serial)
                return "another stream begins before the headers end";
            continue;
        }
        beginningsOver = true;
        if (page->serial == first.serial && !packets.Add(*page))
            return "a header page is missing or out of order";
    }
    return VorbisHeaderProblem(packets[0], packets[1], packets[2]);
}

} // namespace

std::string OggHeaderProblem(const SoundBytes& bytes)
{
    OggPageReader reader(bytes);
    int streams = 0;
    for (auto capture = reader.NextCapture(0); capture; capture = reader.NextCapture(*capture + 1)) {
        const std::optional<uint8_t> flags = reader.FlagsAt(*capture);
        if (!flags || (*flags & 2) == 0)
            continue;
        const std::optional<OggPage> page = reader.PageAt(*capture);
        if (reader.CheckedBytes() > kMaxCheckedBytes)
            return "more pages begin a stream than any sound holds";
        if (!page || !StartsVorbisStream(*page))
            continue;
        ++streams;
        if (std::string problem = CheckStream(reader, *page); !problem.empty())
            return page->offset == 0 ? problem : "the stream at byte " + std::to_string(page->offset) + ": " + problem;
    }
    return streams == 0 ? "no Vorbis stream begins in the file" : "";
}

} // namespace zav::audio
