// The animation tag (ANM: animations are not saved) and the gauges (GG):
// one 10-word record per gauge, to the end of the file.
#include "persistence/SlotSections.h"

namespace zav::persistence {

void WriteGauges(ImageWriter& out, const std::vector<SavedGauge>& gauges)
{
    out.Word(TagWord("ANM"));
    out.Word(TagWord("GG"));
    for (const SavedGauge& g : gauges) {
        out.Word(g.colour);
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
        gauges.push_back(g);
    }
    return true;
}

} // namespace zav::persistence
