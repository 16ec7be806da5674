// An engine core that asks nothing of a window, for tests, benchmarks and
// fuzz targets: the clock is `clock`, moved by the caller; the pointer and
// the windows-hidden flag are kept; nothing is pumped, presented or
// pressed. Fakes derive from it and record what they look at.
#pragma once

#include "graphics/DirtyRects.h"
#include "scene/ActivityStack.h"
#include "scene/EngineHost.h"

namespace zav::test {

class NullEngineHost : public scene::IEngineHost {
public:
    uint64_t NowMs() override { return clock; }
    // What the frame loop does around each pass of the activities: the pump
    // before, the presentation after.
    virtual bool Pump() { return true; }
    virtual void PresentNow() {}
    bool SkipKeyDown() override { return false; }
    bool InputDown(platform::InputAction) override { return false; }
    scene::IActivityStack& Activities() override { return activities; }
    void PostWheel(int64_t) override {}
    Point Pointer() const override { return pointer; }
    void MovePointer(Point screen) override { pointer = screen; }
    bool GameWindowActive() const override { return true; }
    bool WindowsHidden() const override { return windowsHidden; }
    void SetWindowsHidden(bool hidden) override { windowsHidden = hidden; }
    void SetBacklogShown(bool) override {}
    bool SavingEnabled() const override { return false; }
    bool LoadingEnabled() const override { return false; }
    void SetSaveLoadEnabled(bool) override {}
    bool Closing() const override { return false; }

    // Runs the activities pushed meanwhile as the frame loop does, until
    // none is left or the pump stops (the story beneath them does nothing
    // here).
    void RunActivities()
    {
        activities.Settle(NowMs());
        while (activities.Depth() > 0 && Pump()) {
            activities.RunPass(NowMs());
            PresentNow();
        }
        // A program that ends pops what was still running.
        activities.PopAll();
    }

    uint64_t clock = 0;
    Point pointer;
    bool windowsHidden = false;

private:
    class IdleStory final : public scene::IActivity {
    public:
        void Update(uint64_t) override {}
        bool Finished() const override { return false; }
    };

    IdleStory m_story;

public:
    scene::ActivityStack activities{m_story, [](std::span<const platform::InputAction>) {
                                        return std::optional<std::pair<platform::InputAction, Point>>{};
                                    }};
};

// Changed rectangles nobody looks at.
class NullDirtyRects final : public IDirtyRects {
public:
    void MarkDirty(const Rect&) override {}
};

} // namespace zav::test
