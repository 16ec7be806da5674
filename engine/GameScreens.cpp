/*
 * Looks up a row by command, key or number and carries it out. Each way in goes through OpenFirst
 * to Open, which checks the gate and then starts a screen or runs the row's action, passing the
 * caller's callback along so that it learns of the closing. Opening by number also makes the
 * script wait until that callback runs.
 */
#include "engine/GameScreens.h"

#include "engine/ZavBase.h"
#include "platform/InputAction.h"
#include "screens/BGMMode.h"
#include "screens/CGMode.h"
#include "screens/ConfigMode.h"
#include "screens/EndMode.h"
#include "screens/HMode.h"
#include "screens/SaveMode.h"
#include "screens/StigmaMode.h"

#include <algorithm>
#include <memory>

namespace zav {

GameScreens::GameScreens(CZavBase& engine, std::vector<ScreenRow> rows)
    : m_engine(engine)
{
    // Going through Add applies the replacement rule to the starting rows too: of two that clash,
    // the later one stays.
    for (ScreenRow& row : rows)
        Add(std::move(row));
}

void GameScreens::Add(ScreenRow row)
{
    // Number 0, an empty command and a missing key mean that a row cannot be reached that way, so
    // two rows lacking the same one do not clash. One match is enough, and several rows can go at
    // once: a new row with number 9 and command "savemenu" removes both the configuration and the
    // save row.
    const auto clashes = [&row](const ScreenRow& other) {
        return (row.floatNumber != 0 && other.floatNumber == row.floatNumber) ||
               (!row.command.empty() && other.command == row.command) || (row.key && other.key == row.key);
    };
    std::erase_if(m_rows, clashes);
    m_rows.push_back(std::move(row));
}

bool GameScreens::OpenByCommand(std::string_view command, std::function<void()> closed)
{
    return OpenFirst([command](const ScreenRow& row) { return !row.command.empty() && row.command == command; }, 0,
                     std::move(closed));
}

// A command that no row has counts as available; only a shut gate makes this false.
bool GameScreens::CommandAvailable(std::string_view command) const
{
    const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                  [command](const ScreenRow& r) { return !r.command.empty() && r.command == command; });
    return row == m_rows.end() || GateOpen(row->gate);
}

bool GameScreens::OpenByKey(platform::InputAction action, std::function<void()> closed)
{
    return OpenFirst([action](const ScreenRow& row) { return row.key == action; }, 0, std::move(closed));
}

bool GameScreens::OpenByFloat(int number, int variant)
{
    // The script waits while what it opened runs, as for any command that
    // waits; the screen's closing releases it.
    struct Hold {
        bool closed = false;
        bool holding = false;
    };
    // Shared by this call and the callback, which may run before OpenFirst returns (a shut gate,
    // the quick save) or many frames later. The flags record which came first, so that a wait that
    // was never begun is not ended. The callback also refers to this object and the engine state,
    // which must outlive the open screen.
    auto hold = std::make_shared<Hold>();
    EngineState& state = m_engine.State();
    const bool found = OpenFirst(
        [number](const ScreenRow& row) { return row.floatNumber != 0 && row.floatNumber == number; }, variant,
        [this, hold, &state] {
            hold->closed = true;
            if (hold->holding) {
                --m_scriptHolds;
                state.EndWait(PND_BUSY);
            }
        });
    // Something already closed needs no wait. If the script is in another wait, that one is left
    // alone and the closing will not end it. The count and the wait change together, since
    // HoldsScript relies on the count.
    if (found && !hold->closed && state.waitState == PND_NONE) {
        hold->holding = true;
        ++m_scriptHolds;
        state.BeginWait(PND_BUSY);
    }
    return found;
}

template <class Matches>
bool GameScreens::OpenFirst(Matches matches, int variant, std::function<void()> closed)
{
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), matches);
    if (row == m_rows.end())
        return false;
    Open(*row, variant, std::move(closed));
    // True means that a row matched, not that anything opened: a shut gate gives true as well.
    return true;
}

void GameScreens::Open(const ScreenRow& row, int variant, std::function<void()> closed)
{
    // The callback may be empty; with this wrapper the paths below can call it unchecked.
    const auto done = [closed = std::move(closed)] {
        if (closed)
            closed();
    };
    if (!GateOpen(row.gate)) {
        done();
        return;
    }
    if (row.make) {
        m_engine.Modes().Open(row.make(variant), row.runnerName, true, [done](int) { done(); });
        return;
    }
    // Reached only when the row has no maker, so the action must be set. It has to call the
    // callback itself once it is finished, or a script waiting on it stays held.
    row.act(done);
}

bool GameScreens::GateOpen(ScreenGate gate) const
{
    switch (gate) {
    case ScreenGate::Saving: return m_engine.SavingEnabled();
    case ScreenGate::Loading: return m_engine.LoadingEnabled();
    case ScreenGate::None: break;
    }
    return true;
}

// The rows keep references to the hosts, variables and globals given here, so these must outlive
// the table. Screens are made anew at each opening.
std::vector<ScreenRow> BuiltInScreens(screens::ISaveHost& saves, std::function<void()> quickSave,
                                      std::function<void(std::function<void()> closed)> quickLoad,
                                      screens::IConfigHost& configHost, script::SymbolList& variables,
                                      script::IGlobalStore& globals, screens::IMusicHost& musicHost,
                                      screens::ISceneGalleryHost& galleries)
{
    using platform::InputAction;
    const auto saveScreen = [&saves](screens::SaveKind kind) {
        return [&saves, kind](int) { return std::make_unique<screens::CSaveMode>(kind, saves); };
    };
    std::vector<ScreenRow> rows{
        {"save", 1, "savemenu", InputAction::OpenSave, ScreenGate::Saving,
         saveScreen(screens::SaveKind::Save), nullptr},
        {"load", 2, "loadmenu", InputAction::OpenLoad, ScreenGate::Loading,
         saveScreen(screens::SaveKind::Load), nullptr},
        {"cg_gallery", 3, "", std::nullopt, ScreenGate::None,
         [&galleries](int) { return std::make_unique<screens::CCGMode>(galleries); }, nullptr},
        {"scene_gallery", 4, "", std::nullopt, ScreenGate::None,
         [&galleries](int) { return std::make_unique<screens::CHMode>(galleries); }, nullptr},
        {"music_room", 5, "", std::nullopt, ScreenGate::None,
         [&musicHost](int) { return std::make_unique<screens::CBGMMode>(musicHost); }, nullptr},
        {"endings", 6, "", std::nullopt, ScreenGate::None,
         [&globals](int) { return std::make_unique<screens::CEndMode>(globals.Variables()); }, nullptr},
        // The capture of the screen for a thumbnail is the quick save's.
        {"", 7, "quicksave", std::nullopt, ScreenGate::Saving, nullptr,
         [quickSave = std::move(quickSave)](std::function<void()> closed) {
             // The save ends within this call, so the callback runs at once and `float` 7 never
             // begins a wait.
             quickSave();
             closed();
         }},
        {"", 8, "quickload", std::nullopt, ScreenGate::Loading, nullptr, std::move(quickLoad)},
        {"config", 9, "config", InputAction::OpenConfig, ScreenGate::None,
         [&configHost](int) { return std::make_unique<screens::CConfigMode>(configHost); }, nullptr},
        {"status", 10, "stigma", std::nullopt, ScreenGate::None,
         [&variables](int variant) {
             // The only row that uses the variant; opened by its command it gets 0.
             return std::make_unique<screens::CStigmaMode>(screens::StigmaSubModeOf(variant), variables);
         },
         nullptr},
    };
    return rows;
}

} // namespace zav
