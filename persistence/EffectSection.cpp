// The screen effects in force (BUF): raster, fill colour, the read-text
// flag, the return button, fall and filter. A state word outside the
// states its effect has marks a damaged file; the fall's kind is taken as
// the load clamps it.
#include "persistence/SlotSections.h"

namespace zav::persistence {

void WriteEffects(ImageWriter& out, const SavedEffects& e)
{
    out.Word(TagWord("BUF"));
    out.Int(e.rasterMode);
    out.Int(e.rasterParameter);
    out.Word(e.fill);
    out.Int(e.readTextFlag);
    out.Int(e.returnButton);
    out.Int(e.fallState);
    out.Int(e.fallKind);
    out.Int(e.filterState);
    out.NameField(e.filterName, kNameField);
    out.Int(e.filterX);
    out.Int(e.filterY);
}

bool ReadEffects(ImageReader& in, SavedEffects& e)
{
    if (!ReadTag(in, "BUF") || !in.Has(18 * 4))
        return false;
    e.rasterMode = in.Int();
    e.rasterParameter = in.Int();
    e.fill = in.Word();
    e.readTextFlag = in.Int();
    e.returnButton = in.Int();
    e.fallState = in.Int();
    e.fallKind = in.Int();
    e.filterState = in.Int();
    e.filterName = in.NameField(kNameField);
    e.filterX = in.Int();
    e.filterY = in.Int();
    return e.rasterMode >= 0 && e.rasterMode <= 3 && e.fallState >= 0 && e.fallState <= 2 && e.filterState >= 0 &&
           e.filterState <= 2;
}

} // namespace zav::persistence
