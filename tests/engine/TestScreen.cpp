/*
 * Opening counts itself and fills the screen with one colour; cancel closes it after the release,
 * and tidying copies the picture to the secondary buffer before updating the presentation.
 */
#include "tests/engine/TestScreen.h"

#include "graphics/Blit.h"

namespace zav::test {

void TestScreen::Begin()
{
    ++m_openings;
    m_running = true;
    m_result = 0;
    Screen().Fill(kTestScreenColour);
    Paint(kScreenRect);
}

void TestScreen::Cancel()
{
    AfterRelease(platform::InputAction::Cancel, [this] {
        m_result = kTestScreenResult;
        m_running = false;
    });
}

void TestScreen::Tidy()
{
    CopyWhole(Screen(), Environment().secondary);
    Environment().layers.Presentation().UpdateAll();
}

} // namespace zav::test
