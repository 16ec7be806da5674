/*
 * Carries the gauge table to and from a saved game. CaptureGauges turns live gauges into plain
 * records and WriteGauges stores them; on a load ReadGauges checks each record, and RestoreGauges
 * narrows the values back into the table. That narrowing relies on the range check made while
 * reading. The records have no count and run to the end of the data, so nothing may be written
 * after them.
 */
#include "scene/buttons/GaugeSection.h"

#include <cstdint>

namespace zav::scene {

namespace {

// What gg and ggon can set: 16-bit places, sizes, maximum and value, the
// transparency in percent, a 16-bit direction (one outside 0 ... 3 is
// reported when drawn), shown or not.
bool WithinGg(const SavedGauge& g)
{
    return AllShort({g.x, g.y, g.width, g.height, g.maximum, g.value}) && InRange(g.form3, kGaugeOpaque, kGaugeClear) &&
           InRange(g.visible, 0, 1) && InRange(g.direction, 0, UINT16_MAX);
}

} // namespace

void WriteGauges(ImageWriter& out, const std::vector<SavedGauge>& gauges)
{
    out.Word(TagWord("ANM"));
    out.Word(TagWord("GG"));
    for (const SavedGauge& g : gauges) {
        out.Word(g.colour);
        // The order of these nine values is the format: ReadGauges takes them back in the same
        // order after the colour.
        for (const int32_t v : {g.x, g.y, g.width, g.height, g.form3, g.visible, g.direction, g.maximum, g.value})
            out.Int(v);
    }
}

bool ReadGauges(ImageReader& in, std::vector<SavedGauge>& gauges)
{
    if (!ReadTag(in, "ANM") || !ReadTag(in, "GG"))
        return false;
    while (!in.AtEnd()) {
        // A partial record is damage, not a gauge.
        if (gauges.size() >= kMaxTableRecords || !in.Has(10 * 4))
            return false;
        SavedGauge g;
        g.colour = in.Word();
        for (int32_t* v : {&g.x, &g.y, &g.width, &g.height, &g.form3, &g.visible, &g.direction, &g.maximum, &g.value})
            *v = in.Int();
        if (!WithinGg(g))
            return false;
        gauges.push_back(g);
    }
    return true;
}

std::vector<SavedGauge> CaptureGauges(const ScreenButtons& buttons)
{
    std::vector<SavedGauge> out;
    for (const Gauge& g : buttons.Gauges()) {
        // Red 255, green 128 and blue 0 become 0xFF800000; the lowest byte stays 0 and is ignored
        // on restoring.
        const uint32_t colour = (uint32_t{g.red} << 24) | (uint32_t{g.green} << 16) | (uint32_t{g.blue} << 8);
        out.push_back({colour, g.x, g.y, g.width, g.height, g.transparency, g.state, g.direction, g.maximum, g.value});
    }
    return out;
}

void RestoreGauges(ScreenButtons& buttons, const std::vector<SavedGauge>& saved)
{
    // A save without gauges leaves the present table alone instead of replacing it with an empty
    // one.
    if (saved.empty())
        return;
    // Making the table anew also forgets any growing gauge; a larger table keeps its entries past
    // the saved ones.
    if (static_cast<size_t>(buttons.Gauges().size()) < saved.size())
        buttons.CreateGauges(static_cast<int>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        const SavedGauge& s = saved[i];
        Gauge& g = buttons.GaugeAt(static_cast<int>(i));
        g.red = static_cast<uint8_t>(s.colour >> 24);
        g.green = static_cast<uint8_t>(s.colour >> 16);
        g.blue = static_cast<uint8_t>(s.colour >> 8);
        g.x = static_cast<int16_t>(s.x);
        g.y = static_cast<int16_t>(s.y);
        g.width = static_cast<int16_t>(s.width);
        g.height = static_cast<int16_t>(s.height);
        g.transparency = static_cast<int8_t>(s.form3);
        g.state = s.visible;
        g.direction = static_cast<uint16_t>(s.direction);
        g.maximum = static_cast<int16_t>(s.maximum);
        g.value = static_cast<int16_t>(s.value);
    }
}

} // namespace zav::scene
