// An activity is one thing the frame loop runs: the story at the bottom of
// the stack, and above it whatever holds the story for a while (the wait for
// a key's release, a window fade, a menu screen). Each pass of the engine
// core's frame loop runs the top activity once: its input, then its update.
// An activity never pumps messages, sleeps or presents; a wait is a check
// of the clock or of the input in Update, and what follows the wait happens
// in Exit.
//
// Continuing a pass: when an activity's Input pushes another activity, the
// rest of its pass (its Update) runs once the pushed one has been popped,
// in the pass that pops it, as if the wait had been a loop inside Input.
#pragma once

#include "platform/Geometry.h"
#include "platform/InputAction.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace zav::scene {

class IActivity {
public:
    virtual ~IActivity() = default;

    // Once, when it is pushed; it may already finish here.
    virtual void Enter() {}
    // The actions it takes, in the order the frame loop polls them; the
    // first one down is handed to Input.
    virtual std::span<const platform::InputAction> InputOrder() const { return {}; }
    // `action` was down this pass; `pointer` is the pointer as read with it.
    virtual void Input(platform::InputAction action, Point pointer)
    {
        (void)action;
        (void)pointer;
    }
    // Once per pass while it is on top, after its input.
    virtual void Update(uint64_t now) = 0;
    // It has ended: the frame loop pops it and calls Exit.
    virtual bool Finished() const = 0;
    // Once, when it is popped, also when the program ends under it.
    virtual void Exit() {}

    // The story keeps running beneath it: each pass the story's update runs
    // between this activity's input and its update (the wait for a key's
    // release lets the scene go on).
    virtual bool StoryRunsBeneath() const { return false; }
    // The runner's name of the menu screen it is ("confirm", "save", ...),
    // empty for anything else.
    virtual std::string_view ScreenName() const { return {}; }
};

class IActivityStack {
public:
    virtual ~IActivityStack() = default;
    // Puts `activity` on top and enters it; its first update runs in the
    // next pass. Nothing is pushed once the program has begun to end.
    virtual void Push(std::unique_ptr<IActivity> activity) = 0;
    // Activities above the story.
    virtual size_t Depth() const = 0;
};

} // namespace zav::scene
