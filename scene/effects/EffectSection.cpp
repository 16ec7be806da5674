/*
 * Moves the continuous effects between their live state and the BUF section of a saved game. At a
 * save, the capture functions fill the plain structs and WriteEffects puts them out; at a load,
 * ReadEffects checks the words and RestoreEffects restarts the effects through their ordinary
 * start and stop calls. Amplitudes, opacities and particle positions are not stored.
 */
#include "scene/effects/EffectSection.h"

#include "scene/effects/EffectCommands.h"

#include <algorithm>
#include <cstdint>

namespace zav::scene {

void WriteEffects(ImageWriter& out, const SavedEffects& e)
{
    // The order of these fields is the file format: ReadEffects has to take them in the same
    // order.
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
    // The whole length is checked once, before the first field is read.
    if (!ReadTag(in, "BUF") || !in.Has(18 * 4))
        return false;
    // The fields are stored before their ranges are checked, so after a false result `e` may hold
    // values out of range.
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
    // The fill colour is the 24 bits `fill` takes; the fall's kind is any,
    // as the load maps it; the filter's offset is any, wrapped as it moves.
    return InRange(e.rasterMode, 0, 3) && InRange(e.rasterParameter, 0, kLastRasterVariant) && e.fill <= 0xFFFFFF &&
           InRange(e.readTextFlag, 0, 1) && InRange(e.fallState, 0, 2) && InRange(e.filterState, 0, 2);
}

void CaptureEffects(const ContinuousEffects& effects, SavedEffects& saved)
{
    const ContinuousEffectState& c = effects.State();
    saved.rasterMode = c.rasterState;
    saved.rasterParameter = c.rasterVariant;
    saved.fallState = c.fallState;
    saved.fallKind = c.fallKind;
    saved.filterState = c.filterState;
    saved.filterName = c.filterName;
    saved.filterX = c.filterOffset.x;
    saved.filterY = c.filterOffset.y;
}

SavedFilterVelocity CaptureFilterVelocity(const ContinuousEffects& effects)
{
    const Point velocity = effects.State().filterVelocity;
    // Clamped before the cast, which would otherwise wrap: 40000 is saved as 32767, not as -25536.
    return {static_cast<int16_t>(std::clamp<int32_t>(velocity.x, INT16_MIN, INT16_MAX)),
            static_cast<int16_t>(std::clamp<int32_t>(velocity.y, INT16_MIN, INT16_MAX))};
}

void RestoreEffects(ContinuousEffects& effects, PictureLoader& pictures, const SavedEffects& e,
                    SavedFilterVelocity filterVelocity)
{
    ContinuousEffectState& state = effects.State();
    effects.ResetRaster();
    // Set after the reset, so the wave has amplitude 0: a running one grows by 2 a tick, and a
    // stopping one ends at its first tick.
    state.rasterState = e.rasterMode;
    state.rasterVariant = e.rasterParameter;

    if (e.fallState == 0) {
        effects.EndFall();
    } else if (e.fallState == 1) {
        // Kinds below 0 become snow and those above 2 petals; Fall counts from 1, hence the added
        // 1.
        const int kind = e.fallKind < 0 ? 2 : e.fallKind > 2 ? 0 : e.fallKind;
        effects.Fall(kind + 1);
    } else {
        // This starts nothing: it only fades a fall already running in `effects`.
        effects.Fall(0);
    }

    effects.SetFilterVelocity({filterVelocity.x, filterVelocity.y});
    if (e.filterState == 0) {
        effects.EndFilter();
    } else if (e.filterState == 1) {
        effects.StartFilter(e.filterName, e.filterName.empty() ? CBuffer{} : ReadFilterPicture(pictures, e.filterName));
    } else {
        effects.StopFilter();
    }
    // Comes last because StartFilter sets the offset to the picture's size.
    state.filterOffset = {e.filterX, e.filterY};
}

} // namespace zav::scene
