// The runner's view of the save slots: `slots` in the state object, the
// newest slot and every slot that has a save file.
#pragma once

#include "base/StateReport.h"
#include "persistence/SaveSlots.h"

namespace zav {

class SlotsStateReporter final : public IStateReporter {
public:
    explicit SlotsStateReporter(const persistence::SaveSlots& slots) : m_slots(slots) {}
    void WriteState(JsonWriter& json) const override
    {
        json.Key("slots").BeginObject().Member("newest", m_slots.Newest()).Key("saved").BeginArray();
        for (const int slot : m_slots.Saved())
            json.Int(slot);
        json.EndArray().EndObject();
    }

private:
    const persistence::SaveSlots& m_slots;
};

} // namespace zav
