// The table of screens of the running game and their opening: by a window
// button's command, by a key at a prompt, by `float`. Each opening checks the
// row's gate, then opens the screen on the frame loop's activities, carries
// out its action, or tells the player (once per screen) that it is not
// built yet.
#pragma once

#include "engine/ScreenRow.h"
#include "scene/ScenePorts.h"
#include "screens/ConfigHost.h"
#include "screens/GalleryHost.h"
#include "screens/MusicHost.h"
#include "screens/SaveHost.h"
#include "script/GlobalStore.h"
#include "script/SymbolList.h"

#include <functional>
#include <string>
#include <vector>

namespace zav {

class CZavBase;

class GameScreens final : public scene::IGameScreens {
public:
    GameScreens(CZavBase& engine, std::vector<ScreenRow> rows);

    bool OpenByCommand(std::string_view command, std::function<void()> closed) override;
    bool OpenByKey(platform::InputAction action, std::function<void()> closed) override;
    bool CommandAvailable(std::string_view command) const override;
    // `float(number, variant)`; false when no row has that number. The script
    // waits until what it opened has closed.
    bool OpenByFloat(int number, int variant);
    // A screen `float` opened holds the script now; the script beneath the
    // hold runs (no wait of its own).
    bool HoldsScript() const { return m_scriptHolds > 0; }

    // Adds a row; one with the number, command or key of an earlier row
    // takes its place.
    void Add(ScreenRow row);
    const std::vector<ScreenRow>& Rows() const { return m_rows; }

private:
    template <class Matches>
    bool OpenFirst(Matches matches, int variant, std::function<void()> closed);
    void Open(const ScreenRow& row, int variant, std::function<void()> closed);
    bool GateOpen(ScreenGate gate) const;

    CZavBase& m_engine;
    std::vector<ScreenRow> m_rows;
    int m_scriptHolds = 0;
};

// The engine's own rows: the save and load screens, the galleries, the
// music room, the ending list, the configuration and status screens, and
// the quick save and quick load. The status screen reads and writes its
// levels in `variables`, the script's own variable list; the music room
// works through `musicHost`, the galleries through `galleries`.
std::vector<ScreenRow> BuiltInScreens(screens::ISaveHost& saves, std::function<void()> quickSave,
                                      std::function<void(std::function<void()> closed)> quickLoad,
                                      screens::IConfigHost& configHost, script::SymbolList& variables,
                                      script::IGlobalStore& globals, screens::IMusicHost& musicHost,
                                      screens::ISceneGalleryHost& galleries);

} // namespace zav
