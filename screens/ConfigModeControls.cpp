// The configuration screen's controls: what each shows from the working
// copy and what using it changes.
#include "screens/ConfigMode.h"

#include "audio/VoiceClasses.h"

#include <optional>

namespace zav::screens {

namespace {

using persistence::SystemSettings;

// The voice group of a group slider or switch (36 ... 41).
int GroupOf(int index)
{
    // Each group owns two neighbouring numbers, its slider and its switch, so the halving maps
    // both to one entry: 38 and 39 both give (2 or 3) / 2 = 1. Call it only for group controls; a
    // lower index would give a wrong or wrapped subscript.
    return audio::kVoiceGroups[static_cast<size_t>((index - config::kGroupSlider0) / 2)];
}

// The class whose level and switch a group's controls show: the group's
// first class in the prefix tables.
std::optional<size_t> FirstClassOf(int group)
{
    // Rows are scanned in table order, so that order decides which class stands for its group on
    // the screen.
    for (const audio::VoiceClassRow& row : audio::VoiceClassRows())
        if (row.group == group)
            return static_cast<size_t>(row.index);
    // A group without a class has nothing to show; SliderValue then falls back to 0, and SwitchOn
    // to on.
    return std::nullopt;
}

// Calls `each` for every row of the group whose class number fits the settings' arrays, since the
// callbacks use it as a subscript. A class named by two rows is visited twice, so a callback must
// write a fixed value and not flip the old one.
template <class Each>
void ForEachClassOf(int group, Each each)
{
    for (const audio::VoiceClassRow& row : audio::VoiceClassRows())
        if (row.group == group && row.index >= 0 && static_cast<size_t>(row.index) < persistence::kVoiceClasses)
            each(static_cast<size_t>(row.index));
}

// Relies on the numbering: the group sliders and switches fill the range from kGroupSlider0 up to,
// but not including, kReset1. Apply tests this before it calls GroupOf.
bool IsGroupControl(int index)
{
    return index >= config::kGroupSlider0 && index < config::kReset1;
}

} // namespace

// The change runs twice, first on the working copy and then on the host's record, so it must
// depend only on the record it is given and on captured values. Records that agreed on the setting
// before still agree afterwards.
template <class Change>
void CConfigMode::Live(Change change)
{
    change(m_work);
    change(m_host.Settings());
}

// Both radios of a pair test the same setting with opposite conditions, so one of them is marked
// whatever value is stored. A nonzero displayMode counts as full screen, while cursorGlide and
// voiceDucking are on only at 1: a stored 2 marks the off radio.
bool CConfigMode::RadioSelected(int index) const
{
    using namespace config;
    const SystemSettings& s = m_work;
    switch (index) {
    case kWindowed: return s.displayMode == 0;
    case kFullScreen: return s.displayMode != 0;
    case kEffectsShown: return !s.text.instantEffects;
    case kEffectsSkipped: return s.text.instantEffects;
    case kGlideOn: return s.cursorGlide == 1;
    case kGlideOff: return s.cursorGlide != 1;
    case kSkipReadOn: return s.text.skipReadOnly;
    case kSkipReadOff: return !s.text.skipReadOnly;
    case kVoiceCutOn: return s.advance.stopVoiceOnAdvance;
    case kVoiceCutOff: return !s.advance.stopVoiceOnAdvance;
    case kDuckingOn: return s.voiceDucking == 1;
    case kDuckingOff: return s.voiceDucking != 1;
    case kGroupBit0Set: return (s.voiceGroups & 1) != 0;
    case kGroupBit0Clear: return (s.voiceGroups & 1) == 0;
    case kGroupBit1Set: return (s.voiceGroups & 2) != 0;
    case kGroupBit1Clear: return (s.voiceGroups & 2) == 0;
    default: break;
    }
    // The four speeds are numbered in a row, so the third one stands for speed 2. A stored speed
    // outside 0 to 3 marks none of them.
    if (index >= kTextSpeed0 && index < kTextSpeed0 + 4)
        return s.text.textSpeed == index - kTextSpeed0;
    return false;
}

bool CConfigMode::SwitchOn(int index) const
{
    switch (index) {
    case config::kBgmSwitch: return m_work.bgmEnabled == 1;
    case config::kVoiceSwitch: return m_work.voiceEnabled == 1;
    case config::kEffectSwitch: return m_work.soundEffectsEnabled == 1;
    default: break;
    }
    // Any index not handled above is taken for a group switch. The group's first class speaks for
    // all its classes, even if the others differ.
    const std::optional<size_t> first = FirstClassOf(GroupOf(index));
    return !first || m_work.voiceClassEnabled[*first] != 0;
}

// Returns the value as stored, without clamping. The automatic advance keeps two timings, but its
// slider position is worked back from autoCharMs alone.
int CConfigMode::SliderValue(int index) const
{
    switch (index) {
    case config::kAutoSlider: return AutoSliderValue(m_work.text.autoCharMs);
    case config::kOpacitySlider: return m_work.text.windowOpacity;
    case config::kBgmSlider: return m_work.bgmAttenuation;
    case config::kVoiceSlider: return m_work.voiceAttenuation;
    case config::kEffectSlider: return m_work.soundEffectAttenuation;
    default: break;
    }
    const std::optional<size_t> first = FirstClassOf(GroupOf(index));
    return first ? m_work.voiceClassAttenuation[*first] : 0;
}

// Only the sound sliders reach ApplySoundLevels at the end; the automatic advance and the opacity
// return before it.
void CConfigMode::SetSlider(int index, int value)
{
    switch (index) {
    case config::kAutoSlider: {
        const AutoTimings timings = AutoTimingsOf(value);
        // Both timings come from the same slider value and are stored together, so the pair stays
        // consistent.
        Live([&timings](SystemSettings& s) {
            s.text.autoCharMs = timings.charMs;
            s.text.autoBaseSeconds = timings.baseSeconds;
        });
        return;
    }
    case config::kOpacitySlider:
        // Written without Live, so the live record keeps its opacity while the preview already
        // shows the new one.
        m_work.text.windowOpacity = value;
        DrawPreview();
        return;
    case config::kBgmSlider: Live([value](SystemSettings& s) { s.bgmAttenuation = value; }); break;
    case config::kVoiceSlider: Live([value](SystemSettings& s) { s.voiceAttenuation = value; }); break;
    case config::kEffectSlider: Live([value](SystemSettings& s) { s.soundEffectAttenuation = value; }); break;
    default:
        // Moving a group's slider gives all its classes the same level. Differences between them
        // are lost with the first move.
        ForEachClassOf(GroupOf(index), [this, value](size_t voiceClass) {
            Live([voiceClass, value](SystemSettings& s) { s.voiceClassAttenuation[voiceClass] = value; });
        });
        break;
    }
    m_host.ApplySoundLevels();
}

// Stores the choice first and then calls the host, whose Apply functions take no argument. Radios
// are redrawn at the end and the font buttons redraw the name, but a switch is not redrawn here.
void CConfigMode::Apply(int index)
{
    using namespace config;
    switch (index) {
    case kWindowed:
    case kFullScreen:
        Live([index](SystemSettings& s) { s.displayMode = index == kFullScreen ? 1 : 0; });
        m_host.ApplyDisplayMode();
        break;
    case kEffectsShown:
    case kEffectsSkipped: Live([index](SystemSettings& s) { s.text.instantEffects = index == kEffectsSkipped; }); break;
    case kGlideOn:
    case kGlideOff:
        Live([index](SystemSettings& s) { s.cursorGlide = index == kGlideOn ? 1 : 0; });
        // The input object gets the new state directly, besides the value stored in the two
        // records.
        Environment().input.SetGlideEnabled(index == kGlideOn);
        break;
    case kFontPrevious: StepFont(-1); break;
    case kFontNext: StepFont(1); break;
    case kSkipReadOn:
    case kSkipReadOff: Live([index](SystemSettings& s) { s.text.skipReadOnly = index == kSkipReadOn; }); break;
    case kVoiceCutOn:
    case kVoiceCutOff:
        Live([index](SystemSettings& s) { s.advance.stopVoiceOnAdvance = index == kVoiceCutOn; });
        break;
    case kBgmSwitch:
        // Any value but 1 counts as off, as in SwitchOn, so a stored 2 becomes 1 with the first
        // press and 0 with the next.
        Live([](SystemSettings& s) { s.bgmEnabled = s.bgmEnabled == 1 ? 0 : 1; });
        m_host.ApplyMusicSwitch();
        break;
    case kVoiceSwitch:
        Live([](SystemSettings& s) { s.voiceEnabled = s.voiceEnabled == 1 ? 0 : 1; });
        m_host.ApplyVoiceSwitch();
        break;
    case kEffectSwitch:
        Live([](SystemSettings& s) { s.soundEffectsEnabled = s.soundEffectsEnabled == 1 ? 0 : 1; });
        m_host.ApplyEffectsSwitch();
        break;
    case kDuckingOn:
    case kDuckingOff: Live([index](SystemSettings& s) { s.voiceDucking = index == kDuckingOn ? 1 : 0; }); break;
    // The two pairs share one integer, so each choice sets or clears its own bit and keeps the
    // rest: 3 with bit 1 cleared gives 3 & ~2 = 1.
    case kGroupBit0Set: Live([](SystemSettings& s) { s.voiceGroups |= 1; }); break;
    case kGroupBit0Clear: Live([](SystemSettings& s) { s.voiceGroups &= ~1; }); break;
    case kGroupBit1Set: Live([](SystemSettings& s) { s.voiceGroups |= 2; }); break;
    case kGroupBit1Clear: Live([](SystemSettings& s) { s.voiceGroups &= ~2; }); break;
    default:
        if (index >= kTextSpeed0 && index < kTextSpeed0 + 4)
            Live([index](SystemSettings& s) { s.text.textSpeed = index - kTextSpeed0; });
        else if (IsGroupControl(index))
            ToggleGroup(GroupOf(index));
        break;
    }
    // A radio's partner shows the change too.
    if (ConfigControls()[static_cast<size_t>(index)].kind == ConfigKind::Radio)
        for (int other = 0; other < kCount; ++other)
            if (OnPage(other) && ConfigControls()[static_cast<size_t>(other)].kind == ConfigKind::Radio)
                DrawControl(other);
}

void CConfigMode::ToggleGroup(int group)
{
    const std::optional<size_t> first = FirstClassOf(group);
    // The new state is worked out once, from the first class, before any class is written. Classes
    // at 1, 0, 1 therefore all go to 0, and the next press sets all to 1; flipping each one would
    // keep them apart.
    const int32_t enabled = first && m_work.voiceClassEnabled[*first] != 0 ? 0 : 1;
    ForEachClassOf(group, [this, enabled](size_t voiceClass) {
        Live([voiceClass, enabled](SystemSettings& s) { s.voiceClassEnabled[voiceClass] = enabled; });
    });
}

void CConfigMode::StepFont(int step)
{
    const size_t count = m_host.Fonts().Count();
    // Without a listed face the buttons do nothing.
    if (count == 0)
        return;
    // Signed on purpose: stepping back from face 0 gives -1, which unsigned arithmetic would wrap
    // to a huge number.
    const auto size = static_cast<int>(count);
    // Adding the size brings a negative remainder back into range: with 5 faces, index 0 and step
    // -1 give -1, then 4, while 4 and step 1 wrap to 0. The count is known to be nonzero here, as
    // the remainder requires.
    m_fontIndex = ((m_fontIndex + step) % size + size) % size;
    (void)m_host.Fonts().FontAt(static_cast<size_t>(m_fontIndex), m_work.text.fontFace);
    DrawFontName();
}

} // namespace zav::screens
