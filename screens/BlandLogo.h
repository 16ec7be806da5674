// CBlandLogo: the brand logo at start-up, before the first script. The
// picture "ld_logo.bmp" fades in with the logo sound, stays until 1000 ms
// after the sound has ended, and fades out; then "ld_logo2.bmp" fades in,
// stays up to 1000 ms and fades out. The skip key goes on to the next
// fade-out (and keeps the sound from starting); the cancel input ends the
// screen at once, leaving what is on screen. Result 0, or -1 when a logo
// picture is missing or cannot be made; start-up goes on in every case.
#pragma once

#include "screens/ProgMode.h"

#include <functional>
#include <string_view>

namespace zav::screens {

class CBlandLogo final : public IProgMode {
public:
    CBlandLogo() = default;

    // The two pictures and the logo sound.
    static constexpr std::string_view kFirstPicture = "ld_logo.bmp";
    static constexpr std::string_view kSecondPicture = "ld_logo2.bmp";
    static constexpr std::string_view kSound = "aa_sys00";

private:
    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void SkipKey() override;

    // Loads a logo picture; false (result -1, the screen ends) when missing.
    bool Load(std::string_view name);
    // `count` steps, each drawing `level(step)` of the logo picture and held
    // at least 15 ms; the skip key cuts the steps short, the cancel input
    // ends the screen. `then` runs after the last step unless the screen
    // has ended.
    void Steps(int count, std::function<int(int step)> level, std::function<void()> then);
    void FadeIn(std::function<void()> then);
    void FadeOut(std::function<void()> then);
    // Holds the logo until `limitMs` has passed since the hold began (or,
    // with `followSound`, since the logo sound last played); the skip key
    // ends the hold, the cancel input the screen.
    void Hold(uint64_t limitMs, bool followSound, std::function<void()> then);
    void FirstLogoShown();
    void SecondLogo();
    void Cancelled();

    CBuffer m_logo;
    // Begin's sequence is done: the screen's own turns decide the end.
    bool m_looping = false;
    // The last fade-out has begun.
    bool m_finishing = false;
};

} // namespace zav::screens
